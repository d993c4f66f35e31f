/*
 * Repeats an object once per element of a bound list: the object itself is hidden and serves as
 * the pattern, and an update adjusts the number of copies, then writes element and index into each
 * copy's own view model.
 */
#include "ui/binding/view_for.h"

#include "engine/assets/templates.h"

namespace game::TessaMVVM {

bool VForBindingCall::AttachViewModel(ViewModel& model) {
  viewFor.GetObject().SetActive(false);
  _link.Bind(*this, model, viewFor.arrayData);
  return true;
}

void VForBindingCall::Update() {
  if (!std::exchange(_dirty, false)) return;
  const BoundValue value = _link.Value();
  // A value that is no list counts as an empty one, which removes the copies.
  const BoundValue::List elements =
      value.Is<BoundValue::ListHandle>() ? **value.If<BoundValue::ListHandle>() : BoundValue::List();

  // Comes first, because the steps below count the copies and use them without a null check.
  std::erase(_viewForList, nullptr);
  for (; _viewForList.size() > elements.size(); _viewForList.pop_back()) _viewForList.back()->GetObject().Destroy();
  while (_viewForList.size() < elements.size()) AddCopy();

  for (size_t i = 0; i < elements.size(); ++i) {
    ViewData& item = _viewForList[i]->GetViewData(viewFor.item);
    _viewForList[i]->Set(viewFor.index, static_cast<int>(i));
    // The dirty check converts, which fails between, say, a number and a dictionary.
    item.SetValue(elements[i], item.Value().KindName() == elements[i].KindName());
  }
}

void VForBindingCall::AddCopy() {
  const Object& source = viewFor.GetObject();
  ViewFor& leftOver = engine::Instantiate(viewFor, source.Parent());
  // Keeps OnCreate from attaching the copied ViewFor, which would otherwise bind the list in turn.
  leftOver._isLeftOver = true;
  leftOver.DestroyComponent();

  Object& copy = leftOver.GetObject();
  // With the pattern at 2 and three copies made, the next one goes to 6.
  copy.SetSiblingIndex(source.SiblingIndex() + 1 + static_cast<int>(_viewForList.size()));
  _viewForList.emplace_back(copy.AddComponent<ViewModel>());
  copy.SetActive(true);
}

void ViewFor::Describe(Schema<ViewFor>& schema) {
  schema.Field("arrayData", &ViewFor::arrayData).Field("item", &ViewFor::item).Field("index", &ViewFor::index);
}

void ViewFor::OnCreate() {
  if (!_isLeftOver) ViewBase::OnCreate();
}

}  // namespace game::TessaMVVM
