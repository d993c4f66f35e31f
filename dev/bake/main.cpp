#include <fmt/core.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include "bake/steps.h"
#include "engine/base/files.h"

// The baker and the check that it runs hold what they read until they end; the sanitizers need not list it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

/// The parent of a process, from the fourth field of its status, after its name in parentheses; 0 when it is gone.
pid_t ParentOf(pid_t process) {
  std::string status;
  std::getline(std::ifstream(fmt::format("/proc/{}/stat", process)), status);
  const size_t named = status.rfind(')');
  if (named == std::string::npos || status.size() < named + 4) return 0;
  return static_cast<pid_t>(std::atol(status.c_str() + status.find(' ', named + 2) + 1));
}

/// Ninja starts each step through a shell, in a process group of its own, so that a signal to the build's group would
/// leave the step running after the build is gone. The step joins the group of the build that started the shell
/// instead, ends when the shell does, and ends too once the build that started the shell is gone, as when Ninja alone
/// is killed, which leaves its shells running.
void StayWithTheBuild() {
  const pid_t shell = getppid();
  if (shell <= 1 || getpgid(shell) != shell || getpgrp() != shell) return;
  const pid_t build = ParentOf(shell);
  const pid_t group = build > 1 ? getpgid(build) : -1;
  if (group <= 0 || setpgid(0, group) != 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const auto buildGone = [shell, build] { return getppid() != shell || ParentOf(shell) != build; };
  if (buildGone()) raise(SIGKILL);  // the build or the shell ended on the way
  std::thread([buildGone] {
    while (!buildGone()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    raise(SIGKILL);
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  StayWithTheBuild();
  // The check that the last step runs has no such default of its own.
  const char* sanitizing = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS", fmt::format("{}{}detect_leaks=0", sanitizing ? sanitizing : "", sanitizing ? ":" : "").c_str(),
         1);
  const std::map<std::string, void (*)(const bake::Folders&)> steps = {
      {"files", bake::BakeFiles}, {"models", bake::BakeModels},     {"sounds", bake::BakeSounds},
      {"fonts", bake::BakeFonts}, {"pictures", bake::BakePictures}, {"templates", bake::BakeTemplates},
      {"compare", nullptr},
  };
  const bool mending = argc == 4 && argv[1] == std::string_view("mend");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string checker;
  if (arguments.size() > 2 && arguments[arguments.size() - 2] == "--check") {
    checker = arguments.back();
    arguments.resize(arguments.size() - 2);
  }
  // The folder of the marks may follow the work folder; only the last step checks.
  const bool usable = !arguments.empty() && (steps.contains(arguments[0]) || arguments[0] == "record") &&
                      (arguments.size() == 4 || arguments.size() == 5) && (arguments[0] == "record") != checker.empty();
  if (!mending && !usable) {
    fmt::print(stderr,
               "usage: rampart-bake STEP CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER [MARKS-FOLDER]\n"
               "       rampart-bake record CONTENT-FOLDER OUTPUT-FOLDER WORK-FOLDER [MARKS-FOLDER] --check CHECKER\n"
               "       rampart-bake mend BUILT-CONTENT INSTALLED-CONTENT\n");
    return 2;
  }
  try {
    if (mending) return bake::MendInstall(argv[2], argv[3]), 0;
    const std::string& step = arguments[0];
    const bake::Folders folders{arguments[1], arguments[2], arguments[3], arguments.size() == 5 ? arguments[4] : ""};
    engine::SetContentRoot(folders.output);
    if (step == "record") {
      bake::RecordContent(folders, checker);
    } else if (step == "compare") {
      bake::CompareOutput(folders);
    } else {
      bake::RunRecordedStep(step, steps.at(step), folders);
    }
  } catch (const std::exception& error) {
    // A step whose check failed has been told why already.
    if (*error.what() != '\0') fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
