#include "core/utility/debug_util.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <array>

#include "engine/base/log.h"

namespace game::DebugUtil {

void print(std::string_view text) { engine::LogInfo("{}", text); }

void printStack(std::string_view text) {
  print(text);
  print("-------------------- stack list start ------------------");
  print(StackText());
  print("-------------------- stack list end  ------------------");
}

std::string StackText() {
  constexpr int kDeepest = 64;
  std::array<void*, kDeepest> frames{};
  const int depth = backtrace(frames.data(), kDeepest);
  std::string text;
  for (int frame = 0; frame < depth; ++frame) {
    Dl_info where{};
    if (dladdr(frames[frame], &where) == 0) continue;
    // A running program has no line numbers; addr2line turns this offset into one.
    const auto offset = static_cast<char*>(frames[frame]) - static_cast<char*>(where.dli_fbase);
    text += fmt::format("{}   [{}] <{}> File:{} (line:{:#x})", text.empty() ? "" : "\n", frame,
                        where.dli_sname ? where.dli_sname : "?", where.dli_fname, offset);
  }
  return text;
}

}  // namespace game::DebugUtil
