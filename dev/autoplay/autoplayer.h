#pragma once

#include <functional>
#include <map>

#include "autoplay/screen.h"
#include "drive/driver.h"
#include "engine/base/random.h"

namespace autoplay {

/// What the autoplayer may be told to leave alone, to measure what that is worth.
struct Habits {
  bool buys = true;
  bool casts = true;
  bool firesCannon = true;
  /// The daily gift, the tasks, the wheel, the new maps and the first, free use of each boost.
  bool takesRewards = true;
  /// Scraps its lowest robot when the board is full and nothing merges.
  bool bins = false;
  /// How often it looks into the workshop.
  double workshopSeconds = 300;
  /// When it goes back to a boss that beat it.
  enum class Retry { WhenStronger, AfterAMinute, AtOnce } retry = Retry::WhenStronger;

  /// Buys, merges, opens chests, bins and visits the workshop every minute, and does nothing else.
  static Habits Plain(Retry retry);
};

/// Plays as an attentive player would who watches no video and pays nothing: it looks at the screen, does one thing
/// with the pointer, and takes a moment before it looks again.
class Autoplayer {
 public:
  Autoplayer(drive::Driver& game, uint64_t seed, Habits habits = {});

  /// One look and what follows from it: about a second of play.
  void Act();
  /// Acts until the condition holds; false when it has not within that many seconds.
  bool PlayUntil(const std::function<bool()>& condition, double seconds);

 private:
  // Each of these does its one thing and returns true, or sees nothing to do.
  bool AnswerPopup(const Screen& screen);
  bool SpendMaterials(const Screen& screen);
  bool FireCannon(const Screen& screen);
  bool CastSkill(const Screen& screen);
  bool OpenChest(const Screen& screen);
  bool Merge(const Screen& screen);
  bool Buy(const Screen& screen);
  bool Bin(const Screen& screen);
  bool RetryBoss(const Screen& screen);
  bool RunErrand(const Screen& screen);

  bool Tap(const std::optional<drive::ButtonState>& button);
  /// True, and starts the wait again, when that chore was last done so long ago or never.
  bool IsDue(const std::string& chore, double seconds);

  drive::Driver& _game;
  engine::RandomStream _whim;
  Habits _habits;
  std::map<std::string, double> _lastDone;
  int _stage = 0;
  /// How strong the board was when a boss was last on the field.
  double _strengthAtBoss = 0;
  double _bossLastSeen = 0;
};

}  // namespace autoplay
