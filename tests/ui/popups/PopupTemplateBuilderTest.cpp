/*
 * Builds a minimal popup with PopupTemplateBuilder and checks that the returned parts and the
 * popup's own fields refer to the same objects. Register stores a template that runs the builder
 * when the popup is opened, so parts is filled by Open and must not be read earlier. The two tests
 * cover a titled default frame and one with both ways of closing switched off.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/ui/UITestBed.h"
#include "ui/UIScreenAnimator.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"

using namespace uitest;
using Kestovar::PopupTemplateBuilder;

namespace {

class Bare : public RecordingPopup {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath{"Test/Popup/Bare"};
};

class PopupTemplateBuilderTest : public UITestBed {
 protected:
  PopupTemplateBuilder::Parts parts;
  void Register(PopupTemplateBuilder::Options options) {
    h.catalog().RegisterTemplate(
        "Test/Popup/Bare", "Bare",
        [this, options](engine::GameObject& root) {
          parts = PopupTemplateBuilder::Build(root, root.AddComponent<Bare>(), options);
        },
        true);
  }
};

TEST_F(PopupTemplateBuilderTest, BuildsTheFrameBackdropCloseButtonAndAnimator) {
  PopupTemplateBuilder::Options options;
  options.title = "Title";
  Register(options);
  Bare* popup = Open<Bare>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->UIType(), Kestovar::UIBaseType::Popup);
  EXPECT_EQ(parts.canvas, popup->canvas());
  EXPECT_EQ(parts.closeButton, popup->closeBtn.get());
  // The two fields are compared by transform, which shows that they sit on the same object even if
  // they are different components.
  EXPECT_EQ(&parts.dim->transform(), &popup->closeDim->transform());
  EXPECT_EQ(parts.title->text(), "Title");
  EXPECT_EQ(parts.content->transform().parent(), &parts.frame->transform());
  ASSERT_TRUE(popup->activeAnimator);
  EXPECT_EQ(popup->activeAnimator->controller, Kestovar::UIScreenAnimator::Controller());
  EXPECT_EQ(popup->uiShowStateName, "Init");
  EXPECT_EQ(popup->activeAnimator->CurrentState(0).name, "Init");
}

TEST_F(PopupTemplateBuilderTest, ABackdropThatDoesNotCloseAndNoCloseButton) {
  PopupTemplateBuilder::Options options;
  options.closeButton = false;
  options.dimCloses = false;
  Register(options);
  Bare* popup = Open<Bare>();
  EXPECT_FALSE(popup->closeBtn);
  EXPECT_FALSE(popup->closeDim);
  // Waits for the popup to finish opening, so that a tap ignored during the show is not mistaken
  // for a backdrop that does not close.
  h.StepSeconds(0.6);
  EXPECT_TRUE(h.TapScreen({20, 20}));  // the backdrop still takes the touch
  h.StepSeconds(0.3);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  // No title was set in the options, so no title text is built.
  EXPECT_EQ(parts.title, nullptr);
}

}  // namespace
