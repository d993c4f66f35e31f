/*
 * Declares one object that plays three analytics SDKs, so that they share a call log and a reply
 * queue. Questions about versions, names and readiness are answered inline and leave no record,
 * while the calls that report something are recorded.
 */
#pragma once

#include "sdk/analytics.h"
#include "sdk/desktop/call_log.h"
#include "sdk/desktop/replies.h"

namespace sdk {

/// Stands in for all three analytics SDKs: it records their calls and sends nothing anywhere.
class SimulatedAnalytics : public FirebaseAnalytics, public FacebookEvents, public AdjustTracker {
 public:
  // Both references must outlive this object; DesktopPlatform sees to it by declaring the log and
  // the queue before it.
  SimulatedAnalytics(CallLog& calls, Replies& replies) : _calls(calls), _replies(replies) {}

  std::string DefaultAppName() override { return kSimulated; }
  std::string LogLevel() override { return "Info"; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, const engine::Value& parameters) override;

  std::string Build() override { return kSimulated; }
  bool IsInitialized() override { return _facebookReady; }
  void Init(std::function<void()> onComplete) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const engine::Value& parameters) override;
  void LogPurchase(double amount, const std::string& currency, const engine::Value& parameters) override;

  std::string getSdkVersion() override { return kSimulated; }
  void start(const AdjustConfig& config) override;
  void trackEvent(const AdjustEvent& event) override;

 private:
  CallLog& _calls;
  Replies& _replies;
  // Turns true when the reply to Init() is delivered, and never goes back.
  bool _facebookReady = false;
};

}  // namespace sdk
