// Remote settings: integers and flags by key, each read with the caller's default when the
// key is absent or of another type. The values come from a JSON object file in the data
// folder, replaced as a whole by installRemoteSettings().
#pragma once

#include <cstddef>
#include <string>

namespace nw::remote {

// The file holds a handful of keys: anything much larger is not remote settings.
inline constexpr size_t kMaxRemoteSettingsBytes = 64 * 1024;

int getInt(const std::string& key, int defaultValue);
bool getBool(const std::string& key, bool defaultValue);

// A missing file leaves no keys; a malformed, deep (JsonText.h) or larger one is logged and
// leaves no keys.
void loadRemoteSettings(const std::string& path);
void installRemoteSettings(const std::string& jsonText, const std::string& label);
void clearRemoteSettings();
// Lays the keys of a JSON object over the values held; false (logged, nothing changed) when
// the text is not one.
bool mergeRemoteSettings(const std::string& jsonText, const std::string& label);

}  // namespace nw::remote
