/*
 * Keeps typed values in memory and mirrors them to a JSON file. The first get, set, key check or
 * delete loads the file through Loaded; after that, reads are answered from the map. A change only
 * marks the store dirty, and Write later saves the whole map in one go. Save, the flush and the
 * reset all go through Write, which does nothing for a store that is unloaded, unchanged or
 * memory-only. The single Store is shared without a lock, so calls must not overlap between
 * threads.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferencesFlush.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";

using Value = std::variant<int, float, std::string>;

struct Store {
  bool loaded = false;
  bool dirty = false;
  bool writeFailing = false;  // warn once per run of failed writes, not every frame
  bool memoryOnly = false;    // no data folder: nothing to read or write
  std::string path;           // the file the values were read from, and are written back to
  // The transparent comparator lets find() take a string_view without building a string for each
  // lookup.
  std::map<std::string, Value, std::less<>> values;
};

Store& S() {
  static Store s;
  return s;
}

// Floats are written as numbers; JSON has no NaN or infinities, so those go as text.
nlohmann::json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);
}

// Reverses FloatToJson. Whole numbers are accepted too, so a hand-edited 3 loads as 3.0; text
// other than the three special names is refused.
std::optional<float> FloatFromJson(const nlohmann::json& v) {
  if (v.is_number()) return static_cast<float>(v.get<double>());
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

// Turns one entry, such as {"type": "int", "value": 3}, into a value. A missing field, an unknown
// type or a value that does not fit its type gives nullopt, and Load skips that entry.
std::optional<Value> EntryFromJson(const nlohmann::json& e) {
  if (!e.is_object() || !e.contains("type") || !e.contains("value") || !e["type"].is_string())
    return std::nullopt;
  const auto& type = e["type"].get_ref<const std::string&>();
  const auto& v = e["value"];
  if (type == "int") {
    if (!v.is_number_integer()) return std::nullopt;
    auto n = v.get<int64_t>();
    // Large unsigned numbers are checked before the signed range: 18446744073709551615 read as
    // int64_t would come out as -1 and pass the test below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
      return std::nullopt;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return Value(static_cast<int>(n));
  }
  if (type == "float") {
    if (auto f = FloatFromJson(v)) return Value(*f);
    return std::nullopt;
  }
  if (type == "string") {
    if (!v.is_string()) return std::nullopt;
    return Value(v.get<std::string>());
  }
  return std::nullopt;
}

// Moves the unusable file out of the way, so that the next write does not replace the player's old
// data. The map stays empty either way.
void SetAside(Store& s, const std::string& why) {
  std::string bad = s.path + ".bad";
  std::string error;
  if (Files::Move(s.path, bad, &error))
    Debug::LogWarning("Preferences: " + why + "; kept aside as " + bad + ", starting empty");
  else
    Debug::LogWarning("Preferences: " + why + "; could not keep it aside (" + error + "), starting empty");
}

void Load(Store& s) {
  // The path is fixed here, so later writes go back to the file that was read even if the data
  // folder changes meanwhile.
  s.path = Files::DataPath(kFileName);
  if (detail::DataFolder().empty()) {
    Debug::LogWarning("Preferences: no data folder set, values are kept for this run only");
    s.memoryOnly = true;
    return;
  }
  // A write stopped half-way (the game killed during a flush) leaves its temporary beside the file.
  Files::RemoveInterruptedWrites(s.path);
  if (!Files::Exists(s.path)) return;
  auto bytes = Files::ReadAllBytes(s.path);
  if (!bytes) {
    SetAside(s, "cannot read " + s.path);
    return;
  }
  // With exceptions off, a syntax error gives a discarded document instead of throwing.
  auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    SetAside(s, s.path + " is damaged");
    return;
  }
  // One bad entry does not cost the others. A skipped entry is missing from the map, so it also
  // disappears from the file at the next successful write.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (auto v = EntryFromJson(it.value()))
      s.values.emplace(it.key(), std::move(*v));
    else
      Debug::LogWarning("Preferences: unreadable entry \"" + it.key() + "\" skipped");
  }
}

Store& Loaded() {
  Store& s = S();
  if (!s.loaded) {
    // Set before loading, so a missing or damaged file is tried once and not again on every
    // access.
    s.loaded = true;
    Load(s);
  }
  return s;
}

// Stores the type next to each value, because JSON alone could not tell the float 3 from the int 3
// when reading back.
std::string Serialise(const Store& s) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : s.values) {
    nlohmann::json e;
    if (auto* i = std::get_if<int>(&value)) {
      e["type"] = "int";
      e["value"] = *i;
    } else if (auto* f = std::get_if<float>(&value)) {
      e["type"] = "float";
      e["value"] = FloatToJson(*f);
    } else {
      e["type"] = "string";
      e["value"] = std::get<std::string>(value);
    }
    doc[key] = std::move(e);
  }
  // Keys the game builds from player input could carry invalid UTF-8; keep them rather than fail.
  return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

void Write(Store& s) {
  // A store that was never loaded must not be written: its empty map would replace the player's
  // file.
  if (!s.loaded || !s.dirty || s.memoryOnly) return;
  std::string text = Serialise(s);
  std::string error;
  bool ok =
      Files::WriteAllBytes(s.path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &error);
  if (ok) {
    // Cleared only on success; after a failure the store stays dirty, so the next flush tries
    // again. A success also re-arms the warning.
    s.dirty = false;
    s.writeFailing = false;
  } else if (!s.writeFailing) {
    s.writeFailing = true;
    Debug::LogWarning("Preferences: cannot write " + s.path + " (" + error + "), will retry");
  }
}

template <class T>
void Set(std::string_view key, T value) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    // A value of another type gives null here and is replaced below, so setting a key can change
    // its type.
    if (auto* old = std::get_if<T>(&it->second)) {
      // Bitwise equality for floats, so NaN to NaN is no change and -0 to 0 is one.
      bool same;
      if constexpr (std::is_same_v<T, float>)
        same = std::memcmp(old, &value, sizeof(float)) == 0;
      else
        same = *old == value;
      // Setting the same value again leaves the store clean, so a game that does so every frame
      // causes no file writes.
      if (same) return;
    }
    it->second = std::move(value);
  } else {
    s.values.emplace(std::string(key), std::move(value));
  }
  s.dirty = true;
}

// Returns a pointer into the map, or null when the key is missing or holds another type. It is
// valid only until that entry changes, so the callers copy the value at once.
template <class T>
const T* Get(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
  auto* v = Get<int>(key);
  return v ? *v : defaultValue;
}
void Preferences::SetInt(std::string_view key, int value) {
  Set<int>(key, value);
}

// There is no conversion between types: a key set with SetInt gives the default here.
float Preferences::GetFloat(std::string_view key, float defaultValue) {
  auto* v = Get<float>(key);
  return v ? *v : defaultValue;
}
void Preferences::SetFloat(std::string_view key, float value) {
  Set<float>(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  auto* v = Get<std::string>(key);
  return v ? *v : std::string(defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  Set<std::string>(key, std::string(value));
}

// Ignores the type, so this can be true while a getter of another type still returns its default.
bool Preferences::HasKey(std::string_view key) {
  Store& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  // Deleting a missing key is no change and causes no write.
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void Preferences::DeleteAll() {
  Store& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

// Uses S() rather than Loaded(): saving before any access has nothing to write and need not read
// the file.
void Preferences::Save() {
  Write(S());
}

namespace detail {

void FlushPreferencesIfDirty() {
  Write(S());
}

void ResetPreferences() {
  // Whatever changed since the last flush still belongs to the player.
  Write(S());
  // A fresh Store also clears the loaded flag and the path, so the next access looks up the data
  // folder anew.
  S() = Store{};
}

}  // namespace detail

}  // namespace engine
