#pragma once

#include <any>

#include "engine/base/event.h"
#include "engine/base/type_name.h"
#include "engine/routines/routine.h"

namespace tools {

/// The last three are final.
enum class YieldStateType { NotRunning, Running, Paused, Finished, Stopped, CaughtException };

/// Something that runs a step at a time.
class IBriskYieldInstruction {
 public:
  virtual ~IBriskYieldInstruction() = default;
  /// True while it still runs.
  virtual bool MoveNext() = 0;
};

template <class T = void>
class QKYieldInstruction;

/// A routine that its owner steps, pauses and stops, and that keeps its error instead of logging it. Besides the
/// engine's waits it may `co_await Yield(...)`.
template <>
class QKYieldInstruction<> : public IBriskYieldInstruction, public std::enable_shared_from_this<QKYieldInstruction<>> {
 public:
  // Each does nothing in a state that it does not lead out of.
  void Start();
  void Pause();
  void Resume();
  void Stop();

  /// One that was never started may be stepped too; a paused one only reports that it still runs.
  bool MoveNext() override;
  /// Steps it once a frame to its end, so that an engine routine can wait for it.
  engine::Routine StepEachFrame();

  YieldStateType State() const { return _state; }
  /// Also reaches the instruction that it is waiting on.
  void SetState(YieldStateType state);
  bool IsOver() const { return _state >= YieldStateType::Finished; }
  /// What the routine last yielded.
  const std::any& Current() const { return _current; }

  void CallCompleted() const { Completed.Raise(); }
  void CallCaughtException() const { CaughtException.Raise(); }

  engine::Event<QKYieldInstruction&, YieldStateType> StateChanged;
  engine::Event<> Completed;
  engine::Event<> CaughtException;
  std::exception_ptr Exception;

 protected:
  /// Asked for once.
  virtual engine::Routine GetCoroutineFunction() = 0;
  virtual void OnFinished() {}
  void RethrowException(const std::string& valueType) const;

 private:
  friend class QKCoroutineYielder;
  friend engine::Wait YieldValue(std::any value);

  QKYieldInstruction* Nested() const;
  bool Advance();

  YieldStateType _state = YieldStateType::NotRunning;
  std::shared_ptr<engine::RunningRoutine> _coroutine;
  std::any _current;
  int _lastPass = 0;
};

using SharedInstruction = std::shared_ptr<QKYieldInstruction<>>;

[[nodiscard]] engine::Wait YieldValue(std::any value);

/// Inside an instruction's routine: hands out a value and waits a step or, given another instruction, steps that to
/// its end first.
template <class T>
[[nodiscard]] engine::Wait Yield(T value) {
  if constexpr (std::convertible_to<T, SharedInstruction>) {
    return YieldValue(SharedInstruction(std::move(value)));
  } else {
    return YieldValue(std::move(value));
  }
}

/// An instruction whose result is the last value it yielded, if that is exactly a `T`.
template <class T>
class QKYieldInstruction : public QKYieldInstruction<> {
 public:
  /// Logs and throws the routine's error, if it ended in one.
  const T& Value() const {
    RethrowException(engine::TypeName<T>());
    return _value;
  }

  engine::Event<const T&> GotValue;

 private:
  void OnFinished() override {
    if (const T* last = std::any_cast<T>(&Current())) GotValue.Raise(_value = *last);
  }

  T _value{};
};

/// An instruction around a given routine.
template <class T = void>
class BriskCoroutine : public QKYieldInstruction<T> {
 public:
  explicit BriskCoroutine(engine::Routine routine) : _routine(std::move(routine)) {}
  template <class Callback>
  BriskCoroutine(engine::Routine routine, Callback valueCallback) : BriskCoroutine(std::move(routine)) {
    this->GotValue.Subscribe(nullptr, std::move(valueCallback));
  }

 private:
  engine::Routine GetCoroutineFunction() override { return std::move(_routine); }

  engine::Routine _routine;
};

/// The running instructions of one component, in the order they were started or resumed.
class QKCoroutineYielder : public engine::Tracked {
 public:
  /// With a `T`, a callback for the result may follow the routine.
  template <class T = void, class... Callback>
  std::shared_ptr<BriskCoroutine<T>> StartCoroutine(engine::Routine routine, Callback... valueCallback) {
    const auto coroutine = std::make_shared<BriskCoroutine<T>>(std::move(routine), std::move(valueCallback)...);
    coroutine->StateChanged.Subscribe(this, &QKCoroutineYielder::OnStateChanged);
    coroutine->Start();
    return coroutine;
  }

  /// Steps each once, those started meanwhile included.
  void ProcessCoroutines();

 private:
  void OnStateChanged(QKYieldInstruction<>& instruction, YieldStateType newState);

  /// One that leaves becomes null until the walk is over.
  std::vector<SharedInstruction> _running;
  int _pass = 0;
};

}  // namespace tools
