#pragma once

#include <gmock/gmock.h>

#include "battle/enemies/enemy_manager.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "tests/play/play_test.h"
#include "ui/forms/form_base.h"

namespace game {

/// The real game at stage 7 with no enemies coming, so that only the screen under test changes the progress.
class OffersTest : public play::PlayTest {
 protected:
  static MergeProgress& Progress() { return MergeProgress::Instance(); }

  void Begin(const std::string& progress = "{}") {
    SeedProgress(R"({"WaveLevel": 7, "Gems": 100, "_Gold": 1000, "isnoads": 1, "userLevel": 1})");
    SeedProgress(progress);
    StartPlaying();
    game->Wait(kSettle);
    MergeEnemyManager::instance()->StopSpawn();
    for (const std::string& form : drive::Forms()) FormBase::CloseForm(form);
    game->Wait(kSettle);
  }

  void Open(const std::string& form) {
    game->OpenForm(form);
    game->Wait(1);
  }

  /// Also waits for what it sets off, such as flying coins.
  void Tap(const std::string& button, double seconds = kSettle) {
    ExpectTextsFit();
    game->TapButton(button);
    game->Wait(seconds);
  }

  void Watch(const std::string& button, sdk::AdBehaviour outcome = sdk::AdBehaviour::Ready) {
    constexpr double kVideo = 3.2;
    sdk::Desktop().ads.SetBehaviour(outcome);
    Tap(button, kVideo + kSettle);
    EXPECT_EQ(Time::Scale(), 1);
  }

  /// Opens every box of the loot box on screen, and counts them.
  int OpenBoxes() {
    game->Wait(kSettle);
    int boxes = 0;
    for (; boxes < 20 && Offers("FormRewards.OnBoxClick"); ++boxes) Tap("FormRewards.OnBoxClick", 1);
    return boxes;
  }

  static bool Offers(const std::string& button) { return drive::FindButton(button).has_value(); }

  static void ExpectTextsFit() {
    for (const drive::TextState& text : drive::Texts()) EXPECT_TRUE(text.fits) << text.path << ": " << text.text;
  }

  static constexpr double kSettle = 1.8;
};

}  // namespace game
