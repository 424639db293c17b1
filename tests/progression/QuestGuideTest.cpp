/*
 * Tests the quest guide's pointer with a plain game object standing in for the loaded one. Each
 * test sets the guide's switch, target button or target type by hand, calls the guide directly and
 * looks at whether the pointer is active and what it hangs under. No frames are stepped, so every
 * change seen comes from the call just made.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "progression/QuestGuideSystem.h"
#include "tests/support/PlayerFixture.h"
#include "ui/widgets/ButtonPressed.h"

namespace {

using Type = QuestGuideSystem::E_GuideTargetType;

class QuestGuideTest : public PlayerFixture {
 protected:
  QuestGuideTest() {
    // Made only when none is current, so that an engine already running is kept.
    if (!engine::Engine::TryCurrent()) engine = std::make_unique<engine::Engine>();
  }
  QuestGuideSystem& guide() { return root.GuideSystem(); }
  engine::GameObject& Pointer() {
    pointer = engine::GameObject::Create("QuestGuide");
    // Starts hidden, so that a visible pointer can only be the guide's doing.
    pointer->SetActive(false);
    guide().GuideObject = pointer;
    return *pointer;
  }
  engine::Ref<engine::GameObject> pointer;
};

TEST_F(QuestGuideTest, WithoutAPointerNothingHappens) {
  guide().isOn = true;
  guide().Update();
  guide().ShowGuide(nullptr);
  // Neither call may make a pointer of its own.
  EXPECT_FALSE(guide().GuideObject);
}

TEST_F(QuestGuideTest, ThePointerShowsWhileOnAndNoTutorialRuns) {
  engine::GameObject& p = Pointer();
  guide().Update();
  EXPECT_FALSE(p.activeSelf()) << "off";
  guide().isOn = true;
  guide().Update();
  EXPECT_TRUE(p.activeSelf()) << "on without a target button";
  // The guide stays on, so only the tutorial can be what hides the pointer.
  tutorial->active = "3";
  guide().Update();
  EXPECT_FALSE(p.activeSelf()) << "a tutorial runs";
}

TEST_F(QuestGuideTest, WithATargetButtonThePointerFollowsWhetherItCanBePressed) {
  engine::GameObject& p = Pointer();
  guide().isOn = true;
  auto plain = engine::GameObject::Create("Plain");
  auto& button = plain->AddComponent<engine::ui::Button>();
  auto held = engine::GameObject::Create("Held");
  auto& press = held->AddComponent<ButtonPressed>();
  auto bare = engine::GameObject::Create("Bare");

  guide().targetBtn = plain;
  button.interactable(false);
  guide().Update();
  EXPECT_FALSE(p.activeSelf());
  button.interactable(true);
  guide().Update();
  EXPECT_TRUE(p.activeSelf()) << "the button can be pressed again";

  guide().targetBtn = held;
  press.interactable = false;
  guide().Update();
  EXPECT_FALSE(p.activeSelf());
  press.interactable = true;
  guide().Update();
  EXPECT_TRUE(p.activeSelf());

  // Differs from having no target, which shows the pointer: a target with neither kind of button
  // hides it, here from the visible state the step before left.
  guide().targetBtn = bare;
  guide().Update();
  EXPECT_FALSE(p.activeSelf()) << "no button at all";
}

TEST_F(QuestGuideTest, PlacingAttachesByTheTargetTypeAtTheParentsOrigin) {
  engine::GameObject& p = Pointer();
  // Pointer and slot both start away from the origin. Attaching with the world position kept would
  // leave (5 - 40, 6 - 30) = (-35, -24), so the zeros at the end prove the reset.
  p.transform().localPosition({5, 6, 0});
  auto claim = engine::GameObject::Create("Claim");
  auto slot = engine::GameObject::Create("AddSlot");
  slot->transform().position({40, 30, 0});

  // The detail popup was never loaded: shown, not moved.
  guide().targetType = Type::QuestPopupBtn;
  guide().ShowGuide(&claim->transform());
  EXPECT_TRUE(p.activeSelf());
  EXPECT_EQ(p.transform().parent(), nullptr);

  guide().SetGuideType(Type::AddSlotBtn, nullptr);  // off: nothing changes
  EXPECT_EQ(guide().targetType, Type::QuestPopupBtn);

  guide().isOn = true;
  guide().targetBtn = slot;
  // No place is passed, so the pointer goes under the target button.
  guide().SetGuideType(Type::AddSlotBtn, nullptr);
  EXPECT_EQ(p.transform().parent(), &slot->transform());
  const engine::Vector3 local = p.transform().localPosition();
  EXPECT_EQ(local.x, 0);
  EXPECT_EQ(local.y, 0);
}

TEST_F(QuestGuideTest, TheVillageSetUpAndANewTargetSwitchItOff) {
  guide().isOn = true;
  guide().targetQuestOrder = 4;
  guide().CreateGuide();
  EXPECT_FALSE(guide().isOn);
  // Switched on again because the village set-up has just cleared it; otherwise the next check
  // would prove nothing.
  guide().isOn = true;
  guide().SetTargetQuest();
  EXPECT_FALSE(guide().isOn);
  EXPECT_EQ(guide().targetQuestOrder, -1);
}

}  // namespace
