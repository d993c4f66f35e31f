#pragma once

#include "tools/prelude.h"

namespace engine {
class Text;
}

namespace game {

/// The button of a boost: its first use is free, and after that it opens the boost's popup.
class BoostCell : public Component {
 public:
  static void Describe(Schema<BoostCell>& schema);

  void OnButtonClick();

 protected:
  struct Boost {
    int feature;
    const char* clickEvent;
    const char* form;
    void (*grantUnit)();
    /// Null for a boost whose clock is shown by something else.
    double (*secondsLeft)();
  };

  explicit BoostCell(const Boost& boost) : _boost(boost) {}

 private:
  void OnFrame() override;
  bool IsFree() const;

  Boost _boost;
  Ref<Object> free;
  Ref<Object> countdown;
  Ref<engine::Text> countdownText;
};

class CoinX2Cell : public BoostCell {
 public:
  CoinX2Cell();
};

class FireX2Cell : public BoostCell {
 public:
  FireX2Cell();
};

class AutoMergeCell : public BoostCell {
 public:
  AutoMergeCell();
};

/// Shows the time left of a boost in the first label under `countDownTime`, while there is any.
class BoostClock : public Component {
 public:
  static void Describe(Schema<BoostClock>& schema);

 protected:
  explicit BoostClock(double (*secondsLeft)()) : _secondsLeft(secondsLeft) {}

 private:
  void OnFrame() override;

  double (*_secondsLeft)();
  Ref<Object> countDownTime;
};

class CoinX2Button : public BoostClock {
 public:
  CoinX2Button();
};

class AttackX2Button : public BoostClock {
 public:
  AttackX2Button();
};

}  // namespace game
