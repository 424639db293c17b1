#pragma once

namespace engine::detail {

// Called by the engine at the end of every frame, on pause and on quit: writes the preference
// file when a value changed since the last write.
void FlushPreferencesIfDirty();
// Forgets the loaded preferences (engine teardown); the next use reads the file again.
void ResetPreferences();

}  // namespace engine::detail
