#pragma once

#include "ui/binding/binding_call.h"

namespace game::TessaMVVM {

void RegisterBindingComponents();

/// One authored entry of a view.
struct ExpressionCall {
  static void Describe(Schema<ExpressionCall>& schema);
  std::optional<BoundMethod> FindMethod() const { return BoundMethod::GetValidMethodInfo(target, methodName, modes); }

  /// A component of the view's own object, named by its class.
  std::string targetClass;
  /// Found from that, or given by code.
  Ref<Component> target;
  std::string methodName;
  std::vector<ExpressionCallType> modes;
  std::string argument;
};

using BindingCalls = std::vector<std::unique_ptr<DataBindingCall>>;

/// The methods that a view binds.
struct DataBinding {
  static void Describe(Schema<DataBinding>& schema) { schema.Field("calls", &DataBinding::calls); }
  /// Three bits to a kind, the first in the highest.
  static int GetModelsCode(const std::vector<ExpressionCallType>& modes);

  int GetBindingCount() const { return static_cast<int>(calls.size()); }
  void ClearBinding() { calls.clear(); }
  ExpressionCall* FindCall(Ref<Component> target, const std::string& methodName,
                           const std::vector<ExpressionCallType>& modes);
  /// Adds the entry, or gives the one that is there the new argument.
  void AddBinding(const ExpressionCall& entry);
  /// A faulty entry is logged and left out.
  void Rebuild(Object& object, BindingCalls& bindingCalls);

  std::vector<ExpressionCall> calls;
};

/// What a view publishes into its model under the name in `argument`: a component or, with a `methodName`, what that
/// handler gives when the view attaches.
struct DataModel {
  static void Describe(Schema<DataModel>& schema) { schema.Field("calls", &DataModel::calls); }
  /// None, and logged, when it takes parameters.
  static const engine::HandlerInfo* GetGetterMethodInfo(const Component& object, const std::string& name);

  /// Throws when a name is published twice.
  void Rebuild(Object& object, std::map<std::string, std::function<BoundValue()>>& modelTarget);

  std::vector<ExpressionCall> calls;
};

/// Follows the nearest view model at or above its object, or else the global one.
class ViewBase : public Component {
 public:
  /// None means the global model.
  void AttachViewModel(Ref<ViewModel> viewModel);
  void DetachViewModel();
  bool IsAttached() const { return static_cast<bool>(_viewModel); }
  void Reattach();

 protected:
  void OnCreate() override { AttachViewModel(GetComponentInParent<ViewModel>()); }

  Ref<ViewModel> _viewModel;

 private:
  virtual void AttachCalls() = 0;
  virtual void DetachCalls() = 0;
  void OnParentChanged(engine::Keep) override;
  void OnDestroy() override { DetachViewModel(); }
};

/// Binds methods of the components beside it to expressions. A text beside it that holds "{{" binds itself.
class View : public ViewBase {
 public:
  static void Describe(Schema<View>& schema);
  static bool HasTemplateText(const Object& object);

  /// Binds the text beside it to a pattern such as "Level {{level}}".
  void SetTextDataBinding(std::string argument);
  void AddDataBinding(Ref<Component> target, std::string methodName, std::vector<ExpressionCallType> modes,
                      std::string argument);
  DataBindingCall* FindBindingCall(const BoundMethod& method) const;

  DataBinding dataBinding;
  DataModel dataModel;

 private:
  void AttachCalls() override;
  void DetachCalls() override;

  BindingCalls bindingCalls;
  std::map<std::string, std::function<BoundValue()>> modelTarget;
  /// The calls have not been made from the entries yet.
  bool _callsDirty = true;
};

}  // namespace game::TessaMVVM
