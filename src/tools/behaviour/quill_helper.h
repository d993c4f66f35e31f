#pragma once

#include "engine/base/event.h"
#include "tools/behaviour/brisk_behaviour.h"

namespace tools {

/// Turns the application's callbacks into events, and hosts the routines of code that has no component of its own.
class QKQuillHelperConcrete : public BriskBehaviour {
 public:
  /// Drops every listener and stops every routine.
  void CleanUp();

  engine::Event<> LevelWasLoaded;
  /// True on going to the background, false on coming back.
  engine::Event<bool> ApplicationPause;
  engine::Event<> ApplicationQuit;
  engine::Event<> OnUpdateFrame;
  engine::Event<> Destroyed;

 private:
  void BriskAwake() override;
  void BriskUpdate() override;
  void BriskDestroy() override { Destroyed.Raise(); }
  void OnPause(bool paused) override { ApplicationPause.Raise(paused); }
  void OnQuit() override { ApplicationQuit.Raise(); }
};

/// The one such component that everybody shares.
namespace QKQuillHelper {

/// Made on first use, on an object that survives scene loads.
QKQuillHelperConcrete& HelperObject();
void SetHelperObject(engine::Ref<QKQuillHelperConcrete> helper);
/// Makes a fresh one.
void SetupQuillHelper();
/// Uses that object instead, which goes with its scene; with none, makes a fresh one.
void Setup(engine::Ref<engine::Object> host);

}  // namespace QKQuillHelper
}  // namespace tools
