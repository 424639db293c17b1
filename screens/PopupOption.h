#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Sprite;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
class optionbtn;

// The settings popup: music, effects and low-graphics switches, the language page and the way to the
// cloud save. Cached by the screen manager; every opening starts on the options page.
class PopupOption : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupOption;

  enum class OPTION_TYPE { LANG = 0, OPTION = 1, OTHER = 2, SAVE = 3, LOAD = 4, MAX = 5 };

  // One page object per OPTION_TYPE, by index.
  std::vector<engine::Ref<engine::GameObject>> optionObjs;
  // Hidden while the language page shows.
  engine::Ref<engine::GameObject> optionPanel;
  engine::Ref<engine::ui::Text> TitleText;
  engine::Ref<engine::ui::Toggle> BgmBtn;
  engine::Ref<engine::ui::Toggle> EffectBtn;
  engine::Ref<engine::ui::Toggle> SlowGraphicBtn;
  engine::Ref<engine::ui::Button> LangBtn;
  engine::Ref<engine::ui::Text> BgmStateText;
  engine::Ref<engine::ui::Text> EffectStateText;
  engine::Ref<engine::ui::Button> DimCloseBtn;
  // The index of a button is the language it selects.
  std::vector<engine::Ref<optionbtn>> langBtns;
  std::shared_ptr<engine::Sprite> normalLangSprite;
  std::shared_ptr<engine::Sprite> selectLangSprite;
  engine::Ref<engine::ui::Button> SaveDtBtn;
  std::string saveDateTimeString;
  int curType = static_cast<int>(OPTION_TYPE::OPTION);

  void Awake() override;
  void OnShowBefore() override;
  // On the language page it goes back to the options page instead of closing.
  void Hide() override;

  void SetOptionPage();
  void SetLang();
  // Every shown text reads its localisation again: the labels first, then the registered refreshers.
  void LocalizeRefresh();

  void OnClickBGM(bool state);
  void OnClickEffect(bool state);
  void OnClickSlowGraphic(bool state);
  void OnClickLang();
  void OnClickSelectLang(int idx);
  void OnClickOther();
  void OnClickData();
  void OnClickAccount() {}

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  bool Is(OPTION_TYPE type) const { return curType == static_cast<int>(type); }
};
