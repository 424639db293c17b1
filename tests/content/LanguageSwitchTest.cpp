// A language switch with a popup open: once the stored language changes, the refresh of the labels
// bound to text keys shows every text of the popup in the new language at once, before the next
// frame is drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

namespace {

using Kestovar::Config;
using Kestovar::PopupMessage;

std::shared_ptr<Kestovar::Tables> ShippedTables() {
  engine::testing::LogCapture quiet;
  auto tables = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  if (tables) tables->Load();
  return tables;
}

class LanguageSwitchTest : public ::testing::Test {
 protected:
  LanguageSwitchTest() {
    Kestovar::Tables::SetInstance(tables);
    Kestovar::SharedPopups::RegisterAssets(h.catalog());
    uiRoot = engine::GameObject::CreateUI("UIRoot");
    uiRoot->AddComponent<engine::ui::Canvas>();
    ui.SetMainUI(&uiRoot->transform());
  }
  ~LanguageSwitchTest() override { Kestovar::Tables::SetInstance(nullptr); }

  std::string TextOf(const std::string& key, Config::Language language) const {
    return Kestovar::LocalizeExtention::GetString(*tables->GetTable<Kestovar::Localize>(), key,
                                                  static_cast<int32_t>(language));
  }

  // The texts the popup shows now, each with the key its label is bound to.
  static std::vector<std::pair<std::string, std::string>> Shown(PopupMessage& popup) {
    std::vector<std::pair<std::string, std::string>> shown;
    for (auto* text : popup.GetComponentsInChildren<engine::ui::Text>(false)) {
      if (text->text().empty()) continue;
      auto* bound = text->GetComponent<LocalizeString>();
      shown.emplace_back(bound ? bound->keyLocalize : "(no key)", text->text());
    }
    return shown;
  }

  std::shared_ptr<Kestovar::Tables> tables = ShippedTables();
  // The root holds the player data whose stored language every text lookup reads.
  GameRoot root{Kestovar::app::ShippedEntries()};
  engine::testing::Harness h;
  engine::Ref<engine::GameObject> uiRoot;
  Kestovar::UISystem ui;
};

TEST_F(LanguageSwitchTest, RefreshAllShowsEveryTextOfAnOpenPopupInTheNewLanguageInTheSameFrame) {
  ASSERT_NE(tables, nullptr);
  root.UserData().Language = Config::Language::ko;
  ui.OpenUI<PopupMessage>([](PopupMessage& popup) {
    popup.Show(Kestovar::SharedPopups::Text("str_exit_game_title"),
               Kestovar::SharedPopups::Text("str_exit_game_desc"), PopupMessage::Type::TWO_BTN);
  });
  h.Step();
  PopupMessage* popup = ui.GetUI<PopupMessage>();
  ASSERT_NE(popup, nullptr);
  // The dialog's labels bound to their keys, as a popup's fixed labels are.
  const std::vector<std::pair<engine::ui::Text*, std::string>> labels = {
      {&*popup->textTitle, "str_exit_game_title"},
      {&*popup->textMessage, "str_exit_game_desc"},
      {&*popup->textYesBtn, "str_confirm"},
      {&*popup->textNoBtn, "str_button_cancel"}};
  for (const auto& [label, key] : labels)
    label->gameObject().AddComponent<LocalizeString>().keyLocalize = key;
  h.StepSeconds(0.6);  // the labels start, the show animation ends
  ASSERT_TRUE(popup->gameObject().activeInHierarchy());
  auto before = Shown(*popup);
  ASSERT_EQ(before.size(), labels.size()) << "every shown text is bound to a key";
  for (const auto& [key, text] : before) EXPECT_EQ(text, TextOf(key, Config::Language::ko)) << key;

  Config::Language previous = Config::Language::ko;
  for (Config::Language next :
       {Config::Language::ja, Config::Language::tw, Config::Language::en, Config::Language::ko}) {
    SCOPED_TRACE(static_cast<int>(next));
    root.UserData().Language = next;
    const int frame = engine::Time::frameCount();
    LocalizeString::RefreshAll();
    EXPECT_EQ(engine::Time::frameCount(), frame);
    const auto after = Shown(*popup);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      const auto& [key, text] = after[i];
      EXPECT_EQ(text, TextOf(key, next)) << key;
      // Only a text that reads the same in both languages stays ("OK" in English and Japanese).
      if (TextOf(key, previous) != TextOf(key, next)) {
        EXPECT_NE(text, before[i].second) << key;
      }
    }
    before = after;
    previous = next;
  }
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
