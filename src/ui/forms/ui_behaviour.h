#pragma once

#include "core/framework/quill_behaviour_sync.h"

namespace game {
namespace vqutil::ui {

/// Base of an interface object that is shown and hidden, and told once of each change.
class UIBehaviour : public QuillBehaviourSync {
 public:
  bool IsVisible() const { return _visible; }

  bool show() { return SetShown(true); }
  bool hide() { return SetShown(false); }
  /// False, and nothing done, while the object is inactive.
  bool updateLocalization();

 protected:
  virtual bool OnStart() { return true; }
  virtual bool OnShow(bool) { return true; }
  virtual bool OnUpdateLocalization() { return true; }
  void OnFirstFrame() override;

 private:
  bool SetShown(bool shown);
  void SetVisible(bool visible);

  bool _visible = false;
};

}  // namespace vqutil::ui

/// Marks the root of the interface; it only runs its base's queue.
class UIMain : public vqutil::ui::UIBehaviour {
  void OnFirstFrame() override {}
};

}  // namespace game
