#pragma once

#include "engine/scene/component.h"

namespace tools {

/// The base component of the tools: it passes the engine's callbacks on to its own hooks.
class BriskBehaviour : public engine::Component {
  // PENDING(QKCoroutineYielder): own a `_yielder`, step it after BriskUpdate, and add the two StartBriskCoroutine forms
 protected:
  virtual void BriskAwake() {}
  virtual void BriskStart() {}
  virtual void BriskUpdate() {}
  virtual void BriskDestroy() {}

 private:
  void OnCreate() override { BriskAwake(); }
  void OnFirstFrame() override { BriskStart(); }
  void OnFrame() override { BriskUpdate(); }
  void OnDestroy() override { BriskDestroy(); }
};

}  // namespace tools
