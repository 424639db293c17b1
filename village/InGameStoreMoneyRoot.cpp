/*
 * Loads one look at a time under the widget's own transform and forwards amounts and icon changes
 * to it. Load, its completion callback and OnDestroy share a generation number that tells a late
 * callback whether its result is still wanted. Values sent while no look is present are dropped,
 * so a caller has to send them again after a load.
 */
#include "village/InGameStoreMoneyRoot.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "village/InGameStoreMoney.h"

namespace {

// Released through the loader, or destroyed when the loader did not make it.
void ReleaseOrDestroy(engine::GameObject* obj) {
  if (obj && !engine::Assets::ReleaseInstance(obj)) engine::Destroy(obj);
}

}  // namespace

void InGameStoreMoneyRoot::Load(int idx) {
  // The check comes first, so a bad index leaves both the present look and a load still under way
  // as they are.
  if (idx < 0 || idx >= static_cast<int>(refLIst.size())) return;
  ReleaseOrDestroy(inst.get());
  inst.reset();
  curStoreMoney.reset();
  // Two quick calls take, say, generations 1 and 2; when the first look arrives, 1 no longer
  // matches 2 and that look is released.
  const std::uint64_t generation = ++loadGeneration_;
  engine::Ref<InGameStoreMoneyRoot> self(this);
  engine::Assets::InstantiateAsync(refLIst[static_cast<std::size_t>(idx)], &transform())
      .Completed([self, generation](engine::AsyncHandle<engine::Ref<engine::GameObject>> handle) {
        engine::GameObject* look = handle.Result().get();
        // The widget is tested before its counter is read, because it may have been destroyed
        // during the load.
        if (!self || self->loadGeneration_ != generation) {
          ReleaseOrDestroy(look);
          return;
        }
        if (!look) return;
        self->inst = look;
        self->curStoreMoney = look->GetComponent<InGameStoreMoney>();
        if (InGameStoreMoney* money = self->curStoreMoney.get()) money->UpdateValue(0, "0");
      });
}

void InGameStoreMoneyRoot::UpdateValue(float value, const std::string& valueText) {
  if (InGameStoreMoney* money = curStoreMoney.get()) money->UpdateValue(value, valueText);
}

void InGameStoreMoneyRoot::ChangeIcon(bool product) {
  if (InGameStoreMoney* money = curStoreMoney.get()) money->ChangeIcon(product);
}

void InGameStoreMoneyRoot::OnDestroy() {
  // Raising the generation makes a load still under way release its look on arrival.
  ++loadGeneration_;
  ReleaseOrDestroy(inst.get());
  inst.reset();
}

void InGameStoreMoneyRoot::RegisterAssets(engine::AssetCatalog& catalog) {
  InGameStoreMoney::RegisterAssets(catalog);
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameStoreMoneyRoot",
      [](engine::GameObject& root) {
        auto& widget = root.AddComponent<InGameStoreMoneyRoot>();
        if (auto* rt = root.rectTransform()) rt->sizeDelta({4.4f, 1.12f});
        for (const char* look : InGameStoreMoney::kLookAddresses) widget.refLIst.emplace_back(look);
      },
      true);
}
