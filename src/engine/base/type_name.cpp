/*
 * Cuts readable names out of compiler spellings: class names from type info, enumerator names from
 * the text of `Spelling`.
 */
#include "engine/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> spelled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                            &std::free);
  std::string_view name = spelled ? spelled.get() : type.name();
  if (name.ends_with('*')) name.remove_suffix(1);
  // Looking only before the first '<' keeps a template argument's scope out of it: `a::Box<b::C>`
  // gives `Box<b::C>`.
  const size_t scope = name.substr(0, name.find('<')).rfind("::");
  return std::string(scope == std::string_view::npos ? name : name.substr(scope + 2));
}

std::string_view detail::EnumeratorFromSpelling(std::string_view spelling) {
  spelling.remove_suffix(1);
  // "Value = ns::Enum::name]" leaves "name"; "(ns::Enum)7]" leaves "7", whose digit marks a gap.
  const std::string_view name = spelling.substr(spelling.find_last_of(": )") + 1);
  return name.empty() || (name[0] >= '0' && name[0] <= '9') ? std::string_view() : name;
}

}  // namespace engine
