/*
 * Steps the second intro's cut count as the animator enters each cut and unlocks the end button on
 * the third. A skipped first intro, remembered in PageIntroFirst::SkipIntro, makes it start
 * skipped.
 */
#include "screens/PageIntro.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "screens/PageIntroFirst.h"

void PageIntro::OnCutEntered(const engine::StateInfo& state) {
  if (state.IsName("Intro_01")) {
    cnt = 1;
  } else if (state.IsName("Intro_02")) {
    cnt = 2;
  } else if (state.IsName("Intro_03")) {
    cnt = 3;
    SetEndInteractable(true);
  }
}

void PageIntro::EndIntro() {
  UIBase::Hide();
}

void PageIntro::OnSkipConfirmed() {
  // OnCutEntered knows nothing of the closing state, so the count and the end button are set here.
  cnt = 3;
  PlayCut("Intro_Skip");
  SetEndInteractable(true);
}

bool PageIntro::StartsSkipped() {
  return PageIntroFirst::SkipIntro;
}

void PageIntro::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageIntro",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageIntro>();
        BuildIntro(root, page, {"Intro_01", "Intro_02", "Intro_03"},
                   {"Intro_Cut_06", "Intro_Cut_07", "Intro_Cut_08"}, "Intro_Skip", "Intro_Cut_08", "");
      },
      true);
}
