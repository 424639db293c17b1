#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Config.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BigInteger;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// A button showing an icon and a count; with OneClick it takes one click per enable.
class ButtonIconText : public engine::Component {
 public:
  bool OneClick = false;
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> text;
  // Runs once, for the next click only.
  std::function<void()> OnClick;

  void Awake() override;
  void OnEnable() override;

  void SetData(Kestovar::Config::RewardType type, int idx, const engine::BigInteger& cnt, bool shortCnt);
  // SetData without touching the button's interactability.
  void SetDataIconText(Kestovar::Config::RewardType type, int idx, const engine::BigInteger& cnt,
                       bool shortCnt);
  void SetCnt(const engine::BigInteger& cnt, bool shortCnt);
  void SetCnt(const std::string& cnt);
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetBtnEnable(bool value);
  void OnClickBtn();

  engine::ui::Image* GetImage() const { return icon.get(); }
  engine::ui::Text* GetText() const { return text.get(); }
  engine::ui::Button* GetBtn() const { return btn.get(); }
};
