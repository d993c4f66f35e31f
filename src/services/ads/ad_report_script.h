#pragma once

#include "engine/canvas/text.h"

namespace game {

/// Publishes the text on its object, for a developer to write ad diagnostics into.
class ADReportScript : public engine::Component {
 public:
  static inline engine::Ref<engine::Text> ADReport;

 private:
  void OnCreate() override { ADReport = GetComponent<engine::Text>(); }
};

}  // namespace game
