/*
 * Defines the two preference hooks with empty bodies: calling them does nothing.
 */
#include "engine/platform/PreferencesFlush.h"

namespace engine::detail {

void FlushPreferencesIfDirty() {}
void ResetPreferences() {}

}  // namespace engine::detail
