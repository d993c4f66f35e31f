/*
 * Matches the game's analytics events with Adjust tokens and sends them through the SDK.
 * Initialize starts the SDK and, by logging the event total, fills the event list, which copies
 * its tokens from the settings; overrides of those tokens have to come earlier. LogEvent then
 * sorts each event: a level uses one of two tokens of its own, and another event is looked up in
 * the list and sent plain or as a purchase with revenue.
 */
#include "services/analytics/adjust_provider.h"

#include <strings.h>

#include "core/data/csv.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/static.h"
#include "sdk/analytics.h"
#include "sdk/settings.h"

namespace game {
namespace {

/// A random (version 4) identifier in its hyphenated form.
std::string NewTransactionId() {
  // Only the x places are drawn, so the hyphens, the version digit 4 and the variant digit A stay
  // as they are. An index of 16 would pick the terminator of the digit string, so the draw has to
  // end at 15.
  std::string id = "xxxxxxxx-xxxx-4xxx-Axxx-xxxxxxxxxxxx";
  for (char& digit : id) {
    if (digit == 'x') digit = "0123456789ABCDEF"[engine::Random().Range(0, 16)];
  }
  return id;
}

}  // namespace

void AdjustEventList::Add(std::string name, std::string adjust_name, std::string adjust_id) {
  _items.push_back({std::move(name), std::move(adjust_name), std::move(adjust_id)});
}

const AdjustEventList& AdjustEventList::Events() {
  static engine::Static<AdjustEventList> _events;
  // An unreadable table is taken as empty text, and as long as the list has no rows, the next call
  // reads the table again.
  if (_events->Cnt() == 0) {
    CSV table;
    table.loadData(engine::ReadContent("tables/AdjustEvents.csv").value_or(""));
    const auto& tokens = sdk::Settings().adjustEventTokens;
    for (int row = 1; row <= table.count(); ++row) {
      const std::string& adjustName = table.getString(row, "AdjustName");
      // A row without a token is kept with an empty id, which LogEvent takes as a reason not to
      // send it.
      _events->Add(table.getString(row, "Name"), adjustName, tokens.contains(adjustName) ? tokens.at(adjustName) : "");
    }
  }
  return *_events;
}

const AdjustEventItem* AdjustEventList::Get(const std::string& name) {
  for (const AdjustEventItem& item : Events()._items) {
    if (strcasecmp(item.Name.c_str(), name.c_str()) == 0) return &item;
  }
  return nullptr;
}

bool AdjustAnalyticsProvider::Initialize() {
  engine::LogInfo("[Adjust SDK] Initialize ...");
  if (_initialized) return true;
  sdk::Adjust().start({.appToken = sdk::Settings().adjustAppToken,
                       .environment = sdk::AdjustConfig::Environment::Production,
                       .allowSuppressLogLevel = true,
                       .logLevel = sdk::AdjustConfig::LogLevel::Info,
                       .eventBufferingEnabled = true});
  _initialized = true;
  return OnInitialize();
}

bool AdjustAnalyticsProvider::OnInitialize() {
  engine::LogInfo("[Adjust SDK] version : {}", sdk::Adjust().getSdkVersion());
  engine::LogInfo("[Adjust SDK] Event Total : {}", AdjustEventList::Len());
  return BaseAnalyticsProvider::OnInitialize();
}

bool AdjustAnalyticsProvider::LogEvent(const std::string& name, const AnalyticsValues& values) {
  if (!_initialized) return false;
  if (const auto event = AsLevelEvent(values)) {
    TrackLevel(*event);
  } else if (const AdjustEventItem* row = AdjustEventList::Get(name); row && !row->AdjustID.empty()) {
    if (!IsPurchase(values)) {
      sdk::Adjust().trackEvent({.token = row->AdjustID});
    } else if (Succeeded(values)) {
      TrackPurchase(row->AdjustID, values);
    }
  }
  // True does not mean that something was sent: an unknown name, an empty token or an unsuccessful
  // purchase also ends here.
  return true;
}

void AdjustAnalyticsProvider::TrackLevel(const LevelEvent& event) {
  if (event.result == AnalyticsLevelResult::ERROR) return;
  // NONE (0) takes the start token. OK (100) and FAIL (1) share the end token and differ only in
  // the Value parameter, "100" or "1".
  const bool start = event.result == AnalyticsLevelResult::NONE;
  sdk::Adjust().trackEvent(
      {.token = start ? sdk::Settings().adjustLevelStartToken : sdk::Settings().adjustLevelEndToken,
       .callbackParameters = {{AnalyticsKey::Level, event.name}, {AnalyticsKey::Value, std::to_string(event.result)}}});
}

void AdjustAnalyticsProvider::TrackPurchase(const std::string& token, const AnalyticsValues& values) {
  // Drawn anew for each purchase and sent both as a callback parameter and as the SDK's
  // transaction id, so the two agree.
  const std::string transaction = NewTransactionId();
  sdk::Adjust().trackEvent({.token = token,
                            .callbackParameters = {{"id", values.At(AnalyticsKey::ContentId).ToText()},
                                                   {"count", values.At(AnalyticsKey::Count).ToText()},
                                                   {"trans_id", transaction}},
                            .revenue = values.At(AnalyticsKey::Price).AsDouble(),
                            .currency = kPriceCurrency,
                            .transactionId = transaction});
}

}  // namespace game
