/*
 * Builds rich text with a colour for each part and sets it on the Text of this object. Both
 * setters go through FindText first and do nothing but log when there is no Text.
 */
#include "ui/widgets/ProgressText.h"

#include "core/Config.h"
#include "core/KvLog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Color.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Text.h"

namespace {

// Unknown keys, and every key before the registry has loaded, read as white.
engine::Color TextColor(const std::string& key) {
  auto* config = Kestovar::Config::Instance();
  return config ? config->GetTextColor(key) : engine::Color::white;
}

// The joint takes the back colour: 3 and 10 joined by a slash show 3 in the front colour and /10
// in the back one.
std::string Markup(engine::Color front, const std::string& frontText, engine::Color back, const char* joint,
                   const std::string& backText) {
  return "<color=#" + engine::ui::ColorUtility::ToHtmlStringRGB(front) + ">" + frontText +
         "</color><color=#" + engine::ui::ColorUtility::ToHtmlStringRGB(back) + ">" + joint + backText +
         "</color>";
}

}  // namespace

void ProgressText::Awake() {
  text = GetComponent<engine::ui::Text>();
}

bool ProgressText::FindText() {
  // Looked up again here, since a setter may be called before Awake has run.
  if (!text) text = GetComponent<engine::ui::Text>();
  if (text) return true;
  KvLog::LogError("ProgressText::SetValue  text is null");
  return false;
}

void ProgressText::SetValue(const std::string& front, const std::string& back, bool fullColor) {
  if (!FindText()) return;
  engine::Color f = TextColor(frontTextColorKey);
  engine::Color b = TextColor(backTextColorKey);
  const engine::Color g = fullTextColorKey.empty() ? engine::Color::white : TextColor(fullTextColorKey);
  // Both the caller and FullColorPossible must agree; the slash changes colour too.
  if (fullColor && FullColorPossible) f = b = g;
  text->text(Markup(f, front, b, "/", back));
}

std::string ProgressText::GetNotSlashText(const std::string& front, const std::string& back) {
  // An empty string tells the caller that nothing was set.
  if (!FindText()) return {};
  std::string markup = Markup(TextColor(frontTextColorKey), front, TextColor(backTextColorKey), " ", back);
  text->text(markup);
  return markup;
}

void ProgressText::Test() {
  SetValue("0", "1", false);
}
