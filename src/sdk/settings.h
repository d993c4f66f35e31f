#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Value;
}

namespace sdk {

/// What differs between builds and installations. The keys and tokens in here must never be logged.
struct AppSettings {
  /// Replaces the settings that the JSON object names. Throws an `engine::Error` on an unknown or ill-typed one, at its
  /// line when the value has one.
  void Override(const engine::Value& json);
  /// The same from a JSON text, whose faults are named at their line of `file`.
  void Read(std::string_view text, std::string_view file);

  /// Where the save, the log and screenshots go. It comes from the command line, not from a settings file.
  std::string dataFolder;

  std::string productName;
  std::string packageName;
  std::string version;
  int versionCode = 0;
  bool developerKeys = false;

  /// Scheme and host of the game-analytics and remote-configuration service. Empty: nothing is sent.
  std::string serviceUrl;
  std::string appKey;
  /// Scheme and host of the studio's own analytics service. Empty: nothing is sent.
  std::string analyticsUrl;
  std::string analyticsAppId;

  std::string adsAppKey;
  std::string ratingAppKey;
  std::string adjustAppToken;
  std::string adjustLevelStartToken;
  std::string adjustLevelEndToken;
  /// By the event's name on the Adjust side.
  std::map<std::string, std::string> adjustEventTokens;
};

/// The packaged settings (content/settings.json), with whatever the application has overridden.
AppSettings& Settings();

}  // namespace sdk
