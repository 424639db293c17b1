#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetLoader;
}

namespace engine::testing {

// Controls when the asset loader completes: latency, holds and releases (which reorder completions
// across addresses), and failures. Released operations still complete in a completion phase.
class ScriptedLoader {
 public:
  explicit ScriptedLoader(AssetLoader& loader) : loader_(&loader) {}
  void SetLatency(int frames);
  void SetLatency(std::string_view address, int frames);
  void Hold(std::string_view address);
  void Release(std::string_view address);
  void ReleaseAll();
  void Fail(std::string_view address, int times = 1);
  std::vector<std::string> Pending() const;

 private:
  AssetLoader* loader_;
};

}  // namespace engine::testing
