/*
 * Plays the game in turns: a snapshot of the screen, at most one deed with the pointer, then a
 * pause. Act hands the same snapshot to one helper after another until one returns true, so the
 * order of the calls is the order of priority. When the buy button cannot be reached, a popup is
 * taken to cover the board and AnswerPopup alone is asked. The times of past chores, the stage
 * number and the marks of the last boss carry over between turns.
 */
#include "autoplay/autoplayer.h"

#include "battle/board/trash_bin.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"

namespace autoplay {
namespace {

using drive::EnemyState;
using drive::SlotState;
using engine::Time;
using engine::Vec2;

/// The pause after each action, and between two looks when there was nothing to do.
constexpr float kShortestPause = 0.35f, kLongestPause = 0.8f;
constexpr double kIdlePause = 1;
/// How far down its lane an enemy is in full view and within the turrets' reach.
constexpr float kInReach = 0.35f;
constexpr int kSpinGems = 3;
const Vec2 kMidfield = engine::kScreenSize * Vec2(0.5f, 0.6f);

constexpr const char* kBuy = "BuyTurretButton.OnClicked";
constexpr const char* kGems = "GemCounter/Amount";

/// Buttons on popups that give something for nothing.
constexpr std::array kGifts = {"FormRewards.OnBoxClick", "FormLevelMap.onGiftBoxClick", "DailyTaskCell.OnButtonClick",
                               "NormalTaskCell.OnButtonClick"};
/// What leads out of a popup at no cost, the surest first.
constexpr std::array kWaysOut = {"SkipCartoon", "ChooseNotDelete", "OnNoThanks", "/Close",
                                 "Close",       "close",           "Cancel",     ".hide"};

// An enemy short of kInReach counts as none, even a boss. With no enemies max_element returns
// end(), which has to be tested before location is read.
std::optional<EnemyState> Foremost(const Screen& screen) {
  const auto foremost = std::ranges::max_element(screen.enemies, {}, &EnemyState::location);
  if (foremost == screen.enemies.end() || foremost->location < kInReach) return {};
  return *foremost;
}

/// The board's worth in robots of the first level.
double Strength(const Screen& screen) {
  double strength = 0;
  // Each level weighs double the one below, so two robots of level 3 (4 + 4) are worth one of
  // level 4 (8). Level 0 adds nothing.
  for (const SlotState& slot : screen.slots) strength += slot.level > 0 ? std::exp2(slot.level - 1) : 0;
  return strength;
}

}  // namespace

Habits Habits::Plain(Retry retry) {
  return {
      .casts = false, .firesCannon = false, .takesRewards = false, .bins = true, .workshopSeconds = 60, .retry = retry};
}

Autoplayer::Autoplayer(drive::Driver& game, uint64_t seed, Habits habits) : _game(game), _whim(seed), _habits(habits) {}

void Autoplayer::Act() {
  const Screen screen;
  // Renewed at each look while a boss is on the field, so what stays is the last look before it
  // went; RetryBoss measures against that.
  if (std::ranges::any_of(screen.enemies, &EnemyState::boss)) {
    _strengthAtBoss = Strength(screen);
    _bossLastSeen = Time::RealNow();
  }
  const bool covered = !screen.Button(kBuy);
  const bool acted = covered ? AnswerPopup(screen)
                             : FireCannon(screen) || CastSkill(screen) || OpenChest(screen) || Merge(screen) ||
                                   Buy(screen) || Bin(screen) || RetryBoss(screen) || RunErrand(screen);
  // The tutorial stops the game until the player touches the screen.
  if (!acted && Time::Scale() == 0 && IsDue("touch", 5)) _game.Tap(kMidfield);
  _game.Wait(acted ? _whim.Range(kShortestPause, kLongestPause) : kIdlePause);
  _game.ForgetRecords();
}

// The condition is tested before the deadline, so one that the last Act fulfilled still counts.
// The deadline is looked at between acts and cuts none short.
bool Autoplayer::PlayUntil(const std::function<bool()>& condition, double seconds) {
  const double end = Time::RealNow() + seconds;
  while (!condition()) {
    if (Time::RealNow() >= end) return false;
    Act();
  }
  return true;
}

bool Autoplayer::AnswerPopup(const Screen& screen) {
  constexpr double kReelSeconds = 3;
  if (const auto reels = screen.AllButtons("SkillSelect.select"); !reels.empty()) {
    _game.Wait(kReelSeconds);
    return Tap(reels[_whim.Range(0, static_cast<int>(reels.size()))]);
  }
  if (screen.IsOpen("FormBuilder") && SpendMaterials(screen)) return true;
  if (_habits.bins && Tap(screen.Button("FormDeletCheck.ChooseDelete"))) return true;
  if (screen.IsOpen("FormDraw") && _habits.takesRewards && screen.Amount(kGems) >= kSpinGems &&
      Tap(screen.Button("OnGemReward"))) {
    return true;
  }
  const auto tap = [&](const char* name) { return Tap(screen.Button(name)); };
  // any_of stops at the first name whose button was there to tap, so a turn taps one button and
  // the order of both lists is the order of preference.
  return std::ranges::any_of(kGifts, tap) || std::ranges::any_of(kWaysOut, tap);
}

bool Autoplayer::SpendMaterials(const Screen& screen) { return Tap(screen.Button("FormBuilder.UpgradeBuilder")); }

bool Autoplayer::FireCannon(const Screen& screen) {
  constexpr int kFramesPerLook = 12;
  // The view turns with the finger and brings the target towards it, so the finger goes only part of the way.
  constexpr float kShareOfGap = 1.0f / 3;
  const auto target = Foremost(screen);
  if (!_habits.firesCannon || !target || !target->boss || screen.Text("CannonButton/Percent") != "100%") return false;
  if (!Tap(screen.Button("UISupportGun.OnFire"))) return false;

  Vec2 finger = target->point;
  _game.Press(finger);
  // Ends when the countdown is no longer shown or the game stands still; there is no other limit.
  // The finger rests while no enemy is in reach.
  for (;;) {
    const Screen now;
    if (now.Text("CannonButton/Seconds").empty() || Time::Scale() == 0) break;
    if (const auto enemy = Foremost(now)) {
      finger += (enemy->point - finger) * kShareOfGap;
      _game.Move(finger);
    }
    _game.Step(kFramesPerLook);
  }
  _game.Release();
  return true;
}

bool Autoplayer::CastSkill(const Screen& screen) {
  constexpr float kDangerouslyNear = 0.65f;
  // A robot this far below the best has a skill that is not worth the drag.
  constexpr int kLevelsWorthCasting = 2;
  const auto target = Foremost(screen);
  const bool taught = screen.IsOpen("SkillGuide");
  // An open guide overrides the habit, the danger and the level test below. Otherwise a zombie at
  // 0.5 is in reach but not yet worth a skill, while a boss is worth one as soon as it is in
  // reach.
  if (!taught && (!_habits.casts || !target || (!target->boss && target->location < kDangerouslyNear))) return false;

  const int best = std::ranges::max(screen.slots, {}, &SlotState::level).level;
  // A skill that is not ready counts as 0, but max still returns some slot when none is, hence the
  // test of skillReady. With a best level of 10, a caster of level 8 will do and one of level 7
  // will not.
  const SlotState caster =
      std::ranges::max(screen.slots, {}, [](const SlotState& slot) { return slot.skillReady ? slot.level : 0; });
  if (!caster.skillReady || (!taught && caster.level < best - kLevelsWorthCasting)) return false;
  _game.Drag(caster.point, kMidfield);
  return true;
}

bool Autoplayer::OpenChest(const Screen& screen) {
  const auto chest = std::ranges::find_if(screen.slots, &SlotState::inChest);
  if (chest == screen.slots.end()) return false;
  _game.Tap(chest->point);
  return true;
}

bool Autoplayer::Merge(const Screen& screen) {
  constexpr int kTopLevel = 45;
  std::vector<SlotState> robots = screen.slots;
  std::erase_if(robots, [](const SlotState& slot) { return slot.level == 0 || slot.level == kTopLevel; });
  // Sorting brings equal levels together, highest first: 5, 3, 3, 2, 2 yields the pair of 3s.
  // Robots of kTopLevel were taken out above, or a pair of them would come first and keep lower
  // pairs from being tried.
  std::ranges::stable_sort(robots, std::greater(), &SlotState::level);
  const auto pair = std::ranges::adjacent_find(robots, {}, &SlotState::level);
  if (pair == robots.end()) return false;
  _game.Drag(pair[1].point, pair[0].point);
  return true;
}

bool Autoplayer::Buy(const Screen& screen) {
  return _habits.buys && std::ranges::count(screen.slots, 0, &SlotState::level) > 0 &&
         screen.Amount("GoldCounter/Amount") >= screen.Amount("BuyButton/Price") && Tap(screen.Button(kBuy));
}

bool Autoplayer::Bin(const Screen& screen) {
  if (!_habits.bins || std::ranges::any_of(screen.slots, [](const SlotState& slot) { return slot.level == 0; })) {
    return false;
  }
  // The bin of the map that is shown; it is part of the scenery, not a button.
  const auto bins = engine::FindComponents<game::DeleteButton>();
  if (bins.empty() || screen.slots.empty()) return false;
  const SlotState lowest = std::ranges::min(screen.slots, {}, &SlotState::level);
  const engine::Vec3 point = engine::Camera::Main()->WorldToScreen(bins.front()->GetObject().Position());
  _game.Drag(lowest.point, Vec2(point));
  return true;
}

bool Autoplayer::RetryBoss(const Screen& screen) {
  constexpr double kGrowthWorthATry = 1.08;
  constexpr double kPatienceSeconds = 90;
  constexpr double kAMinute = 60;
  const double sinceBoss = Time::RealNow() - _bossLastSeen;
  bool ready = true;
  switch (_habits.retry) {
    case Habits::Retry::WhenStronger:
      // A board of 100 at the boss must reach 108. Before any boss was seen the mark is 0, so the
      // first try needs no growth.
      ready = Strength(screen) >= kGrowthWorthATry * _strengthAtBoss || sinceBoss > kPatienceSeconds;
      break;
    case Habits::Retry::AfterAMinute:
      ready = _bossLastSeen == 0 || sinceBoss > kAMinute;
      break;
    case Habits::Retry::AtOnce:
      break;
  }
  // IsDue comes after ready, so the ten seconds do not start while the board is still too weak.
  // With 0 seconds it is due at each call.
  return ready && IsDue("boss", _habits.retry == Habits::Retry::AtOnce ? 0 : 10) &&
         Tap(screen.Button("IntoBossBtn.OnClickBtn"));
}

bool Autoplayer::RunErrand(const Screen& screen) {
  constexpr double kErrandSeconds = 300;
  if (std::ranges::any_of(screen.enemies, &EnemyState::boss)) return false;
  const auto visit = [&](const char* name) {
    const auto button = screen.Button(name);
    // The button is tested before IsDue, so a chore whose button is missing does not use up its
    // turn.
    return button && IsDue(name, kErrandSeconds) && Tap(button);
  };
  // A new stage means a loot box, so the errands are worth running again.
  const int stage = static_cast<int>(screen.Amount("Stage/Plate/Number"));
  // This forgets the wait of every chore, "boss" and "touch" included.
  if (std::exchange(_stage, stage) != stage) _lastDone.clear();
  if (const auto workshop = screen.Button("GameMain.OnOpenBuilderForm");
      workshop && IsDue("workshop", _habits.workshopSeconds) && Tap(workshop)) {
    return true;
  }
  if (!_habits.takesRewards) return false;

  for (const std::string boost : {"FireX2Cell", "CoinX2Cell", "AutoMergeCell"}) {
    if (!screen.Text(boost + "/freeIcon/Label").empty() && Tap(screen.Button(boost))) return true;
  }
  return visit("OnBTNSignIn") || visit("TaskCell.OnButtonClick") || visit("OpenFormMap") ||
         (screen.Amount(kGems) >= kSpinGems && visit("SpinCell.OnButtonClick"));
}

bool Autoplayer::Tap(const std::optional<drive::ButtonState>& button) {
  if (button) _game.Tap(button->point);
  return button.has_value();
}

bool Autoplayer::IsDue(const std::string& chore, double seconds) {
  // A new chore is due at once. A refusal leaves the time alone: asked at 0, 200 and 300 seconds
  // with a wait of 300, the answers are yes, no, yes.
  const auto [last, isNew] = _lastDone.try_emplace(chore, Time::RealNow());
  if (!isNew && Time::RealNow() - last->second < seconds) return false;
  last->second = Time::RealNow();
  return true;
}

}  // namespace autoplay
