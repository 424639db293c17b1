/*
 * Checks what a sprite renderer reports without drawing a frame: its world bounds, and which
 * material it would render with. The last test looks sprites up by name in an atlas.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

class SpriteRendererTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so an engine of its own is up before the body
  // creates objects.
  Engine engine{EngineConfig{}};
};

TEST_F(SpriteRendererTest, BoundsAreTheSpriteRectInWorldUnitsAroundThePivot) {
  auto go = GameObject::Create("Tree");
  go->transform().position(Vector3(1, 1, 0));
  go->transform().localScale(Vector3(2, 2, 1));
  auto& sr = go->AddComponent<SpriteRenderer>();
  sr.sprite = std::make_shared<Sprite>();
  sr.sprite->rect = Rect(0, 0, 200, 100);
  sr.sprite->pivot = Vector2(0.5f, 0);  // bottom centre
  Bounds b = sr.bounds();
  // 200 by 100 pixels at scale 2 give 4 by 2, that is 100 pixels to a unit. The pivot is at the
  // bottom, so the centre lies half the height above it.
  EXPECT_EQ(b.size(), Vector3(4, 2, 0));
  EXPECT_EQ(b.center, Vector3(1, 2, 0));
  sr.flipY = true;
  // The flip mirrors about the pivot at y = 1, taking the centre from 2 to 0.
  EXPECT_EQ(sr.bounds().center, Vector3(1, 0, 0));
}

TEST_F(SpriteRendererTest, MaterialCopyIsMadeOnFirstAccess) {
  auto shared = std::make_shared<Material>("Grey");
  shared->color(Color::gray);
  auto go = GameObject::Create("Unit");
  auto& sr = go->AddComponent<SpriteRenderer>();
  sr.sharedMaterial(shared);
  EXPECT_EQ(sr.renderingMaterial(), shared);
  auto own = sr.material();
  EXPECT_NE(own, shared);
  // Only the first call copies; a copy per call would lose earlier edits.
  EXPECT_EQ(sr.material(), own);
  own->color(Color::red);
  EXPECT_FLOAT_EQ(shared->color().r, Color::gray.r);
  EXPECT_EQ(sr.renderingMaterial(), own);
  own->mainTextureOffset(Vector2(0.5f, 0));
  EXPECT_TRUE(own->HasProperty("_MainTex"));
  EXPECT_FALSE(own->HasProperty("_Glow"));
  EXPECT_FLOAT_EQ(own->GetColor("_Color").r, 1);
}

TEST_F(SpriteRendererTest, AtlasFindsByNameAndTheFirstOfTwoWins) {
  SpriteAtlas atlas;
  auto a = std::make_shared<Sprite>();
  a->name = "icon_gold";
  auto b = std::make_shared<Sprite>();
  b->name = "icon_gold";
  atlas.Add(a);
  atlas.Add(b);
  atlas.Add(nullptr);
  // The null is not counted, but the second sprite of the same name is.
  EXPECT_EQ(atlas.spriteCount(), 2);
  EXPECT_EQ(atlas.GetSprite("icon_gold"), a);
  EXPECT_EQ(atlas.GetSprite("icon_gem"), nullptr);
}

}  // namespace
}  // namespace engine
