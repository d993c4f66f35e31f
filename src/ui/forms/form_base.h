#pragma once

#include <string>
#include <vector>

#include "tools/prelude.h"

namespace engine {
class Animator;
class Raycaster;
}  // namespace engine

namespace game {

/// Receives the "trigger" event of an animation clip.
class mAnimEventTrigger : public Component {
 public:
  static void Describe(Schema<mAnimEventTrigger>& schema);

  virtual void trigger() {}
};

/// Base of every screen and popup. A form is a copy of the template "UI/<name>" under a layer of the canvas, made when
/// it opens and destroyed once it has closed. The component is enabled exactly while the form is open, so a subclass
/// hears of both in `OnEnable` and `OnDisable`.
class FormBase : public mAnimEventTrigger {
 public:
  static void Describe(Schema<FormBase>& schema);

  /// Opens it over the other forms, or again where it is. Empty without the layer, the template or a `FormBase`.
  static Ref<FormBase> ShowForm(const std::string& name);
  static void CloseForm(const std::string& name);
  /// The object of the form of that name, open or closing.
  static Ref<Object> FindForm(const std::string& name);
  /// The names of the forms that are open, bottom first.
  static std::vector<std::string> OpenForms();

  /// Pages lie on a layer of their own, one at a time; an empty name only closes the current one.
  static Ref<FormBase> ShowPage(const std::string& name);

  /// The canvas's direct child of that name.
  static Ref<Object> GetLayer(std::string_view name);
  static Ref<FormBase> ShowUI(const std::string& name, const std::string& path, Ref<Object> parent);
  static void CloseUI(const std::string& name, Ref<Object> parent);

  void OnOpenUI();
  /// Starts closing; the object lives on at least until the end of the frame.
  void OnCloseUI();
  void OnBtnClose() { OnCloseUI(); }
  /// Templates may bind it; buttons make their own sound.
  void PlayBtnSound() {}

 protected:
  /// Goes up each time a closed form is opened again.
  int Opening() const { return _opening; }

 private:
  /// The root's animator, if it plays the opening and closing through a parameter "show".
  Ref<engine::Animator> ShowAnimator() const;

  static inline Ref<FormBase> _curPage;

  Ref<engine::Raycaster> _gr;
  engine::RoutineHandle _pendingDestruction;
  int _opening = 0;
};

}  // namespace game
