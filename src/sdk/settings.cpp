/*
 * Loads the application's settings from the packaged JSON on first use and keeps one changeable
 * copy for the whole program. Read() parses a text and hands it to Override(), which touches only
 * the settings that the JSON names, so more JSON can be laid over the packaged values. Unknown
 * names and values of the wrong kind are reported as errors.
 */
#include "sdk/settings.h"

#include <optional>
#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/static.h"
#include "engine/base/value.h"

namespace sdk {
namespace {

// Leads from a name in the JSON to the member it fills. A setting that is not a text needs its own
// branch in Override().
const std::map<std::string, std::string AppSettings::*> kTextSettings = {
    {"productName", &AppSettings::productName},
    {"packageName", &AppSettings::packageName},
    {"version", &AppSettings::version},
    {"serviceUrl", &AppSettings::serviceUrl},
    {"appKey", &AppSettings::appKey},
    {"analyticsUrl", &AppSettings::analyticsUrl},
    {"analyticsAppId", &AppSettings::analyticsAppId},
    {"adsAppKey", &AppSettings::adsAppKey},
    {"ratingAppKey", &AppSettings::ratingAppKey},
    {"adjustAppToken", &AppSettings::adjustAppToken},
    {"adjustLevelStartToken", &AppSettings::adjustLevelStartToken},
    {"adjustLevelEndToken", &AppSettings::adjustLevelEndToken},
};

AppSettings LoadPackaged() {
  // The full path serves the error messages; the reading itself goes by the name within the
  // content folder.
  const std::string file = engine::ContentRoot() + "/settings.json";
  const auto text = engine::ReadContent("settings.json");
  if (!text) throw engine::Error("{} is missing or cannot be read", file);
  AppSettings settings;
  settings.Read(*text, file);
  return settings;
}

}  // namespace

void AppSettings::Read(std::string_view text, std::string_view file) { Override(engine::ReadJson(text, file)); }

void AppSettings::Override(const engine::Value& json) {
  if (!json.IsMap()) json.Fail("the settings must be a JSON object");
  for (const auto& [key, value] : json.AsMap()) {
    // The complaint leaves the value out, since it may be a key.
    const auto expect = [&key, &value](bool holds, const char* kind) {
      if (!holds) value.Fail(fmt::format("the setting \"{}\" must be {}", key, kind));
    };
    if (const auto text = kTextSettings.find(key); text != kTextSettings.end()) {
      expect(value.IsString(), "a text");
      this->*text->second = value.AsString();
    } else if (key == "versionCode") {
      // The stores take no code below zero, and it must fit the 32 bits that every platform reads it in.
      expect(value.IsInteger() && value.AsInt64() >= 0 && std::in_range<int>(value.AsInt64()),
             "a whole number from 0 to 2147483647");
      // The range check has to come first: 2147483648 does not fit an int and is refused.
      versionCode = value.AsInt();
    } else if (key == "developerKeys") {
      expect(value.IsBool(), "true or false");
      developerKeys = value.AsBool();
    } else if (key == "adjustEventTokens") {
      expect(value.IsMap(), "an object of texts");
      for (const auto& [event, token] : value.AsMap()) {
        if (!token.IsString()) token.Fail(fmt::format("the setting \"{}\" must be an object of texts", key));
        // Tokens merge by event, so a later layer can replace one and leave the others.
        adjustEventTokens[event] = token.AsString();
      }
    } else {
      value.Fail(fmt::format("there is no setting \"{}\"", key));
    }
  }
  for (std::string* url : {&serviceUrl, &analyticsUrl}) {
    // One slash goes on each pass: "a/" becomes "a", but "a//" becomes "a/".
    if (url->ends_with('/')) url->pop_back();
  }
}

AppSettings& Settings() {
  static engine::Static<std::optional<AppSettings>> settings;
  // If loading throws, nothing is kept, and the next call tries again.
  if (!*settings) *settings = LoadPackaged();
  return **settings;
}

}  // namespace sdk
