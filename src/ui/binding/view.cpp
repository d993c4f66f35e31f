/*
 * Ties methods of an object's components to a view model. Entries, authored or added by code, are
 * resolved into binding calls and getters at the first attach that gets through, and these are
 * reused for later models. Attaching lets go of the old model first, then connects the calls, and
 * after that publishes the getters' values into the new model. The flag _callsDirty parts two
 * phases: while it is set, adding a binding only records an entry; later it changes the live calls
 * too.
 */
#include "ui/binding/view.h"

#include "core/utility/debug_util.h"
#include "engine/canvas/text.h"
#include "ui/binding/invokable.h"
#include "ui/binding/view_for.h"

namespace game::TessaMVVM {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // Goes on behind the inserted text, so a replacement may hold the pattern without being replaced
  // again.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

/// Finds the entry's target on the object; false, and logged, when it has none there.
bool ResolveTarget(ExpressionCall& entry, const Object& object) {
  const engine::ClassInfo* type = engine::FindClass(entry.targetClass);
  for (const auto& component : object.Components()) {
    // The first component of the class wins, and a target that is already there is kept. It is
    // stored in the entry, where FindCall can match it later.
    if (!entry.target && type && type->isInstance && type->isInstance(*component)) entry.target = component.get();
  }
  if (!entry.target) {
    engine::LogError("Target method:{0} is null!", entry.methodName);
  } else if (&entry.target->GetObject() != &object) {
    engine::LogError("Target {0}.{1} is invalid!", entry.target->GetObject().Name(), entry.methodName);
  }
  return entry.target && &entry.target->GetObject() == &object;
}

std::optional<BoundMethod> FindMethodOrLog(const ExpressionCall& entry, const Object& object) {
  std::optional<BoundMethod> method = entry.FindMethod();
  if (!method)
    engine::LogError("Method({0}) is invalid, @{1}.{0}=({2})", entry.methodName, object.Name(), entry.argument);
  return method;
}

/// The new call, or null when the argument does not fit.
DataBindingCall* AppendCall(BindingCalls& calls, BoundMethod method, const std::string& argument) {
  auto call = std::make_unique<DataBindingCall>(std::move(method));
  call->SetArgument(argument);
  // Only a valid call enters the list. The pointer stays good as the list grows, since the list
  // holds owners and not the calls themselves.
  return call->isVaild() ? calls.emplace_back(std::move(call)).get() : nullptr;
}

}  // namespace

void RegisterBindingComponents() { engine::Register<ViewModel, View, ViewFor>(); }

void ExpressionCall::Describe(Schema<ExpressionCall>& schema) {
  // Mind the names: in the schema "target" is the class's name, and "component" the reference.
  schema.Field("target", &ExpressionCall::targetClass).Field("component", &ExpressionCall::target);
  schema.Field("methodName", &ExpressionCall::methodName).Field("modes", &ExpressionCall::modes);
  schema.Field("argument", &ExpressionCall::argument);
}

int DataBinding::GetModelsCode(const std::vector<ExpressionCallType>& modes) {
  unsigned code = 0;
  // Kinds with the values 1 and 2 give 1 * 8 + 2 = 10. Being unsigned, a long list drops its
  // highest bits instead of overflowing.
  for (const ExpressionCallType mode : modes) code = code << 3 | static_cast<unsigned>(mode);
  return static_cast<int>(code);
}

ExpressionCall* DataBinding::FindCall(Ref<Component> target, const std::string& methodName,
                                      const std::vector<ExpressionCallType>& modes) {
  const auto found = std::ranges::find_if(calls, [&](const ExpressionCall& entry) {
    return entry.target == target && entry.methodName == methodName &&
           GetModelsCode(entry.modes) == GetModelsCode(modes);
  });
  // Points into the list, so it is good only until an entry is added or the list is cleared.
  return found == calls.end() ? nullptr : &*found;
}

void DataBinding::AddBinding(const ExpressionCall& entry) {
  ExpressionCall* known = FindCall(entry.target, entry.methodName, entry.modes);
  (known ? *known : calls.emplace_back()) = entry;
}

void DataBinding::Rebuild(Object& object, BindingCalls& bindingCalls) {
  for (ExpressionCall& entry : calls) {
    if (!ResolveTarget(entry, object)) continue;
    if (const auto method = FindMethodOrLog(entry, object)) AppendCall(bindingCalls, *method, entry.argument);
  }
}

const engine::HandlerInfo* DataModel::GetGetterMethodInfo(const Component& object, const std::string& name) {
  const engine::HandlerInfo* getter = object.Class().FindHandler(name);
  // An unknown handler gives null without a log.
  if (!getter || getter->arity == 0) return getter;
  engine::LogError("Parameters Length != 0");
  return nullptr;
}

void DataModel::Rebuild(Object& object, std::map<std::string, std::function<BoundValue()>>& modelTarget) {
  for (ExpressionCall& entry : calls) {
    if (!ResolveTarget(entry, object)) continue;
    std::function<BoundValue()> value = [target = entry.target] { return BoundValue::Reference(target); };
    if (!entry.methodName.empty()) {
      if (!GetGetterMethodInfo(*entry.target, entry.methodName)) continue;
      // Only wraps the handler, which runs when the view publishes.
      value = [getter = BaseInvokableGetter::GetRuntimeCall(entry.target, entry.methodName)] {
        return getter->Invoke();
      };
    }
    if (!modelTarget.emplace(entry.argument, value).second)
      throw engine::Error("'{}' is published twice", entry.argument);
  }
}

void ViewBase::AttachViewModel(Ref<ViewModel> viewModel) {
  if (!viewModel) viewModel = ViewModel::global();
  if (viewModel == _viewModel) return;
  DetachViewModel();
  // Has to be set before AttachCalls, which reads it. After an exception it stays set, so the view
  // still counts as attached.
  _viewModel = viewModel;
  try {
    AttachCalls();
  } catch (const std::exception& error) {
    engine::LogError(" Exc {} on {}{}", error.what(), GetObject().Path(), DebugUtil::StackText());
  }
}

void ViewBase::DetachViewModel() {
  _viewModel = nullptr;
  DetachCalls();
}

void ViewBase::Reattach() {
  // Without this, finding the same model again would make AttachViewModel return early. That call
  // may detach a second time, which DetachCalls has to bear.
  DetachViewModel();
  AttachViewModel(GetComponentInParent<ViewModel>());
}

void ViewBase::OnParentChanged(engine::Keep) {
  if (IsAttached()) Reattach();
}

void View::Describe(Schema<View>& schema) {
  schema.Field("dataBinding", &View::dataBinding).Field("dataModel", &View::dataModel);
}

bool View::HasTemplateText(const Object& object) {
  const Ref<engine::Text> text = object.GetComponent<engine::Text>();
  return text && text->GetText().find("{{") != std::string::npos;
}

void View::AttachCalls() {
  // Comes before the rebuild, so that the text's entry is among those made into calls.
  if (HasTemplateText(GetObject())) SetTextDataBinding(GetComponent<engine::Text>()->GetText());
  if (_callsDirty) {
    bindingCalls.clear();
    modelTarget.clear();
    dataBinding.Rebuild(GetObject(), bindingCalls);
    dataModel.Rebuild(GetObject(), modelTarget);
    // Cleared last: if a rebuild throws, the next attach starts again from empty lists.
    _callsDirty = false;
  }
  for (const auto& call : bindingCalls) call->AttachViewModel(*_viewModel);
  // The getters run again at each attach that comes this far.
  for (const auto& [name, value] : modelTarget) _viewModel->Set(name, value());
}

void View::DetachCalls() {
  for (const auto& call : bindingCalls) call->DetachViewModel();
}

void View::SetTextDataBinding(std::string argument) {
  const Ref<engine::Text> text = GetComponent<engine::Text>();
  if (!text) return;
  // The literal parts become quoted texts and the placeholders groups, all joined by "+".
  ReplaceAll(argument, "{{", "\"+(");
  ReplaceAll(argument, "}}", ")+\"");
  argument = '"' + argument + '"';
  // The pattern {{level}} has become ""+(level)+"" by now and loses both empty texts, which leaves
  // (level). Level {{level}} ends as "Level "+(level).
  ReplaceAll(argument, "\"\"+", "");
  ReplaceAll(argument, "+\"\"", "");
  AddDataBinding(text, "set_text", {ExpressionCallType::String}, std::move(argument));
}

void View::AddDataBinding(Ref<Component> target, std::string methodName, std::vector<ExpressionCallType> modes,
                          std::string argument) {
  const ExpressionCall entry{"", target, std::move(methodName), std::move(modes), std::move(argument)};
  dataBinding.AddBinding(entry);
  // While the calls are still to be made, the entry is enough: the next attach turns it into one.
  const auto method = _callsDirty ? std::nullopt : FindMethodOrLog(entry, GetObject());
  if (!method) return;

  DataBindingCall* call = FindBindingCall(*method);
  // A method that is bound already keeps its call and only gets the new argument.
  if (call) call->SetArgument(entry.argument);
  if (!call) call = AppendCall(bindingCalls, *method, entry.argument);
  if (call && _viewModel) call->AttachViewModel(*_viewModel);
}

DataBindingCall* View::FindBindingCall(const BoundMethod& method) const {
  const auto found = std::ranges::find_if(bindingCalls, [&](const auto& call) { return call->method() == method; });
  return found == bindingCalls.end() ? nullptr : found->get();
}

}  // namespace game::TessaMVVM
