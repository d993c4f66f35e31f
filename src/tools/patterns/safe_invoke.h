#pragma once

#include <tuple>

#include "engine/base/event.h"
#include "engine/base/type_name.h"

// Calls to a callback or an event that may have nobody behind it.
namespace tools {

/// An error reaches the caller.
namespace BriskTools::Extensions::ActionExtentions {

template <class... Args, class... Given>
void SafeInvoke(const std::function<void(Args...)>& action, Given&&... parameters) {
  if (action) action(std::forward<Given>(parameters)...);
}

template <class... Args, class... Given>
void SafeInvoke(const engine::Event<Args...>& action, Given&&... parameters) {
  action.Raise(std::forward<Given>(parameters)...);
}

}  // namespace BriskTools::Extensions::ActionExtentions

namespace AnimationUtils {
using BriskTools::Extensions::ActionExtentions::SafeInvoke;
}

/// Unless told otherwise, a listener's error is logged and the other listeners still run.
namespace ActionExtensions {

template <class... Args, class... Given>
void SafeInvokeLogic(const engine::Event<Args...>& action, bool useTryCatch, Given&&... actionParameters) {
  useTryCatch ? action.RaiseGuarded(actionParameters...) : action.Raise(actionParameters...);
}

template <class... Args, class... Given>
void SafeInvokeLogic(const std::function<void(Args...)>& action, bool useTryCatch, Given&&... actionParameters) {
  try {
    if (action) action(actionParameters...);
  } catch (const std::exception& error) {
    if (!useTryCatch) throw;
    engine::LogError("SafeInvokeLogic encountered an exception at '{0}.{1}:\n\n{2}",
                     engine::TypeName(action.target_type()), "operator()", error.what());
  }
}

template <class... Args>
std::index_sequence_for<Args...> ParametersOf(const engine::Event<Args...>&);
template <class... Args>
std::index_sequence_for<Args...> ParametersOf(const std::function<void(Args...)>&);

/// Takes the action's parameters, and after them an optional `useTryCatch`.
template <class Action, class... Given>
void SafeInvoke(const Action& action, Given&&... given) {
  const std::tuple<Given&..., bool> all{given..., true};
  const auto call = [&]<size_t... Index>(std::index_sequence<Index...>) {
    SafeInvokeLogic(action, std::get<sizeof...(Index)>(all), std::get<Index>(all)...);
  };
  call(decltype(ParametersOf(action))());
}

}  // namespace ActionExtensions

/// For events that name their sender.
namespace EventHandlerExtensions {

struct EventArgs {};

template <class Handler, class Sender, class Arguments = EventArgs>
void SafeInvoke(const Handler& eventHandler, Sender&& sender, const Arguments& eventArgs = {}) {
  AnimationUtils::SafeInvoke(eventHandler, sender, eventArgs);
}

}  // namespace EventHandlerExtensions
}  // namespace tools
