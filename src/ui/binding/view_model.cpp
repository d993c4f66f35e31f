/*
 * Keeps named values in scopes that follow the object tree, and runs the bindings that read them
 * after a change. Setting a value stores it and marks the datum and its calls dirty; the calls run
 * later, when the scope's `OnFrame` updates its data. A `DataLink` ties a call to the nearest
 * datum of a name up the `parent()` chain. When a scope gains a datum that shadows one above,
 * `Reset` makes the calls of the shadowed one look the name up again.
 */
#include "ui/binding/view_model.h"

#include "engine/scene/scenes.h"
#include "engine/store/key_value_store.h"
#include "ui/binding/view.h"

namespace game::TessaMVVM {

void ViewData::SetValue(BoundValue newValue, bool dirtyCheck) {
  if (dirtyCheck) {
    // A double is not compared by value, so it counts as a change unless `IsSameReference` holds.
    const bool comparable = !value.IsNothing() && !newValue.Is<double>();
    if (newValue.IsSameReference(value) || (comparable && newValue.EqualsByValue(value) == true)) return;
  }
  value = std::move(newValue);
  if (_keepStorage) engine::Prefs().SetString(name, value.ToText());
  SetDirty();
}

void ViewData::KeepStorage(const BoundValue& defaultValue) {
  // Set before `SetValue`, so that the starting value is written to the store too. A stored empty
  // text counts as nothing stored and gives the default.
  _keepStorage = true;
  const std::string stored = engine::Prefs().GetString(name);
  SetValue(stored.empty() ? defaultValue : BoundValue(stored).ConvertedLike(defaultValue));
}

void ViewData::SetDirty() {
  _dirty = true;
  std::erase(_calls, nullptr);
  for (const Ref<BindingCallBase>& call : _calls) call->SetDirty();
}

bool ViewData::Update() {
  // The flag is cleared before the calls run, so a call that sets this value again leaves it dirty
  // for another update.
  if (!std::exchange(_dirty, false)) return false;
  // Runs over a copy, since a call may attach or detach calls on this datum.
  for (const Ref<BindingCallBase>& call : std::vector(_calls)) {
    try {
      if (call) call->Update();
    } catch (const std::exception& error) {
      engine::LogError("a binding of '{}' failed: {}", name, error.what());
    }
  }
  return true;
}

void ViewData::AttachCall(BindingCallBase& call) {
  if (std::count(_calls.begin(), _calls.end(), &call) > 0)
    return engine::LogError("ViewData try to attach the same call!");
  // Makes the next `Update` run the new call even though the value itself has not changed.
  if (!value.IsNothing()) _dirty = true;
  _calls.emplace_back(call);
}

void ViewData::DetachCall(const BindingCallBase& call) {
  if (std::erase(_calls, &call) == 0) engine::LogError("ViewData try to detach call that don't exist!");
}

void ViewData::Reset() {
  // Rebinding detaches calls from `_calls`, hence the copy.
  for (const Ref<BindingCallBase>& call : std::vector(_calls.rbegin(), _calls.rend())) {
    if (call) call->Reset(*this);
  }
}

void ViewData::Clear() {
  for (const Ref<BindingCallBase>& call : std::exchange(_calls, {})) {
    if (call) call->ClearViewData(*this);
  }
}

ViewModel& ViewModel::global() {
  if (!_global) {
    _global = Object::Create("GlobalViewModel").AddComponent<ViewModel>();
    engine::Scenes::SceneLoaded.Subscribe(_global.Get(), &ViewModel::AttachViewsInAllScenes);
    _global->AttachViewsInAllScenes();
  }
  return *_global;
}

void ViewModel::AttachViewsInAllScenes() {
  for (const Ref<Object>& root : engine::Scenes::Roots()) {
    if (!root->GetComponent<ViewModel>()) FindAndAttachViews(*root);
  }
}

void ViewModel::SetGlobal(const std::string& name, BoundValue value, bool dirtyCheck) {
  global().Set(name, std::move(value), dirtyCheck);
}

void ViewModel::Set(const std::string& name, BoundValue value, bool dirtyCheck) {
  GetViewData(name).SetValue(std::move(value), dirtyCheck);
}

ViewData* ViewModel::FindOwn(const std::string& name) const {
  const auto found = std::ranges::find_if(_data, [&](const auto& data) { return data->name == name; });
  return found == _data.end() ? nullptr : found->get();
}

ViewData& ViewModel::GetViewData(const std::string& name) {
  if (ViewData* own = FindOwn(name)) return *own;
  // The new datum is in `_data` before `Reset` runs, because the calls find it there. Growing
  // `_data` does not move it, so the reference stays good.
  ViewData& made = *_data.emplace_back(std::make_unique<ViewData>(name));
  for (Ref<ViewModel> above = parent(); above; above = above->parent()) {
    if (ViewData* shadowed = above->FindOwn(name)) {
      shadowed->Reset();
      break;
    }
  }
  return made;
}

ViewData& ViewModel::GetViewDataInParent(const std::string& name) {
  // If no scope has the name, the recursion ends at the scope without a parent, which makes an
  // empty datum.
  return FindOwn(name) || !parent() ? GetViewData(name) : parent()->GetViewDataInParent(name);
}

Ref<ViewModel> ViewModel::parent() {
  const Ref<Object> above = GetObject().Parent();
  if (_parent || _global == this || !above) return _parent;
  const Ref<ViewModel> nearest = above->GetComponentInParent<ViewModel>();
  return _parent = nearest ? nearest : global();
}

void ViewModel::DetachAllView() {
  for (const auto& data : _data) data->Clear();
}

void ViewModel::FindAndAttachViews(Object& object) {
  if (const Ref<View> view = object.GetComponent<View>()) {
    view->AttachViewModel(this);
  } else if (View::HasTemplateText(object)) {
    object.AddComponent<View>();
  }
  for (const Ref<Object>& child : object.Children()) {
    // A child with its own model is skipped with all that lies under it.
    if (!child->GetComponent<ViewModel>()) FindAndAttachViews(*child);
  }
}

void ViewModel::OnFrame() {
  // By index: a call may add data.
  for (size_t i = 0; i < _data.size(); ++i) _data[i]->Update();
}

void ViewModel::OnParentChanged(engine::Keep) {
  DetachAllView();
  for (const Ref<ViewBase>& view : GetObject().GetComponentsInChildren<ViewBase>(engine::Search::IncludeInactive)) {
    if (view->IsAttached()) view->Reattach();
  }
  FindAndAttachViews(GetObject());
}

void DataLink::Bind(BindingCallBase& call, ViewModel& from, const std::string& name) {
  // Leaves the old datum first, so a call is tied to one datum per link, and marks the call dirty.
  Unbind(call);
  model = from;
  data = from.GetViewDataInParent(name);
  data->AttachCall(call);
}

void DataLink::Unbind(BindingCallBase& call) {
  if (data) std::exchange(data, nullptr)->DetachCall(call);
  call.SetDirty();
}

void DataLink::Rebind(BindingCallBase& call, const ViewData& viewData) {
  if (data == &viewData && model && &model->GetViewDataInParent(viewData.name) != &viewData) {
    Bind(call, *model, viewData.name);
  }
}

void DataLink::Forget(BindingCallBase& call, const ViewData& viewData) {
  if (data != &viewData) return;
  // `Clear` has already emptied the datum's list, so calling `DetachCall` here would log an error.
  data = nullptr;
  call.SetDirty();
}

}  // namespace game::TessaMVVM
