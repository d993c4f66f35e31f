/*
 * Steps routines one move at a time and lets them wait on one another. MoveNext first steps the
 * instruction that a routine has yielded and, once that is over, the routine itself; what it
 * yields lands in _current through the shared stepping pointer. State changes go through SetState,
 * whose event tells QKCoroutineYielder what to add to its list or take out.
 */
#include "tools/routines/yield_instruction.h"

#include <algorithm>

#include "engine/routines/promise.h"
#include "engine/routines/scheduler.h"
#include "tools/logging/logger.h"

namespace tools {
namespace {

using Instruction = QKYieldInstruction<>;
using enum YieldStateType;

/// The instruction whose routine is running right now.
Instruction* stepping = nullptr;

// Puts the outer instruction back even when a step throws, as a routine may step another
// instruction from within its own body.
class SteppingScope {
 public:
  explicit SteppingScope(Instruction* instruction) : _outer(std::exchange(stepping, instruction)) {}
  ~SteppingScope() { stepping = _outer; }

 private:
  Instruction* _outer;
};

}  // namespace

engine::Wait YieldValue(std::any value) {
  if (!stepping) throw engine::Error("only the routine of a yield instruction can yield a value");
  stepping->_current = std::move(value);
  return engine::NextFrame();
}

void Instruction::Start() {
  if (_state == NotRunning) SetState(Running);
}

void Instruction::Pause() {
  if (_state == Running) SetState(Paused);
}

void Instruction::Resume() {
  if (_state == Paused) SetState(Running);
}

void Instruction::Stop() {
  if (_state == Running || _state == Paused) SetState(Stopped);
}

// A final state cannot be left. The nested instruction changes before this one's listeners are
// told.
void Instruction::SetState(YieldStateType state) {
  if (state == _state || IsOver()) return;
  const SharedInstruction keepAlive = weak_from_this().lock();  // its yielder may hold the only other handle
  _state = state;
  if (Instruction* nested = Nested()) nested->SetState(state);
  StateChanged.Raise(*this, state);
}

bool Instruction::MoveNext() {
  if (IsOver() || _state == Paused) return _state == Paused;
  try {
    if (Advance()) return !IsOver();
  } catch (const std::exception&) {
    Exception = std::current_exception();
  }
  if (IsOver()) return false;  // it stopped itself

  if (Exception) {
    // Qualified, because the event member of the same name hides the enumerator.
    SetState(YieldStateType::CaughtException);
    CallCaughtException();
  } else {
    SetState(Finished);
    CallCompleted();
    OnFinished();
  }
  return false;
}

bool Instruction::Advance() {
  // A nested WaitForFrameCount(2) that was yielded in step 1 waits through steps 2 and 3 and ends
  // in step 4, in which this routine goes on.
  if (Instruction* nested = Nested()) {
    // The nested one's listeners may have paused or stopped this one.
    if (nested->MoveNext() || _state == Paused || IsOver()) return true;
  }
  if (!_coroutine) _coroutine = engine::Scheduler::Hold(GetCoroutineFunction());

  const SteppingScope scope(this);
  // Emptied so that a finished nested instruction does not linger, and put back at the end for
  // OnFinished: after yields of 3 and 7, the third step ends the routine and 7 is the result.
  std::any last = std::exchange(_current, {});
  if (engine::Scheduler::StepHeld(*_coroutine)) return true;
  _current = std::move(last);
  return false;
}

engine::Routine Instruction::StepEachFrame() {
  const SharedInstruction keepAlive = weak_from_this().lock();
  while (MoveNext()) co_await engine::NextFrame();
}

Instruction* Instruction::Nested() const {
  // The cast needs the exact type, which is why Yield turns handles of derived instructions into
  // SharedInstruction.
  const auto* nested = std::any_cast<SharedInstruction>(&_current);
  return nested ? nested->get() : nullptr;
}

void Instruction::RethrowException(const std::string& valueType) const {
  if (!Exception) return;
  BriskLog::Log("QKYieldInstruction<{0}>: Tried accessing value with exception:\n\r{1}", LogLevelType::Exception,
                valueType, engine::ErrorMessage(Exception));
  std::rethrow_exception(Exception);
}

void QKCoroutineYielder::ProcessCoroutines() {
  ++_pass;
  // By index and with a handle of its own, since a step may start others and so reallocate the
  // list.
  for (size_t i = 0; i < _running.size(); ++i) {
    const SharedInstruction instruction = _running[i];
    // One that is paused and resumed during the walk comes round again.
    if (instruction && std::exchange(instruction->_lastPass, _pass) != _pass) instruction->MoveNext();
  }
  std::erase(_running, nullptr);
}

void QKCoroutineYielder::OnStateChanged(Instruction& instruction, YieldStateType newState) {
  if (newState == NotRunning) throw std::out_of_range("newState");
  if (newState == Running) return _running.push_back(instruction.shared_from_this());
  std::ranges::replace(_running, instruction.shared_from_this(), nullptr);
}

}  // namespace tools
