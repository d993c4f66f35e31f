#pragma once

#include "engine/scene/component.h"
#include "tools/routines/yield_instruction.h"

namespace tools {

/// The base component of the tools: it passes the engine's callbacks on to its own hooks, and steps routines that can
/// be paused.
class BriskBehaviour : public engine::Component {
 public:
  template <class T = void>
  std::shared_ptr<BriskCoroutine<T>> StartBriskCoroutine(engine::Routine routine) {
    return _yielder.StartCoroutine<T>(std::move(routine));
  }

 protected:
  virtual void BriskAwake() {}
  virtual void BriskStart() {}
  virtual void BriskUpdate() {}
  virtual void BriskDestroy() {}

 private:
  void OnCreate() override { BriskAwake(); }
  void OnFirstFrame() override { BriskStart(); }
  void OnFrame() override {
    BriskUpdate();
    _yielder.ProcessCoroutines();
  }
  void OnDestroy() override { BriskDestroy(); }

  QKCoroutineYielder _yielder;
};

}  // namespace tools
