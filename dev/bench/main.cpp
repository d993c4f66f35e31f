// Measures the game against its speed goals (see the README). Times are milliseconds of the wall clock.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "battle/board/slot_containers.h"
#include "battle/board/turret_instance.h"
#include "bench/busiest_battle.h"
#include "core/progress/merge_progress.h"
#include "engine/assets/documents.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/store/key_value_store.h"
#include "engine/window/display.h"
#include "ui/forms/form_base.h"

namespace {

using bench::BusiestBattle;

template <class Action>
double Milliseconds(Action action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> times, double share) {
  std::ranges::sort(times);
  return times.at(static_cast<size_t>(share * static_cast<double>(times.size() - 1)));
}

double DrawnFrame(BusiestBattle& battle) {
  return Milliseconds([&] {
    battle.Step();
    battle.Game().Screen().Draw();
  });
}

/// Draws a second of frames, so that the shaders and pictures in use are loaded, and gives their median.
double Settle(BusiestBattle& battle) {
  std::vector<double> times;
  for (int frame = 0; frame < drive::Driver::kFramesPerSecond; ++frame) times.push_back(DrawnFrame(battle));
  return Percentile(times, 0.5);
}

/// How much longer than usual the frame takes in which `action` happens.
template <class Action>
double AddedBy(BusiestBattle& battle, Action action) {
  const double usual = Settle(battle);
  return Milliseconds(action) + DrawnFrame(battle) - usual;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// A whole process of the driver: it starts, draws its first frame and quits.
void FirstFrame(benchmark::State& state) {
  const std::string driver = std::filesystem::read_symlink("/proc/self/exe").replace_filename("rampart-drive");
  for ([[maybe_unused]] auto run : state) {
    const support::TempFolder folder;
    const std::string command = fmt::format(
        "printf 'wait 0.02\\nshot /dev/null\\n' | '{}' --data-dir '{}' >/dev/null 2>&1", driver, folder.Path());
    if (std::system(command.c_str()) != 0) state.SkipWithError("the driver failed");
  }
}

void Simulation(benchmark::State& state) {
  BusiestBattle battle;
  for ([[maybe_unused]] auto frame : state) battle.Step();
}

void DrawnFrames(benchmark::State& state) {
  BusiestBattle battle;
  Settle(battle);
  std::vector<double> times;
  for ([[maybe_unused]] auto frame : state) times.push_back(DrawnFrame(battle));
  state.counters = {{"median", Percentile(times, 0.5)},
                    {"p99", Percentile(times, 0.99)},
                    {"triangles", battle.Game().Screen().TriangleCount()},
                    {"peak_MB", PeakMegabytes()}};
}

void Merging(benchmark::State& state) {
  BusiestBattle battle;
  const auto slots = game::MergeTurretContainerManager::instance()->Buttons();
  std::vector<double> added;
  for ([[maybe_unused]] auto merge : state) {
    // Another robot each time, as its meshes are loaded when it is first seen.
    for (const int slot : {0, 1}) slots[slot]->Fill(1 + 4 * static_cast<int>(added.size()));
    added.push_back(AddedBy(battle, [&] {
      slots[0]->_instance->TryMergeIntoOther(*slots[1]->_instance);
      slots[0]->Fill(1);
    }));
  }
  state.counters = {{"added_median", Percentile(added, 0.5)}, {"added_worst", Percentile(added, 1)}};
}

void Saving(benchmark::State& state) {
  BusiestBattle battle;
  std::vector<double> added;
  for ([[maybe_unused]] auto save : state) {
    game::MergeProgress::Instance().ChangeGems(1);
    added.push_back(AddedBy(battle, game::MergeProgress::Save));
  }
  state.counters = {{"added_median", Percentile(added, 0.5)}, {"added_worst", Percentile(added, 1)}};
}

/// Opens every screen for the first time, which is when it costs most.
void OpeningScreens(benchmark::State& state) {
  BusiestBattle battle;
  std::vector<double> added;
  std::string slowest;
  for ([[maybe_unused]] auto once : state) {
    for (const std::string& name : engine::ListDocuments("templates/UI")) {
      if (name.find('/') != std::string::npos) continue;
      const double time = AddedBy(battle, [&] { battle.Game().OpenForm(name); });
      if (added.empty() || time > Percentile(added, 1)) slowest = name;
      added.push_back(time);
      if (const auto form = game::FormBase::FindForm(name)) form->Destroy();
    }
  }
  state.SetLabel("slowest: " + slowest);
  state.counters = {
      {"added_median", Percentile(added, 0.5)}, {"added_worst", Percentile(added, 1)}, {"peak_MB", PeakMegabytes()}};
}

/// A folder of the benchmark's own for a save, which goes away with everything in it.
class SaveFolder {
 public:
  SaveFolder() : _path((std::filesystem::temp_directory_path() / "rampart-bench-XXXXXX").string()) {
    if (!mkdtemp(_path.data())) throw engine::Error("cannot make {}", _path);
  }
  ~SaveFolder() { std::filesystem::remove_all(_path); }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

/// Opens a save as a start does: many small keys, a veteran's two dozen with a progress of 6 KB, or a few values with
/// one text as large as the game keeps. Every value is checked as it is read.
void OpeningTheSave(benchmark::State& state) {
  const SaveFolder folder;
  {
    engine::KeyValueStore store;
    store.Open(folder.Path());
    for (int key = 0; key < state.range(0); ++key) store.SetInt(fmt::format("k{}", key), key);
    if (state.range(1) > 0) store.SetString("large", std::string(state.range(1), 't'));
    store.Save();
  }
  for ([[maybe_unused]] auto start : state) {
    engine::KeyValueStore store;
    store.Open(folder.Path());
  }
}

/// A start that repairs a veteran's save: two dozen keys with a progress of 6 KB and the four grants, one page of the
/// table overwritten, beside the last good copy. It reads both, decides, and puts a new file in place of the old one.
void RepairingTheSave(benchmark::State& state) {
  const SaveFolder folder;
  const std::string save = folder.Path() + "/prefs.db";
  {
    engine::KeyValueStore store;
    store.Open(folder.Path());
    for (int key = 0; key < 20; ++key) store.SetInt(fmt::format("k{}", key), key);
    for (const char* grant : {"SpinPrize", "OfflineEarnings", "WaitingGifts", "OfferedLootBoxes"}) {
      store.SetString(grant, R"({"owed": [1, 2, 3]})");
    }
    store.SetString("PlayerProgress3", std::string(6'000, 'p'));
    store.Save();
    store.KeepLastGood();
  }
  std::string damaged = engine::ReadFile(save).value();
  constexpr size_t kPage = 4096;
  std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(damaged.size() - kPage), kPage, '\xa5');
  for ([[maybe_unused]] auto start : state) {
    state.PauseTiming();
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) std::filesystem::remove(entry);
    }
    engine::WriteFile(save, damaged);
    state.ResumeTiming();
    engine::KeyValueStore store;
    store.Open(folder.Path());
  }
}

/// A save point on a progress of that many bytes beside 20 small keys and the four grants a veteran may owe: with
/// the progress changed, or with nothing changed, which still looks whether anything else changed the file.
void SavingTheSave(benchmark::State& state) {
  const SaveFolder folder;
  engine::KeyValueStore store;
  store.Open(folder.Path());
  std::string progress(state.range(0), 'p');
  for (int key = 0; key < 20; ++key) store.SetInt(fmt::format("k{}", key), key);
  for (const char* grant : {"SpinPrize", "OfflineEarnings", "WaitingGifts", "OfferedLootBoxes"}) {
    store.SetString(grant, R"({"owed": [1, 2, 3]})");
  }
  store.SetString("PlayerProgress3", progress);
  store.Save();
  const bool changes = state.range(1) != 0;
  for ([[maybe_unused]] auto save : state) {
    if (changes) {
      progress[state.iterations() % progress.size()] ^= 1;
      store.SetString("PlayerProgress3", progress);
    }
    store.Save();
  }
  state.SetLabel(changes ? "progress changed" : "nothing changed");
}

BENCHMARK(FirstFrame)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Simulation)->Iterations(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnFrames)->Iterations(900)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Merging)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Saving)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpeningScreens)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SavingTheSave)
    ->Args({16'000, 1})
    ->Args({16'000, 0})
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RepairingTheSave)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpeningTheSave)
    ->Args({50'000, 0})
    ->Args({24, 6'000})
    ->Args({8, 16'000})
    ->Args({8, 800'000})
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
