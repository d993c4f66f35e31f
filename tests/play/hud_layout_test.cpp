/*
 * Plays the game in steps and samples what the screen shows, to test the layout of the
 * battlefield's texts, toasts, banners, air drop and gem counter. Watch alternates short waits
 * with Look, which adds what it finds to two sets. A test judges a set after its looks, so a
 * misfit seen in a single look still fails it. The last two tests measure positions directly.
 * Progress has to be seeded before StartPlaying.
 */
#include <set>

#include "battle/enemies/enemy_manager.h"
#include "core/progress/merge_progress.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scenes.h"
#include "tests/play/play_test.h"
#include "ui/forms/form_base.h"
#include "ui/forms/message_prompter.h"
#include "ui/hud/floaters.h"

namespace play {
namespace {

using namespace game;

/// What a player reads over the battlefield: every text fits, and the notices that come and go (the toast and the
/// wave, skill and boss banners) never lie over another text.
class HudLayoutTest : public PlayTest {
 protected:
  /// A fourth stage, with turrets strong enough to clear its waves and every side-bar entry that it opens.
  void PlayStageFour() {
    SeedProgress(R"({"WaveLevel": 4, "_HighestUpgradeLevel": 12, "_builderLevel": 2, "_Gold": 300, "Gems": 20,
      "InventoryData": {"0": {"Level": 12, "IsAvailable": true}, "1": {"Level": 11, "IsAvailable": true},
                        "2": {"Level": 11, "IsAvailable": true}, "3": {"Level": 10, "IsAvailable": true},
                        "4": {"Level": 3, "IsAvailable": true}}})");
    StartPlaying();
  }
  /// Runs that long, noting every text that does not fit and every notice that lies over another text.
  void Watch(double seconds) {
    constexpr double kLook = 0.1;
    // Time moves on before each look, so the moment of the call itself is not sampled. A clash
    // shorter than a tenth of a second can fall between two looks.
    for (double t = 0; t < seconds; t += kLook) {
      game->Wait(kLook);
      Look();
    }
  }
  void Look() {
    const std::vector<drive::TextState> texts = drive::Texts();
    for (const drive::TextState& text : texts) {
      if (!text.fits) overflowing.insert(text.path + " \"" + text.text + "\"");
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        // One of the two has to be a notice: two ordinary texts that overlap are not reported, two
        // notices are.
        if ((IsNotice(texts[i]) || IsNotice(texts[j])) && Cross(texts[i].area, texts[j].area)) {
          clashes.insert("\"" + texts[i].text + "\" and \"" + texts[j].text + "\"");
        }
      }
    }
  }
  // A text counts as a notice through an object above it in its path; the closing slash keeps out
  // an object whose name merely starts the same way.
  static bool IsNotice(const drive::TextState& text) {
    return std::ranges::any_of(std::array{"/Toast/", "/TipWave/", "/TipSkill/", "/TipBoss/"},
                               [&](const char* part) { return text.path.find(part) != std::string::npos; });
  }
  static bool Cross(const engine::Rect& a, const engine::Rect& b) {
    // The overlap runs from the larger minimum to the smaller maximum. Spans 0 to 10 and 10 to 20
    // give low 10 and high 10, so texts that just touch do not cross.
    const engine::Vec2 low = glm::max(a.min, b.min);
    const engine::Vec2 high = glm::min(a.Max(), b.Max());
    return high.x > low.x && high.y > low.y;
  }
  static MergeEnemyManager& Waves() { return *MergeEnemyManager::instance(); }
  // A failed assertion here leaves this helper but not the test that called it.
  void StartBossFight() {
    Waves().SetWaveNow(4);
    Waves().reSpawn();
    // The boss itself steps out once its warning has gone.
    ASSERT_TRUE(WaitUntil([] { return IsOpen("TipBoss"); }));
  }

  std::set<std::string> overflowing, clashes;
};

TEST_F(HudLayoutTest, EveryTextFitsThroughAWaveAndABossFight) {
  PlayStageFour();
  ASSERT_TRUE(WaitUntil([] { return IsOpen("TipWave"); }));
  Watch(6);
  // The six seconds watched before give the first banner time to go; while it was open it would
  // satisfy this wait too.
  ASSERT_TRUE(WaitUntil([] { return IsOpen("TipWave"); }, 40)) << "the second wave's banner";
  Watch(4);
  StartBossFight();
  Watch(1);
  EXPECT_TRUE(Shows("BOSS!"));
  Watch(5);
  EXPECT_TRUE(Waves().isInBossFight());
  Watch(3);
  EXPECT_THAT(overflowing, testing::IsEmpty());
}

TEST_F(HudLayoutTest, ToastsAndBannersNeverCoverEachOther) {
  PlayStageFour();
  ASSERT_TRUE(WaitUntil([] { return IsOpen("TipWave"); }));
  Toast(MessageType::NoSlots);
  Watch(2.6);
  // Checked after the watch: had either gone early, an empty set of clashes would prove little.
  EXPECT_TRUE(Shows("LEVEL") && Shows("no slot available"));

  ASSERT_TRUE(WaitUntil([] { return IsOpen("TipWave"); }, 40));
  Toast("GOT SIGNUP REWARDS!", true);
  FormBase::ShowForm("TipSkill");
  Watch(1.4);
  EXPECT_TRUE(Shows("THE SECOND WAVE") && Shows("GOT SIGNUP REWARDS!") && Shows("SKILL READY"));

  StartBossFight();
  Toast(MessageType::NoCoins);
  FormBase::ShowForm("TipSkill");
  Watch(1);
  EXPECT_TRUE(Shows("BOSS!") && Shows("not enough coins") && Shows("SKILL READY"));
  Watch(1.6);
  EXPECT_THAT(clashes, testing::IsEmpty());
}

TEST_F(HudLayoutTest, AToastOverAScreenStandsClearOfItsWords) {
  SeedProgress(R"({"WaveLevel": 15, "_HighestUpgradeLevel": 14, "_Gold": 18250, "Gems": 64, "_builderLevel": 6})");
  StartPlaying();
  game->Wait(3);
  // Each of these has words where the toast stands over the battlefield.
  for (const char* screen : {"FaildUI", "Fence", "FormBuilder", "FormDeletCheck", "FormShop", "LevelFail"}) {
    for (const Ref<Object>& form : FormBase::GetLayer("Forms")->Children()) form->Destroy();
    game->Step();
    game->OpenForm(screen);
    game->Wait(1.5);
    Toast(MessageType::NoCoins);
    game->Wait(0.5);
    // Without a toast on screen the look below would have no toast to compare and could pass
    // emptily.
    ASSERT_TRUE(Shows("not enough coins")) << screen;
    Look();
    EXPECT_THAT(clashes, testing::IsEmpty()) << screen;
    clashes.clear();
  }
}

TEST_F(HudLayoutTest, TheAirDropWandersItsWholeRangeAndATapAlwaysReachesIt) {
  PlayStageFour();
  Object& drop = engine::FindComponent<GiftMove>(engine::Search::IncludeInactive)->GetObject();
  // From the middle of the screen's top edge, where its parent stands.
  constexpr Vec2 kLowest{-378, -1720}, kHighest{477, -99};
  // Starts inside out, so the first position replaces both. With no position taken, the spans
  // below would be -2e9 and fail.
  Vec2 least{1e9f}, most{-1e9f};
  drop.SetActive(true);
  constexpr int kLongest = 30 * drive::Driver::kFramesPerSecond;
  // The comma steps the game first and then asks whether the drop is still there, so the frame in
  // which it goes is not measured.
  for (int frame = 0; frame < kLongest && (game->Step(), drop.IsActive()); ++frame) {
    const Vec2 at(drop.LocalPosition());
    ASSERT_TRUE(at.x >= kLowest.x && at.y >= kLowest.y && at.x <= kHighest.x && at.y <= kHighest.y)
        << "frame " << frame << ": " << at.x << ", " << at.y;
    least = glm::min(least, at);
    most = glm::max(most, at);
    if (frame % 15 == 0) {
      const std::optional<drive::ButtonState> gift = drive::FindButton("GiftMove.OnClick");
      ASSERT_TRUE(gift) << "frame " << frame << ": " << at.x << ", " << at.y;
      EXPECT_TRUE(engine::RectTransform::Of(drop).ScreenRect().Contains(gift->point)) << "frame " << frame;
    }
  }
  EXPECT_FALSE(drop.IsActive());
  // Over its 25 seconds it roams the field, not a strip of it.
  EXPECT_GT(most.x - least.x, 0.6f * (kHighest.x - kLowest.x));
  // The range is 855 wide and 1621 high, so the drop has to cover more than 513 across and 972.6
  // down.
  EXPECT_GT(most.y - least.y, 0.6f * (kHighest.y - kLowest.y));
}

TEST_F(HudLayoutTest, TheGemCounterShrinksToFitEveryBalanceBesideItsPlus) {
  PlayStageFour();
  MergeProgress& progress = MergeProgress::Instance();
  const engine::Rect plus = engine::RectTransform::Of(*engine::FindObject("GemCounter/More")).ScreenRect();
  for (const auto& [gems, shown] :
       {std::pair{9'999'999, "9,999,999"}, {std::numeric_limits<int>::max(), "2,147,483,647"}}) {
    // ChangeGems takes a difference: from 20 gems the first step adds 9,999,979 and the second
    // 2,137,483,648, which still fits an int.
    progress.ChangeGems(gems - progress.Gems);
    game->Step();
    const std::vector<drive::TextState> texts = drive::Texts();
    const auto counter =
        std::ranges::find_if(texts, [](const auto& text) { return text.path.ends_with("GemCounter/Amount"); });
    ASSERT_NE(counter, texts.end()) << gems;
    EXPECT_EQ(counter->text, shown);
    EXPECT_TRUE(counter->fits) << shown;
    EXPECT_LE(counter->area.Max().x, plus.min.x) << shown;
  }
}

}  // namespace
}  // namespace play
