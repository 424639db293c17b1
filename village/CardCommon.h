#pragma once
#include <string>
#include <vector>

#include "data/player/NotificationCategory.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"

namespace engine {
class Component;
}
class ButtonPressed;
class KvParameter;

// What the unit and upgrade cards, the buy-all bar and the laboratory share: the gold they read and
// pay, the toast and the sound of a refused press, and the replay of a button's look.
namespace Kestovar::CardCommon {

// The player's gold now; 0 without player data.
engine::BigInteger Gold();
// Adds the amount to the gold (negative: takes it).
void AddGold(const engine::BigInteger& amount);
// The one-line toast of that text key.
void Toast(const std::string& key);
void PlaySound(const std::string& key);
// Whether that tutorial runs (any tutorial with an empty key).
bool TutorialRuns(const std::string& key);
bool TutorialCleared(const std::string& key);
// The stage number of the highest main stage reached, 0 when none is recorded yet.
int HighStageNum();
// One analytics event with its one parameter list.
void SendEvent(const std::string& name, const std::vector<KvParameter>& args);
// Re-evaluates a red-dot category.
void UpdateNotification(NotificationCategory category);
// Replays the button's look once the frame in which the host was enabled has ended: by then the
// panel has set the button's state for the page it shows.
void RefreshButtonAtEndOfFrame(engine::Component& host, engine::Ref<ButtonPressed> button);

}  // namespace Kestovar::CardCommon
