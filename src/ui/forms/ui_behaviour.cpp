/*
 * Keeps an interface object's active state and its visible flag in step, and calls the hooks of
 * derived classes.
 */
#include "ui/forms/ui_behaviour.h"

namespace game::vqutil::ui {

bool UIBehaviour::updateLocalization() {
  if (!GetObject().IsActive()) return false;
  OnUpdateLocalization();
  return true;
}

void UIBehaviour::OnFirstFrame() {
  OnStart();
  SetVisible(true);
}

bool UIBehaviour::SetShown(bool shown) {
  if (shown || GetObject().IsActive()) GetObject().SetActive(shown);
  SetVisible(shown);
  return true;
}

void UIBehaviour::SetVisible(bool visible) {
  // The flag is stored before the hook runs, so OnShow already finds the new state in IsVisible,
  // and a repeated call stays silent.
  if (std::exchange(_visible, visible) != visible) OnShow(visible);
}

}  // namespace game::vqutil::ui
