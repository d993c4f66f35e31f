#pragma once

#include "core/framework/singleton_manager.h"

namespace sdk {
class TessaRateUSPlugin;
}

namespace game {

/// Asks the player for a rating, on a device that has the rating plugin.
class MiuiRateUS : public SingletonManager<MiuiRateUS> {
 public:
  static constexpr const char* kTitle = "Game Rating:";
  static constexpr const char* kQuestion = "Give five star feedback, please?";

  void showDialog(const std::string& title = kTitle, const std::string& context = kQuestion);

 private:
  bool OnInitialize() override;

  sdk::TessaRateUSPlugin* _moduleObject = nullptr;
};

}  // namespace game
