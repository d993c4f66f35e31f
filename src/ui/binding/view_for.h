#pragma once

#include "ui/binding/view.h"

namespace game::TessaMVVM {

class ViewFor;

/// Keeps one copy of a repeater's object for each element of a list.
class VForBindingCall : public BindingCallBase {
 public:
  explicit VForBindingCall(ViewFor& repeater) : viewFor(repeater) {}

  bool AttachViewModel(ViewModel& model) override;
  void DetachViewModel() override { _link.Unbind(*this); }
  void ClearViewData(const ViewData& viewData) override { _link.Forget(*this, viewData); }
  void Reset(const ViewData& viewData) override { _link.Rebind(*this, viewData); }
  void Update() override;

 private:
  void AddCopy();

  ViewFor& viewFor;
  DataLink _link;
  std::vector<Ref<ViewModel>> _viewForList;
};

/// Hides its object, and shows a copy of it after it for each element of the list `arrayData`. Each copy has a view
/// model of its own, with the element and its position.
class ViewFor : public ViewBase {
 public:
  static void Describe(Schema<ViewFor>& schema);

  std::string arrayData;
  std::string item = "item";
  std::string index = "index";

 private:
  friend class VForBindingCall;

  void OnCreate() override;
  void AttachCalls() override { _vForBindingCall.AttachViewModel(*_viewModel); }
  void DetachCalls() override { _vForBindingCall.DetachViewModel(); }

  VForBindingCall _vForBindingCall{*this};
  /// It came along with a copy, and is on its way out.
  bool _isLeftOver = false;
};

}  // namespace game::TessaMVVM
