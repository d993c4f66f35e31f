#pragma once

#include "engine/animation/animator.h"
#include "engine/http/http_client.h"
#include "tools/routines/yield_instruction.h"

namespace tools {

/// For engine routines: runs on whatever the time scale.
[[nodiscard]] inline engine::Wait WaitForSecondsRealTime(float seconds) { return engine::RealSeconds(seconds); }

/// Base of the instructions that only wait.
class WaitInstruction : public QKYieldInstruction<> {
  /// Asked once a step.
  virtual bool KeepWaiting() = 0;

  engine::Routine GetCoroutineFunction() override {
    while (KeepWaiting()) co_await Yield(true);
  }
};

/// Waits that many steps.
class WaitForFrameCount : public WaitInstruction {
 public:
  explicit WaitForFrameCount(int count) : _count(count) {}

 private:
  bool KeepWaiting() override { return _count-- > 0; }

  int _count;
};

class WaitForFrame : public WaitForFrameCount {
 public:
  WaitForFrame() : WaitForFrameCount(1) {}
};

/// Waits for game time, counted from its construction.
class WaitForTime : public WaitInstruction {
 public:
  explicit WaitForTime(float seconds) : _finishedTime(engine::Time::Now() + seconds) {
    if (seconds < 0) throw engine::Error("WaitForSeconds must receive a positive number.");
  }

 private:
  bool KeepWaiting() override { return engine::Time::Now() < _finishedTime; }

  double _finishedTime;
};

class WaitForAnimationStopPlaying : public WaitInstruction {
 public:
  explicit WaitForAnimationStopPlaying(engine::Ref<engine::ClipPlayer> animation) : _animation(animation) {}

 private:
  bool KeepWaiting() override { return _animation && _animation->IsPlaying(); }

  engine::Ref<engine::ClipPlayer> _animation;
};

/// Waits for a download to end, for at most `timeout` seconds of game time; 0 is no limit.
class WaitForWWW : public WaitInstruction {
 public:
  WaitForWWW(engine::HttpRequest www, float timeout) : _www(std::move(www)) {
    if (timeout != 0) _timeout = engine::Time::Now() + timeout;
  }

  bool DidTimeout = false;

 private:
  bool KeepWaiting() override {
    if (!_www || _www->done) return false;
    DidTimeout = _timeout && engine::Time::Now() > *_timeout;
    return !DidTimeout;
  }

  engine::HttpRequest _www;
  std::optional<double> _timeout;
};

}  // namespace tools
