#pragma once
#include <string_view>

// Where an effect class's template lives and which canvas its instances go under. A class declares
//   static constexpr EffectPathAttribute effectPath{"Effect/Damage", false, true};
// A subclass that declares its own replaces its base's; one that declares none answers with its base's.
class EffectPathAttribute {
 public:
  constexpr EffectPathAttribute(std::string_view path, bool ui = false, bool worldUI = false)
      : path_(path), inUI_(ui), inWorldUI_(worldUI) {}

  constexpr std::string_view Path() const { return path_; }
  // Under the UI root; tested before InWorldUI, so both flags mean the UI root.
  constexpr bool InUI() const { return inUI_; }
  // Under the world-space canvas.
  constexpr bool InWorldUI() const { return inWorldUI_; }

 private:
  std::string_view path_;
  bool inUI_;
  bool inWorldUI_;
};

namespace Kestovar {

// Reads an effect class's attribute; null for a class that carries none, which plays nothing.
template <class T>
struct EffectAttributes {
  static const EffectPathAttribute* Path() {
    if constexpr (requires { T::effectPath; })
      return &T::effectPath;
    else
      return nullptr;
  }
};

}  // namespace Kestovar
