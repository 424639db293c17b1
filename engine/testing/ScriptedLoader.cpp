/*
 * Forwards each call unchanged to the engine's asset loader, which keeps the latencies, holds and
 * failures itself. The wrapper has no state beyond a pointer it does not own, so the loader must
 * outlive it.
 */
#include "engine/testing/ScriptedLoader.h"

#include "engine/assets/AssetLoader.h"

namespace engine::testing {

void ScriptedLoader::SetLatency(int frames) { loader_->SetLatency(frames); }
void ScriptedLoader::SetLatency(std::string_view address, int frames) {
  loader_->SetLatency(address, frames);
}
void ScriptedLoader::Hold(std::string_view address) { loader_->Hold(address); }
void ScriptedLoader::Release(std::string_view address) { loader_->Release(address); }
void ScriptedLoader::ReleaseAll() { loader_->ReleaseAll(); }
void ScriptedLoader::Fail(std::string_view address, int times) { loader_->Fail(address, times); }
std::vector<std::string> ScriptedLoader::Pending() const { return loader_->Pending(); }

}  // namespace engine::testing
