#pragma once

#include "core/framework/singleton_manager.h"
#include "tools/prelude.h"

namespace game {

/// Starts the platform services in their order, and is the way in for every analytics event.
class ApplicationManager : public ApplicationT<ApplicationManager> {
 public:
  static constexpr const char* CUSTOM_EVENT_PREFIX_GAME = "game";
  static constexpr const char* CUSTOM_EVENT_PREFIX_FACEBOOK = "fb";
  static constexpr const char* CUSTOM_EVENT_PREFIX_FIREBASE = "firebase";

  // Each reports the event prefix_name, with the "game" prefix unless it takes one. False while there is no analytics.
  static bool GameEvent(const std::string& name, const std::string& type, const engine::Value& value = 1);
  static bool GameCustomEvent(const std::string& name, const engine::Value::Map& values);
  static bool CustomEventEx(const std::string& prefix, const std::string& name, const std::string& type,
                            const engine::Value& value = 1);
  static bool CustomEventEx(const std::string& prefix, const std::string& name, const engine::Value::Map& values);

 private:
  static bool CustomEventImpl(const std::string& prefix, const std::string& name, const engine::Value::Map& values);
  bool OnPreInitialize() override;
  bool OnInitialize() override;
};

/// Brings the application manager into being, and offers buttons that try the ads out.
class SDKDemo : public Component {
 public:
  static void Describe(Schema<SDKDemo>& schema);

  void onClickInterstitialAd();
  void onClickRewardvideoAd();

 private:
  void OnCreate() override { ApplicationManager::SingletonAndCreate(false, true); }
};

/// A plainer quality preset than the one the game starts with.
class QualitySet : public Component {
 public:
  static void Describe(Schema<QualitySet>& schema);
  static void QualitySettingInit();
};

}  // namespace game
