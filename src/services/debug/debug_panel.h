#pragma once

#include "core/framework/quill_behaviour_sync.h"
#include "tools/prelude.h"

namespace game {

/// A panel of test buttons, made on first use.
class UIDebug : public QuillBehaviourSync {
 public:
  /// Its foreground layer.
  static constexpr int LAYER = 0;

  static void Describe(Schema<UIDebug>& schema);
  static UIDebug& Instance();

  void show() { GetObject().SetActive(true); }
  void hide() { GetObject().SetActive(false); }
  void onClickRateUS();
  void onClickBuyGems(int id);
};

/// The log console's panel, made on first use.
class LogCanvas : public Component {
 public:
  static LogCanvas& Instance();
};

}  // namespace game
