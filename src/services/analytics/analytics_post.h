#pragma once

#include "core/framework/quill_behaviour_sync.h"
#include "core/utility/cache_data.h"
#include "core/utility/result_base.h"

namespace game {

/// Posts cached analytics items to the studio's own service, and logs its verdict. A failed post is not repeated.
class AnalyticsBehaviourSync : public QuillBehaviourSync {
 public:
  using Items = std::vector<CacheDataIndexes::Item>;

  void postAnalyticsData(const CacheDataIndexes::Item& item) { postAnalyticsData(Items{item}); }
  void postAnalyticsData(const Items& items);

  /// The document that is posted: the device, the time and the items, a line each.
  static std::string parseDataToJson(const Items& items);
  /// False, with a `result` of FAIL, for an empty or unreadable answer.
  static bool parseResult(const std::string& text, ResultBase& result);

 private:
  static engine::Routine postData(std::string url, std::string name, std::string data);
};

}  // namespace game
