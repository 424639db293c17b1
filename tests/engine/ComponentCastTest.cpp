// The component lookups remember their casts per concrete class: they must answer as the plain
// cast does whatever order the classes are asked in, bases at any place inside the class included.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Component;

struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
struct Padding {
  virtual ~Padding() = default;
  double bulk[3] = {};
};
class A : public Component {};
class B : public A {};
// The listener lies behind other bases, at an offset of its own in each class.
class C : public Padding, public Component, public Listener {};
class D : public B, public Listener {};
class E : public Component {};

TEST(ComponentCast, AnswersAsThePlainCastInAnyOrder) {
  engine::testing::Harness h;
  engine::GameObject& go = *engine::GameObject::Create("Go");
  std::vector<Component*> all{&go.AddComponent<A>(), &go.AddComponent<B>(), &go.AddComponent<C>(),
                              &go.AddComponent<D>(), &go.AddComponent<E>()};
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < all.size(); ++i) {
      Component* c = all[(i * 3 + static_cast<std::size_t>(round)) % all.size()];
      const Component* k = c;
      EXPECT_EQ(engine::detail::CastTo<A>(c), dynamic_cast<A*>(c));
      EXPECT_EQ(engine::detail::CastTo<B>(c), dynamic_cast<B*>(c));
      EXPECT_EQ(engine::detail::CastTo<Listener>(c), dynamic_cast<Listener*>(c));
      EXPECT_EQ(engine::detail::CastTo<const Listener>(k), dynamic_cast<const Listener*>(k));
      EXPECT_EQ(engine::detail::CastTo<E>(c), dynamic_cast<E*>(c));
    }
  std::vector<Listener*> listeners;
  go.ForEachComponent<Listener>([&](Listener& l) { listeners.push_back(&l); });
  ASSERT_EQ(listeners.size(), 2u);
  EXPECT_EQ(listeners[0], dynamic_cast<Listener*>(all[2]));
  EXPECT_EQ(listeners[1], dynamic_cast<Listener*>(all[3]));
  EXPECT_EQ(go.GetComponent<B>(), all[1]);
  EXPECT_EQ(engine::detail::CastTo<A>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
