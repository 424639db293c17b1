// The small components of the village world: tap targets, tap tweens, the fever dust, facility
// outlines and scrolling tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Materials.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/village/VillageCameraTestBed.h"
#include "village/ClickCallback.h"
#include "village/ClickObjectTween.h"
#include "village/Dust.h"
#include "village/OutlineObject.h"
#include "village/TileComponent.h"

namespace vilcam {
namespace {

using WorldTapTest = VillageCameraTestBed;

TEST_F(WorldTapTest, ClickFiresOnlyForItsTagWithTheSoundAndTheTapAnimation) {
  auto& callback = engine::GameObject::Create("Farm")->AddComponent<ClickCallback>();
  callback.targetTagName = "Farm";
  // Records the calls in sequence, so the test checks their order as well as their number.
  std::vector<std::string> order;
  callback.OnClickAnim = [&] { order.push_back("anim"); };

  callback.Click("farm", {10, 20});  // the comparison is exact
  callback.Click("", {10, 20});
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(sound->played.empty()) << "another tag plays nothing, not even the sound";

  callback.Click("Farm", {10, 20});  // no listener yet: the sound still plays
  EXPECT_EQ(sound->played, std::vector<std::string>{"effect_facility_work"});
  callback.OnCallback.AddListener([&](engine::Vector2 at) {
    EXPECT_EQ(at, engine::Vector2(10, 20));
    order.push_back("handler");
  });
  callback.Click("Farm", {10, 20});
  // The first "anim" comes from the tap made before a listener existed. The second tap adds
  // "handler" and then "anim", so listeners run before the animation.
  EXPECT_EQ(order, (std::vector<std::string>{"anim", "handler", "anim"}));
  EXPECT_EQ(sound->played.size(), 2u);
}

TEST_F(WorldTapTest, ATutorialClickFiresTheHandlerAndTheAnimationAtThePointerWithoutASound) {
  auto& callback = engine::GameObject::Create("Bonfire")->AddComponent<ClickCallback>();
  callback.targetTagName = "Bonfire";
  h.PointerMove({123, 456});
  // The input system takes over the moved pointer in a frame. TutorialClick has no position
  // argument and reads the pointer instead.
  h.Step();
  engine::Vector2 at;
  int handled = 0, animated = 0;
  callback.OnCallback.AddListener([&](engine::Vector2 p) {
    at = p;
    ++handled;
  });
  callback.OnClickAnim = [&] { ++animated; };
  callback.TutorialClick();
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(animated, 1);
  EXPECT_EQ(at, engine::Vector2(123, 456));
  EXPECT_TRUE(sound->played.empty());
}

TEST_F(WorldTapTest, ATapTweenRunsOnAfterASecondTapUnlessItRestartsOnTaps) {
  // Both settings run through the same steps and differ only in what the second tap does.
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    engine::Ref<engine::GameObject> go;
    ClickCallback* callbackPtr = nullptr;
    {
      engine::ConstructionScope scope;  // configured before they wake, as the barracks' builder does
      go = engine::GameObject::Create("Barracks");
      callbackPtr = &go->AddComponent<ClickCallback>();
      callbackPtr->targetTagName = "Barracks";
      auto& tween = go->AddComponent<engine::tween::TweenAnimation>();
      tween.type = engine::tween::TweenAnimation::Type::LocalMove;
      tween.endValueV3 = {10, 0, 0};
      // Linear movement over 10 units in 1 second makes the position easy to predict: x is 5 after
      // half a second, and one frame moves it by about 0.17.
      tween.duration = 1;
      tween.ease = engine::tween::Ease::Linear;
      // The tween must wait for a tap, and without autoKill it stays alive after a run, so a later
      // tap can use it again.
      tween.autoPlay = false;
      tween.autoKill = false;
      go->AddComponent<ClickObjectTween>().clickRestart = restart;
    }
    ClickCallback& callback = *callbackPtr;
    // Closing the scope woke the components, and on waking ClickObjectTween put its action into
    // the callback.
    ASSERT_TRUE(callback.OnClickAnim);

    callback.Click("Barracks", {});
    h.StepSeconds(0.5);
    const float halfway = go->transform().localPosition().x;
    EXPECT_NEAR(halfway, 5, 0.2f);
    // Taps in the middle of the run, where carrying on (x stays near 5) and starting over (x is 0)
    // can be told apart.
    callback.Click("Barracks", {});
    if (restart) {
      EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0) << "a restart starts over at once";
    } else {
      EXPECT_FLOAT_EQ(go->transform().localPosition().x, halfway);
    }
    h.Step();
    // One comparison covers both settings: a running tween has moved past the halfway point, while
    // a restarted one is only about 0.17 from the start.
    EXPECT_EQ(go->transform().localPosition().x > halfway, !restart);
    // Removed before the next pass, which creates an object of the same name.
    engine::Destroy(go.get());
    h.Step();
  }
}

TEST_F(WorldTapTest, ATapTweenWithoutATargetOrATweenDoesNothing) {
  auto go = engine::GameObject::Create("Rock");
  auto& callback = go->AddComponent<ClickCallback>();
  // The object has no tween, so the component leaves OnClickAnim empty. Calling OnClick directly
  // must then do nothing and log no error.
  go->AddComponent<ClickObjectTween>().OnClick();
  EXPECT_FALSE(callback.OnClickAnim);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(WorldTapTest, DeletingADustTwiceRunsItsDeleteActionOnce) {
  auto& dust = engine::GameObject::Create("Dust")->AddComponent<Dust>();
  int deleted = 0;
  dust.OnDelete = [&] { ++deleted; };
  dust.Delete();
  // No frame passes between the two calls, so the second one meets the same object and must notice
  // that it was already deleted.
  dust.Delete();
  EXPECT_EQ(deleted, 1);
}

TEST_F(WorldTapTest, AnOutlineShowsTheFacilitysGreySnapshotInItsPlaceWhileItIsDisabled) {
  auto facility = engine::GameObject::Create("Laboratory");
  facility->transform().position({12, 5, 0});
  auto outlineObject = engine::GameObject::Create("Outline");
  auto& renderer = outlineObject->AddComponent<engine::SpriteRenderer>();
  // A material of its own lets the test see whether the renderer goes back to it after the grey
  // look.
  auto own = std::make_shared<engine::Material>("Sprites-Default");
  renderer.sharedMaterial(own);
  auto& outline = outlineObject->AddComponent<OutlineObject>();
  outline.sRenderer = &renderer;
  outline.target = facility;
  // The snapshot is taken in this frame, so the renderer and the target have to be assigned before
  // it.
  h.Step();
  ASSERT_TRUE(outline.create);
  ASSERT_NE(renderer.sprite, nullptr);
  ASSERT_NE(renderer.sprite->texture, nullptr);
  EXPECT_EQ(renderer.sprite->texture->width(), 512);
  // 512 pixels at 45 per unit span about 11.4 world units.
  EXPECT_FLOAT_EQ(renderer.sprite->pixelsPerUnit, 45);
  EXPECT_EQ(outlineObject->transform().position(), engine::Vector3(12, 5, 0));
  EXPECT_EQ(facility->layer(), 0) << "the facility is on the snapshot layer only while it renders";

  // Disabling swaps the two: the facility goes inactive and its snapshot appears in grey at the
  // same place.
  outline.Enable(false);
  EXPECT_FALSE(facility->activeSelf());
  EXPECT_TRUE(renderer.enabled());
  ASSERT_NE(renderer.renderingMaterial(), nullptr);
  EXPECT_EQ(renderer.renderingMaterial(), Kestovar::Materials::Instance()->GetMaterial("GrayScaleFacility"));
  outline.SwitchOn(false);
  EXPECT_TRUE(renderer.enabled()) << "the grey look stays while the facility is disabled";

  outline.Enable(true);
  EXPECT_TRUE(facility->activeSelf());
  EXPECT_FALSE(renderer.enabled());
  // Enabling restores the default material as well, so a later SwitchOn(true) shows the outline in
  // its normal look.
  EXPECT_EQ(renderer.renderingMaterial(), outline.defaultMaterial);
  EXPECT_NE(renderer.renderingMaterial(), Kestovar::Materials::Instance()->GetMaterial("GrayScaleFacility"));
  // With the facility enabled, SwitchOn alone decides whether the outline is drawn; while it was
  // disabled, SwitchOn(false) had no effect.
  outline.SwitchOn(true);
  EXPECT_TRUE(renderer.enabled());
  outline.SwitchOn(false);
  EXPECT_FALSE(renderer.enabled());

  // Held separately, because the renderer that refers to the sprite is destroyed with the outline
  // object.
  auto sprite = renderer.sprite;
  engine::Destroy(outlineObject.get());
  h.Step();
  EXPECT_EQ(sprite->texture, nullptr) << "the snapshot's texture goes with the outline";
}

struct TileCase {
  TileComponent::moveDir direction;
  engine::Vector2 offset;  // after 10 s at speed 0.1
};

TEST(TileComponentTest, TheOffsetRunsAlongItsDiagonalOnRealTimeAlsoWhileTheGameStandsStill) {
  // The texture offset runs against the visible movement: a picture that drifts right and down
  // needs x to fall and y to rise. Ten seconds at 0.1 give 1 on each axis.
  const std::vector<TileCase> cases = {{TileComponent::moveDir::LeftTop_To_RightBottom, {-1, 1}},
                                       {TileComponent::moveDir::RightTop_To_LeftBottom, {1, 1}},
                                       {TileComponent::moveDir::LeftBottom_To_RightTop, {-1, -1}},
                                       {TileComponent::moveDir::RightBottom_To_LeftlTop, {1, -1}}};
  for (const TileCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    // A harness for each case keeps the stopped time scale and the objects of one case out of the
    // next.
    engine::testing::Harness h;
    auto canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto tile = engine::GameObject::CreateUI("Tile", &canvas->transform());
    auto& image = tile->AddComponent<engine::ui::Image>();
    image.material = std::make_shared<engine::Material>("Tiled");
    // A starting offset other than zero shows that the component does not add to it: the result is
    // 1 or -1, not 1.3 or -0.7.
    image.material->mainTextureOffset({0.3f, 0.3f});
    auto& component = tile->AddComponent<TileComponent>();
    component.direction = c.direction;
    // Stops the game's time completely, so only a component that counts real time can still move
    // the tiles.
    h.SetTimeScale(0);
    h.StepSeconds(10);
    // The component changes the image's own material, not a copy, which is why the offset can be
    // read from the image.
    EXPECT_EQ(component.mat, image.material);
    EXPECT_NEAR(image.material->mainTextureOffset().x, c.offset.x, 1e-4);
    EXPECT_NEAR(image.material->mainTextureOffset().y, c.offset.y, 1e-4);
  }
}

}  // namespace
}  // namespace vilcam
