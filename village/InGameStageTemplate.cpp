// The village stage object as the village mode instantiates it at "StageBG_01".
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/InGameBattle.h"
#include "battle/InGameDungeon.h"
#include "core/Config.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/spatial/SplinePath.h"
#include "engine/spatial/SplinePathFollower.h"
#include "engine/system/Format.h"
#include "tutorial/TutorialRegister.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "village/ClickCallback.h"
#include "village/InGameBarracks.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameBarracksLab.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameBarracksUpgrade.h"
#include "village/InGameFire.h"
#include "village/InGameHeroSlot.h"
#include "village/InGamePath.h"
#include "village/InGameRabbit.h"
#include "village/InGameStage.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kFloors = 3;
constexpr int kEras = 8;
// Where things stand, in world units: the floors in a column on the left, the village ground in the
// middle, the subjugation ground to the right, the farm far to the left and the battle fields far to
// the right where the pager never looks.
constexpr float kFloorX = -5.0f;
constexpr float kFloorTopY = 3.0f;
constexpr float kFloorStep = 3.0f;
const Vector3 kGround{3.0f, 0, 0};
// The farm and the subjugation ground stand where the pager's scroll puts the camera for their pages:
// two camera-bound widths (2 x 10.125) left and right of the village.
constexpr float kPageStep = 2 * 10.125f;
const Vector3 kSubjugationGround{kPageStep, 0, 0};
constexpr float kGroundHalfWidth = 3.2f;
constexpr float kGroundHalfHeight = 2.4f;
// Five hero footholds in a row along the back of each ground.
constexpr int kFootholds = 5;
constexpr float kFootholdStep = 1.0f;
constexpr float kFootholdY = kGroundHalfHeight + 0.9f;
// The village ground reaches past the right edge of the view and the HUD's column of buttons (the
// offers' button 150 wide at its top) stands over that edge: the village's row of footholds sits left
// of the ground's middle, so that the last foothold and the "+" over it stay on the screen and clear
// of the column. The subjugation ground is in the middle of its view and keeps its row centred.
constexpr float kVillageFootholdShift = -1.7f;

float FloorY(int order) {
  return kFloorTopY - kFloorStep * static_cast<float>(order);
}

std::shared_ptr<engine::Sprite> WorldSprite(const std::string& name) {
  Kestovar::Config* config = Kestovar::Config::Instance();
  return config ? config->GetIngameImg(name) : nullptr;
}

engine::SpriteRenderer& AddPicture(GameObject& go, std::shared_ptr<engine::Sprite> sprite, int order,
                                   engine::Color tint = engine::Color::white) {
  auto& picture = go.AddComponent<engine::SpriteRenderer>();
  picture.sprite = std::move(sprite);
  picture.sortingLayerName = "InGame";
  picture.sortingOrder = order;
  picture.color = tint;
  return picture;
}

engine::Ref<GameObject> Child(GameObject& parent, const std::string& name, Vector3 local = {}) {
  auto child = GameObject::Create(name, &parent.transform());
  child->transform().localPosition(local);
  return child;
}

// Each era lightens the building a little, so that an era change shows.
engine::Color EraTint(int era) {
  const float k = 0.55f + 0.45f * static_cast<float>(era) / kEras;
  return {k, k, k, 1};
}

// "LevelUp" plays once and raises its event halfway, where the new look takes over.
std::shared_ptr<const engine::anim::AnimatorController> LevelUpController(const std::string& eventName) {
  return engine::anim::AnimatorController::Build([&eventName](engine::anim::AnimatorController::Builder& b) {
    using Clip = engine::AnimationClip;
    engine::AnimationEvent swap;
    swap.time = 0.5f;
    swap.functionName = eventName;
    b.Clip(std::make_shared<Clip>(Clip{"Building_Idle", 1.0f, true, {}}))
        .Clip(std::make_shared<Clip>(Clip{"Building_LevelUp", 1.0f, false, {swap}}))
        .State("Idle", "Building_Idle")
        .State("LevelUp", "Building_LevelUp")
        .Default("Idle")
        .Transition("LevelUp", "Idle", 1.0f);
  });
}

std::vector<engine::Ref<GameObject>> EraLooks(GameObject& visual, const std::string& sprite) {
  std::vector<engine::Ref<GameObject>> looks;
  auto picture = WorldSprite(sprite);
  for (int era = 1; era <= kEras; ++era) {
    auto look = Child(visual, engine::Format("Era_{0}", era));
    AddPicture(*look, picture, 10, EraTint(era));
    look->SetActive(era == 1);
    looks.push_back(look);
  }
  return looks;
}

// A tap target: the camera's hit test finds the collider and calls the target with the object's tag.
ClickCallback& AddTapArea(GameObject& go, engine::Vector2 size, const std::string& tag) {
  auto& area = go.AddComponent<engine::BoxCollider2D>();
  area.size = size;
  go.tag(tag);
  auto& target = go.AddComponent<ClickCallback>();
  target.targetTagName = tag;
  return target;
}

InGameBarracks& BuildFloor(GameObject& parent, int order) {
  static const char* kLooks[kFloors] = {"World_Barracks_Near", "World_Barracks_Far",
                                        "World_Barracks_Defense"};
  static const char* kIcons[kFloors] = {"Dynamic_Icon_Barracks_Near", "Dynamic_Icon_Barracks_Far",
                                        "Dynamic_Icon_Barracks_Defense"};
  auto go = Child(parent, engine::Format("Barracks_{0}", order), {kFloorX, FloorY(order), 0});
  auto& floor = go->AddComponent<InGameBarracks>();
  engine::Ref<InGameBarracks> tapped(floor);
  AddTapArea(*go, {2.6f, 2.0f}, "Barracks").OnCallback.AddListener([tapped](engine::Vector2) {
    if (InGameBarracks* target = tapped.get()) target->OnClickBarracks();
  });
  auto visual = Child(*go, "Visual");
  visual->AddComponent<engine::anim::Animator>().controller = LevelUpController("OnAnimationEvent");
  floor.animEvent = &visual->AddComponent<AnimationEventReceive>();
  floor.curAnimator = visual->GetComponent<engine::anim::Animator>();
  floor.eraObjList = EraLooks(*visual, kLooks[order % kFloors]);
  auto forest = Child(*go, "Forest", {0, 0, 0});
  AddPicture(*forest, WorldSprite("World_Forest"), 30).sortingOrder = 30;
  forest->transform().localScale({1.8f, 1.2f, 1});
  forest->SetActive(false);
  floor.forestObj = forest;
  Kestovar::Config* config = Kestovar::Config::Instance();
  auto banner = Child(*go, "Banner", {-1.2f, 1.1f, 0});
  AddPicture(*banner, config ? config->GetDynamicImg(kIcons[order % kFloors]) : nullptr, 12);
  banner->transform().localScale({0.5f, 0.5f, 1});
  floor.hidingObjList = {banner};
  auto stone = Child(*go, "Stone", {1.6f, -0.6f, 0});
  AddPicture(*stone, WorldSprite("World_Stone"), 31);
  stone->SetActive(false);
  floor.stone = stone;
  return floor;
}

template <class T>
T& BuildHall(GameObject& parent, const std::string& name, Vector3 at, const std::string& sprite) {
  auto go = Child(parent, name, at);
  go->AddComponent<engine::anim::Animator>().controller = LevelUpController("ChangeEraObject");
  auto& hall = go->AddComponent<T>();
  engine::Ref<T> tapped(hall);
  AddTapArea(*go, {2.4f, 2.4f}, name).OnCallback.AddListener([tapped](engine::Vector2 at) {
    if (T* target = tapped.get()) target->OnClickBarracks(at);
  });
  auto visual = Child(*go, "Visual");
  hall.eraObjList = EraLooks(*visual, sprite);
  return hall;
}

engine::Ref<engine::Transform> Marker(GameObject& parent, const std::string& name, Vector3 local) {
  return &Child(parent, name, local)->transform();
}

// The rabbit runs in, idles, then looks around until it is tapped.
std::shared_ptr<const engine::anim::AnimatorController> RabbitController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        b.Clip(std::make_shared<Clip>(Clip{"Rabbit_Run", 0.4f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Rabbit_Idle", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Rabbit_Found", 1.0f, true, {}}))
            .State("Run", "Rabbit_Run")
            .State("Idle", "Rabbit_Idle")
            .State("Found", "Rabbit_Found")
            .Default("Idle");
      });
  return controller;
}

// One gem of the rabbit with its tap area; the rabbit clones it through this maker.
engine::Ref<GameObject> MakeRabbitGem(engine::Transform* parent) {
  auto gem = GameObject::Create("Gem", parent);
  AddPicture(*gem, WorldSprite("World_RabbitGem"), 21);
  auto& area = gem->AddComponent<engine::CircleCollider2D>();
  area.radius = 0.4f;
  gem->tag("RabbitGem");
  gem->AddComponent<ClickCallback>().targetTagName = "RabbitGem";
  gem->SetPrototype(&MakeRabbitGem);
  return gem;
}

// The gem rabbit: its body runs from the left edge of the village to the bonfire's side; one gem to
// clone the others from, with its tap binding.
::InGameRabbit& BuildRabbit(GameObject& parent) {
  auto go = Child(parent, "Rabbit");
  auto& rabbit = go->AddComponent<::InGameRabbit>();
  rabbit.rabbitStart = Marker(*go, "RabbitStart", {-12.0f, -5.0f, 0});
  rabbit.rabbitEnd = Marker(*go, "RabbitEnd", {-2.0f, -5.0f, 0});
  auto body = Child(*go, "Body", {-2.0f, -5.0f, 0});
  rabbit.rabbitTrans = &body->transform();
  rabbit.rendererList.push_back(&AddPicture(*body, WorldSprite("World_Rabbit"), 20));
  body->AddComponent<engine::anim::Animator>().controller = RabbitController();
  rabbit.rabbitAnim = body->GetComponent<engine::anim::Animator>();
  auto& collider = body->AddComponent<engine::CircleCollider2D>();
  collider.radius = 0.8f;
  body->tag("Rabbit");
  engine::Ref<::InGameRabbit> tapped(rabbit);
  auto& target = body->AddComponent<ClickCallback>();
  target.targetTagName = "Rabbit";
  target.OnCallback.AddListener([tapped](engine::Vector2) {
    if (::InGameRabbit* me = tapped.get()) me->OnClickRabbit();
  });
  rabbit.rabbitCollider = &collider;
  rabbit.rabbitGemSpawnTrans = Marker(*body, "GemSpawn", {0, 0.3f, 0});
  auto gems = Child(*go, "Gems");
  auto gem = MakeRabbitGem(&gems->transform());
  ::InGameRabbit::BindGemTap(rabbit, *gem);
  gem->SetActive(false);
  rabbit.gemTransList.push_back(&gem->transform());
  return rabbit;
}

// "Merge" plays once: halfway the torches join the fire (the second event), at its end the merge is
// over (the first event).
std::shared_ptr<const engine::anim::AnimatorController> MergeController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        engine::AnimationEvent join;
        join.time = 0.5f;
        join.functionName = "OnAnimationEventTwo";
        engine::AnimationEvent end;
        end.time = 1.0f;
        end.functionName = "OnAnimationEvent";
        b.Clip(std::make_shared<Clip>(Clip{"Fire_Idle", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Fire_Merge", 1.0f, false, {join, end}}))
            .State("Idle", "Fire_Idle")
            .State("Merge", "Fire_Merge")
            .Default("Idle")
            .Transition("Merge", "Idle", 1.0f);
      });
  return controller;
}

// The bonfire: the flame with its animator, a decoration per era around it, the gauge's anchor above
// it and the tap target.
::InGameFire& BuildBonfire(GameObject& parent) {
  auto go = Child(parent, "Fire", {3.0f, -4.6f, 0});
  auto& fire = go->AddComponent<::InGameFire>();
  engine::Ref<::InGameFire> tapped(fire);
  AddTapArea(*go, {1.8f, 1.8f}, "Fire").OnCallback.AddListener([tapped](engine::Vector2) {
    if (::InGameFire* target = tapped.get()) target->OnClickFire();
  });
  auto flame = Child(*go, "Flame");
  AddPicture(*flame, WorldSprite("World_Bonfire"), 11);
  flame->AddComponent<engine::anim::Animator>().controller = MergeController();
  fire.fireAnimEvent = &flame->AddComponent<AnimationEventReceive>();
  fire.curAnim = flame->GetComponent<engine::anim::Animator>();
  fire.fireTrans = &flame->transform();
  auto decorations = Child(*go, "Decorations", {0, -0.7f, 0});
  auto stone = WorldSprite("World_Stone");
  for (int era = 1; era <= kEras; ++era) {
    auto deco = Child(*decorations, engine::Format("Deco_Era_{0}", era));
    AddPicture(*deco, stone, 9, EraTint(era));
    deco->transform().localScale({0.6f + 0.05f * static_cast<float>(era), 0.4f, 1});
    deco->SetActive(era == 1);
    fire.eraObjectArr.push_back(deco);
  }
  fire.uiTrans = Marker(*go, "UIAnchor", {0, 1.6f, 0});
  return fire;
}

// The heal effect: "Effect_Heal" plays once over the hero and stays on its last frame.
std::shared_ptr<const engine::anim::AnimatorController> HealController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        b.Clip(std::make_shared<Clip>(Clip{"Hero_Heal", 1.0f, true, {}}))
            .State("Effect_Heal", "Hero_Heal")
            .Default("Effect_Heal");
      });
  return controller;
}

// One foothold: the plate, the hero's place, the bar's and the bubbles' anchors, the open and
// next-slot decorations, the opening sparkle, the red dot, the heal effect and the tap target.
InGameHeroSlot& BuildFoothold(GameObject& ground, int index, bool subjugation) {
  const float shift = subjugation ? 0.0f : kVillageFootholdShift;
  const float x = shift + kFootholdStep * (static_cast<float>(index) - (kFootholds - 1) / 2.0f);
  auto go = Child(ground, engine::Format("HeroSlot_{0}", index), {x, kFootholdY, 0});
  auto& slot = go->AddComponent<InGameHeroSlot>();
  slot.bSubjugation = subjugation;
  Kestovar::Config* config = Kestovar::Config::Instance();
  auto plate = Child(*go, "Bottom", {0, -0.1f, 0});
  slot.bottomRender = &AddPicture(*plate, config ? config->GetDynamicImg("Bottom_Hero_Stand_1") : nullptr, 5);
  plate->transform().localScale({0.9f, 0.9f, 1});
  auto open = Child(*go, "OpenSlot", {0, -0.1f, 0});
  AddPicture(*open, WorldSprite("World_HeroSlot_Open"), 6);
  slot.openSlotObj = open;
  auto next = Child(*go, "NextSlot", {0, -0.1f, 0});
  AddPicture(*next, WorldSprite("World_HeroSlot_Next"), 6);
  next->SetActive(false);
  slot.nextSlotObj = next;
  auto effect = Child(*go, "HeroEffect", {0, -0.1f, 0});
  AddPicture(*effect, WorldSprite("World_HeroSlot_Glow"), 7, {1, 1, 1, 0.7f});
  slot.effectObj = effect;
  slot.heroTrans = &Child(*go, "Hero", {0, 0.5f, 0})->transform();
  slot.uiTrans = &Child(*go, "UI", {0, 1.9f, 0})->transform();
  slot.dialogTrans = &Child(*go, "Dialog", {0, 2.5f, 0})->transform();
  auto sparkle = Child(*go, "OpenParticle", {0, 0.4f, 0});
  AddPicture(*sparkle, WorldSprite("World_HeroSlot_Sparkle"), 40);
  sparkle->AddComponent<engine::ParticleSystem>().main.duration = 1.0f;
  sparkle->SetActive(false);
  slot.openParticle = sparkle;
  auto dot = Child(*go, "RedDot", {0.45f, 1.2f, 0});
  AddPicture(*dot, WorldSprite("World_RedDot"), 45);
  dot->SetActive(false);
  slot.redDotObj = dot;
  auto heal = Child(*go, "Heal", {0, 0.6f, 0});
  AddPicture(*heal, WorldSprite("World_HeroHeal"), 35, {1, 1, 1, 0.8f});
  auto& healAnim = heal->AddComponent<engine::anim::Animator>();
  healAnim.controller = HealController();
  heal->SetActive(false);
  slot.healAnim = &healAnim;
  engine::Ref<InGameHeroSlot> tapped(slot);
  auto& tap = AddTapArea(*go, {1.1f, 1.6f}, "HeroSlot");
  tap.OnCallback.AddListener([tapped](engine::Vector2) {
    if (InGameHeroSlot* target = tapped.get()) target->OnClickSlot();
  });
  tap.OnClickAnim = [tapped] {
    if (InGameHeroSlot* target = tapped.get()) target->ClickAniTween();
  };
  go->GetComponent<engine::BoxCollider2D>()->offset = {0, 0.5f};
  return slot;
}

template <class Ground>
Ground& BuildGround(GameObject& parent, const std::string& name, Vector3 at, engine::Color tint) {
  auto go = Child(parent, name, at);
  auto& ground = go->AddComponent<Ground>();
  auto field = Child(*go, "Field");
  AddPicture(*field, WorldSprite("World_GatheringGround"), 1, tint);
  field->transform().localScale({2.0f * kGroundHalfWidth / 3.84f, 2.0f * kGroundHalfHeight / 2.56f, 1});
  ground.groundTop = Marker(*go, "GroundTop", {0, kGroundHalfHeight, 0});
  ground.groundBottom = Marker(*go, "GroundBottom", {0, -kGroundHalfHeight, 0});
  ground.groundRight = Marker(*go, "GroundRight", {kGroundHalfWidth, 0, 0});
  ground.groundLeft = Marker(*go, "GroundLeft", {-kGroundHalfWidth, 0, 0});
  constexpr bool subjugation = std::is_same_v<Ground, InGameBarracksSubjugationEnd>;
  for (int i = 0; i < kFootholds; ++i) ground.heroSlotList.push_back(&BuildFoothold(*go, i, subjugation));
  // The subjugation tutorial seats the first hero of the run on the first foothold.
  if constexpr (subjugation) {
    InGameHeroSlot* first = ground.heroSlotList.front().get();
    first->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::Subjugation_HeroSlot);
  }
  return ground;
}

InGamePath& BuildPath(GameObject& parent, int index, std::vector<Vector3> vertices) {
  auto go = Child(parent, engine::Format("Path_{0}", index));
  auto& spline = go->AddComponent<engine::SplinePath>();
  spline.vertices = std::move(vertices);
  auto& follower = go->AddComponent<engine::SplinePathFollower>();
  follower.path = &spline;
  auto& path = go->AddComponent<InGamePath>();
  path.mainPath = &follower;
  return path;
}

// The farm: its era looks (with "LevelUp" and the event that swaps them), the home spots in a row
// before the house and the work spots by the rocks behind it, the farmers' parent, the red dot, the
// treasure with its places, work spots, tap target and glow, and the building's tap target.
InGameBarracksFarm& BuildFarm(GameObject& parent) {
  constexpr int kSpots = 10;
  constexpr int kTreasurePlaces = 3;
  auto go = Child(parent, "BarracksFarm", {-kPageStep, 0, 0});
  auto& farm = go->AddComponent<InGameBarracksFarm>();
  auto visual = Child(*go, "Visual");
  auto& animator = visual->AddComponent<engine::anim::Animator>();
  animator.controller = LevelUpController("OnAnimationEvent");
  farm.anim = &animator;
  farm.objAniEvent = &visual->AddComponent<AnimationEventReceive>();
  farm.eraObject = EraLooks(*visual, "World_Farm");
  auto rocks = Child(*go, "Rocks", {-3.2f, 2.0f, 0});
  AddPicture(*rocks, WorldSprite("World_Stone"), 8);
  rocks->transform().localScale({2.0f, 1.4f, 1});
  auto homes = Child(*go, "BaseSpots");
  auto works = Child(*go, "FarmingSpots");
  for (int i = 0; i < kSpots; ++i) {
    const float column = static_cast<float>(i % 5);
    const float row = static_cast<float>(i / 5);
    farm.baseTrans.push_back(
        Marker(*homes, engine::Format("Base_{0}", i), {1.4f + 0.35f * column, -1.3f - 0.5f * row, 0}));
    farm.farmingPoint.push_back(
        Marker(*works, engine::Format("Farming_{0}", i), {-2.2f - 0.4f * column, 1.4f + 0.45f * row, 0}));
  }
  farm.farmerRoot = Marker(*go, "Farmers", {});
  auto dot = Child(*go, "RedDot", {1.0f, 1.2f, 0});
  AddPicture(*dot, WorldSprite("World_RedDot"), 45);
  dot->SetActive(false);
  farm.redDot = dot;
  auto places = Child(*go, "TreasurePlaces");
  for (int i = 0; i < kTreasurePlaces; ++i)
    farm.treasurePointList.push_back(Marker(*places, engine::Format("TreasurePlace_{0}", i),
                                            {-1.0f + 1.6f * static_cast<float>(i), -3.0f, 0}));
  auto treasure = Child(*go, "Treasure", {-1.0f, -3.0f, 0});
  AddPicture(*treasure, WorldSprite("World_Treasure"), 14);
  engine::Ref<InGameBarracksFarm> owner(farm);
  AddTapArea(*treasure, {1.0f, 1.0f}, "Treasure").OnCallback.AddListener([owner](engine::Vector2) {
    if (InGameBarracksFarm* target = owner.get()) target->OnClickTreasureObj();
  });
  farm.treasureCollider = treasure->GetComponent<engine::BoxCollider2D>();
  auto focus = Child(*treasure, "Focus");
  AddPicture(*focus, WorldSprite("World_Treasure_Focus"), 13, {1, 1, 1, 0.8f});
  focus->SetActive(false);
  farm.treasureFocusObj = focus;
  treasure->SetActive(false);
  farm.treasureObj = treasure;
  // Around the treasure, where it stands; the farm moves them with it.
  static const Vector3 kAround[] = {{-0.7f, 0.2f, 0}, {0.7f, 0.2f, 0}, {0, -0.6f, 0}};
  for (int i = 0; i < 3; ++i)
    farm.treasureFarmerPointList.push_back(
        Marker(*treasure, engine::Format("TreasureWork_{0}", i), kAround[i]));
  AddTapArea(*go, {2.6f, 2.6f}, "BarracksFarm").OnCallback.AddListener([owner](engine::Vector2) {
    if (InGameBarracksFarm* target = owner.get()) target->OnClickFarm();
  });
  return farm;
}

}  // namespace

void InGameStage::BuildTemplate(GameObject& root) {
  auto& stage = root.AddComponent<InGameStage>();
  // Era backgrounds behind everything.
  auto backs = Child(root, "EraBackgrounds");
  Kestovar::Config* config = Kestovar::Config::Instance();
  for (int era = 1; era <= kEras; ++era) {
    auto back = Child(*backs, engine::Format("EraBg_{0}", era), {5, 0, 0});
    auto& picture = AddPicture(
        *back, config ? config->GetDynamicImg(engine::Format("Dynamic_Era_Back_{0:00}", era)) : nullptr,
        -100);
    picture.sortingLayerName = "Default";
    back->transform().localScale({16, 20, 1});
    back->SetActive(era == 1);
    stage.eraObjectList.push_back(back);
  }
  // The floors, their roots and their paths to both grounds.
  auto floors = Child(root, "Floors");
  auto paths = Child(root, "Paths");
  for (int order = 0; order < kFloors; ++order) {
    stage.BarracksRoots.push_back(
        Marker(*floors, engine::Format("BarracksRoot_{0}", order), {kFloorX, FloorY(order), 0}));
    stage.barracksArr.push_back(&BuildFloor(*floors, order));
  }
  for (int order = 0; order < kFloors; ++order) {
    const float y = FloorY(order);
    const Vector3 door{kFloorX + 1.4f, y - 0.6f, 0};
    stage.SlotPathList.push_back(&BuildPath(
        *paths, order, {door, {-1.0f, y - 0.6f, 0}, {kGround.x - kGroundHalfWidth + 0.6f, kGround.y, 0}}));
  }
  for (int order = 0; order < kFloors; ++order) {
    const float y = FloorY(order);
    const Vector3 door{kFloorX + 1.4f, y - 0.6f, 0};
    stage.SlotPathList.push_back(
        &BuildPath(*paths, order + kFloors,
                   {door,
                    {-1.0f, y - 0.6f, 0},
                    {kGround.x, kGround.y - kGroundHalfHeight - 0.6f, 0},
                    {kSubjugationGround.x - kGroundHalfWidth + 0.6f, kSubjugationGround.y, 0}}));
  }
  stage.barracksLab = &BuildHall<InGameBarracksLab>(root, "Laboratory", {-9.0f, 1.5f, 0}, "World_Laboratory");
  stage.barracksUpgrade =
      &BuildHall<InGameBarracksUpgrade>(root, "UpgradeHall", {-9.0f, -2.5f, 0}, "World_UpgradeHall");
  // The grounds.
  stage.barracksEnd = &BuildGround<InGameBarracksEnd>(root, "BarracksEnd", kGround, engine::Color::white);
  stage.barracksSubjEnd = &BuildGround<InGameBarracksSubjugationEnd>(root, "BarracksSubjugationEnd",
                                                                     kSubjugationGround, {0.8f, 0.85f, 1, 1});
  stage.ingameSubjuiceRoot = &stage.barracksSubjEnd->transform();
  // The farm, the bonfire and the rabbit.
  stage.barracksFarm = &BuildFarm(root);
  stage.ingameFarmRoot = &stage.barracksFarm->transform();
  stage.ingameFire = &BuildBonfire(root);
  stage.ingameRabbit = &BuildRabbit(root);
  // The battle fields.
  // The battle field lies below the village, around the middle of the default battle area.
  auto field = Child(root, "BattleField", {0, -39.0f, 0});
  InGameBattle::BuildField(*field);
  stage.ingameBattle = field->GetComponent<InGameBattle>();
  stage.ingameDungeon = &::InGameDungeon::Build(root, {60.0f, 0, 0});
  // The era-up dim over the village, and what only the first tutorial shows.
  auto dim = Child(root, "EraUpDim", {3.0f, 0, 0});
  auto& dimPicture = AddPicture(*dim, WorldSprite("World_Dim"), 100, {0, 0, 0, 0.5f});
  dim->transform().localScale({12, 12, 1});
  dim->SetActive(false);
  stage.eraUpDim = &dimPicture;
  auto tuto = Child(root, "TutoRoot");
  AddPicture(*Child(*tuto, "Signpost", {-1.0f, 4.2f, 0}), WorldSprite("World_Stone"), 12, {1, 0.9f, 0.6f, 1});
  stage.tutoRoot = tuto;
}

void InGameStage::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate("StageBG_01", "StageBG_01", &InGameStage::BuildTemplate);
}
