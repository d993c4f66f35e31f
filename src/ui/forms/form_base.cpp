/*
 * Opens and closes forms and pages, which are template copies found again by their name under a
 * layer. `ShowUI` reuses a living copy or makes one, then `OnOpenUI` enables it, starts its
 * animation and turns on its raycaster. `OnCloseUI` disables the component at once, but the object
 * may live on while it animates out. Opening the same name in that time takes the object back into
 * use.
 */
#include "ui/forms/form_base.h"

#include "engine/animation/animator.h"
#include "engine/assets/templates.h"
#include "engine/canvas/canvas.h"
#include "ui/forms/panel_animation.h"

namespace game {
namespace {

constexpr const char* kFormsLayer = "Forms";
constexpr const char* kPagesLayer = "Pages";
constexpr const char* kTemplateFolder = "UI/";
constexpr const char* kShowParameter = "show";
constexpr float kCloseAnimationSeconds = 1.5f;

/// One that is about to be destroyed cannot be saved, so it counts as gone.
Ref<Object> LivingChild(Ref<Object> parent, const std::string& name) {
  if (!parent) return {};
  for (const Ref<Object>& child : parent->Children()) {
    if (child->Name() == name && !child->IsDoomed()) return child;
  }
  return {};
}

}  // namespace

void mAnimEventTrigger::Describe(Schema<mAnimEventTrigger>& schema) {
  schema.Handler("trigger", &mAnimEventTrigger::trigger);
}

void FormBase::Describe(Schema<FormBase>& schema) {
  schema.Base<mAnimEventTrigger>()
      .Handler("OnBtnClose", &FormBase::OnBtnClose)
      .Handler("OnCloseUI", &FormBase::OnCloseUI)
      .Handler("PlayBtnSound", &FormBase::PlayBtnSound);
}

Ref<FormBase> FormBase::ShowForm(const std::string& name) {
  return ShowUI(name, kTemplateFolder + name, GetLayer(kFormsLayer));
}

void FormBase::CloseForm(const std::string& name) { CloseUI(name, GetLayer(kFormsLayer)); }

Ref<Object> FormBase::FindForm(const std::string& name) { return LivingChild(GetLayer(kFormsLayer), name); }

std::vector<std::string> FormBase::OpenForms() {
  std::vector<std::string> names;
  const Ref<Object> layer = GetLayer(kFormsLayer);
  for (int i = 0; layer && i < layer->ChildCount(); ++i) {
    const Object& child = layer->Child(i);
    const Ref<FormBase> form = child.GetComponent<FormBase>();
    // A closing form is still active but already disabled, so it is left out. A child without a
    // `FormBase` counts as open while it is active.
    if (child.IsActive() && !child.IsDoomed() && (!form || form->IsEnabled())) names.push_back(child.Name());
  }
  return names;
}

Ref<FormBase> FormBase::ShowPage(const std::string& name) {
  // `_curPage` is emptied before the old page closes, so code that runs during the closing does
  // not find it as the current one.
  if (const Ref<FormBase> previous = std::exchange(_curPage, {})) previous->OnCloseUI();
  if (!name.empty()) _curPage = ShowUI(name, kTemplateFolder + name, GetLayer(kPagesLayer));
  return _curPage;
}

Ref<Object> FormBase::GetLayer(std::string_view name) {
  for (const engine::Canvas* canvas : engine::Canvas::Roots()) {
    if (const Ref<Object> layer = canvas->GetObject().Find(name)) return layer;
  }
  return {};
}

Ref<FormBase> FormBase::ShowUI(const std::string& name, const std::string& path, Ref<Object> parent) {
  Ref<Object> root = LivingChild(parent, name);
  if (!root) {
    const Ref<Object> source = parent ? engine::LoadTemplate(path) : nullptr;
    if (!source) return {};
    root = engine::Instantiate(*source, parent);
    // `LivingChild` matches this name; without it the next `ShowUI` would make a second copy.
    root->SetName(name);
    // A form that closed itself as soon as it was enabled stays closed.
    if (root->IsDoomed()) return {};
  }
  const Ref<FormBase> form = root->GetComponent<FormBase>();
  // An object without a `FormBase` stays under the layer, though the caller gets an empty
  // reference.
  if (form) form->OnOpenUI();
  return form;
}

void FormBase::CloseUI(const std::string& name, Ref<Object> parent) {
  const Ref<Object> root = LivingChild(parent, name);
  if (const Ref<FormBase> form = root ? root->GetComponent<FormBase>() : nullptr) form->OnCloseUI();
}

void FormBase::OnOpenUI() {
  // Reopening during the closing animation must cancel the destruction that is still due.
  _pendingDestruction.Stop();
  // Counted before enabling, so `OnEnable` already sees the new number. A fresh copy that is
  // already enabled stays at 0.
  if (!IsEnabled()) ++_opening;
  SetEnabled(true);
  GetObject().SetActive(true);
  // A form may close itself in `OnEnable`; the rest of the opening is then skipped.
  if (!IsEnabled()) return;

  if (const Ref<engine::Animator> animator = ShowAnimator()) animator->SetBool(kShowParameter, true);
  if (const Ref<UIPanelAnimation> panel = GetComponent<UIPanelAnimation>()) panel->FadeIn();
  _gr = GetObject().GetOrAddComponent<engine::Raycaster>();
  _gr->SetEnabled(true);
}

void FormBase::OnCloseUI() {
  // A second call while the form is closing does nothing.
  if (!IsEnabled()) return;
  SetEnabled(false);
  // A form that is still opening has not been through `OnOpenUI`, and has nothing to animate out.
  if (!_gr) return GetObject().Destroy();

  if (const Ref<engine::Animator> animator = ShowAnimator()) {
    animator->SetBool(kShowParameter, false);
    // Real time lets the form go away even while game time is stopped.
    _pendingDestruction = CallAfter(
        kCloseAnimationSeconds, [this] { GetObject().Destroy(); }, engine::Clock::Real);
  } else if (const Ref<UIPanelAnimation> panel = GetComponent<UIPanelAnimation>()) {
    panel->FadeOut();
  } else {
    GetObject().Destroy();
  }
  // Keeps the form from taking clicks while it animates out. After `Destroy` the object still
  // exists for the rest of the frame.
  _gr->SetEnabled(false);
}

Ref<engine::Animator> FormBase::ShowAnimator() const {
  const Ref<engine::Animator> animator = GetComponent<engine::Animator>();
  const auto isShow = [](const engine::AnimatorParameter& parameter) { return parameter.name == kShowParameter; };
  // An animator without the parameter counts as none, so closing falls through to the panel
  // animation or to destroying at once.
  return animator && std::ranges::any_of(animator->Parameters(), isShow) ? animator : nullptr;
}

}  // namespace game
