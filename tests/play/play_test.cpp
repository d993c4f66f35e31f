/*
 * Runs the real game on a temporary folder and gives tests the means to prepare, drive, end and
 * observe it. Seeding writes straight into the store in that folder, so it belongs before Start,
 * which hands the options to a new driver. Kill records the wall clock in those options before it
 * drops the driver, and that is how a later Start carries on from the same moment.
 */
#include "tests/play/play_test.h"

#include "engine/base/files.h"
#include "engine/store/key_value_store.h"

namespace play {
namespace {

using engine::Value;

constexpr const char* kProgressKey = "PlayerProgress3";
constexpr double kLoadingSeconds = 8.2;

}  // namespace

PlayTest::PlayTest() : options{.game = {.dataFolder = folder.Path()}, .seed = 1} {}

void PlayTest::ForgetSave() {
  for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
    // The prefix also catches files that sit beside the store, such as prefs.db-journal or
    // prefs.db.damaged-1.
    if (file.path().filename().string().starts_with("prefs.db")) std::filesystem::remove(file);
  }
}

void PlayTest::SeedProgress(const std::string& json) {
  engine::KeyValueStore store;
  store.Open(folder.Path());
  Value progress = engine::ParseJson(store.GetString(kProgressKey, "{}")).value();
  const Value members = engine::ParseJson(json).value();
  // Merges top-level members only: a seeded InventoryData replaces the saved one whole instead of
  // adding slots to it.
  for (const auto& [key, value] : members.AsMap()) progress.Set(key, value);
  store.SetString(kProgressKey, engine::ToJson(progress));
  store.Save();
}

void PlayTest::SeedPref(const std::string& key, const Value& value) {
  engine::KeyValueStore store;
  store.Open(folder.Path());
  // Whole numbers are stored as integers; any other value is stored as its text.
  value.IsInteger() ? store.SetInt(key, value.AsInt()) : store.SetString(key, value.ToText());
  store.Save();
}

void PlayTest::OverrideSettings(const Value::Map& settings) {
  options.game.settingsFile = folder / "settings.json";
  engine::WriteFile(options.game.settingsFile, engine::ToJson(settings));
}

void PlayTest::Start() {
  game = std::make_unique<drive::Driver>(options);
  game->Step();
}

void PlayTest::StartPlaying() {
  SeedProgress(R"({"hasWatchedCartoon": 1, "_guideStat": 3, "beginnerGuideDic": {"7": 1, "8": 1}})");
  Start();
  WaitForLoading();
}

void PlayTest::WaitForLoading() { game->Wait(kLoadingSeconds); }

void PlayTest::Quit() {
  game->Quit();
  Kill();
}

void PlayTest::Kill() {
  // Must be read while the game still exists, since its clock has moved on from the one it was
  // started with.
  options.now = engine::Time::LocalNow();
  game.reset();
  _calls.clear();
}

void PlayTest::Restart(double secondsAway) {
  Quit();
  // Has to follow Quit, which overwrites options.now.
  options.now = options.now.AddSeconds(secondsAway);
  Start();
  WaitForLoading();
}

bool PlayTest::WaitUntil(const std::function<bool()>& condition, double seconds) {
  for (int frame = 0; frame < seconds * drive::Driver::kFramesPerSecond; ++frame) {
    if (condition()) return true;
    game->Step();
  }
  // Looks once more after the last frame, so even a limit of 0 seconds checks the condition once.
  return condition();
}

bool PlayTest::IsOpen(const std::string& form) { return std::ranges::count(drive::Forms(), form) > 0; }

bool PlayTest::Shows(const std::string& text) {
  return std::ranges::any_of(drive::Texts(), [&](const auto& shown) { return shown.text.find(text) != text.npos; });
}

std::vector<Value> PlayTest::CallsTo(const std::string& service, const std::string& call) {
  // Taking empties the recorder, so the calls are gathered here; otherwise asking about one
  // service would lose the calls to the others.
  std::ranges::copy(sdk::Desktop().calls.Take(), std::back_inserter(_calls));
  std::vector<Value> found;
  for (const sdk::Call& each : _calls) {
    if (each.service == service && each.call == call) found.emplace_back(each.args);
  }
  return found;
}

std::vector<std::string> PlayTest::Events() {
  std::vector<std::string> names;
  for (const Value& arguments : CallsTo("firebase", "LogEvent")) names.push_back(arguments.AsList()[0].AsString());
  return names;
}

void PlayTest::ForgetCalls() {
  sdk::Desktop().calls.Take();
  _calls.clear();
}

}  // namespace play
