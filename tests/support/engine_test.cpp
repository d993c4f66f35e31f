/*
 * Runs the engine for tests frame by frame and turns YAML written in a test into documents the
 * engine can load. Templates and scenes pass through the expander, which also knows the game's
 * content, while animations are parsed and handed over as they are. LogWatch gathers log lines by
 * level during all this, and errors left in it at the end become test failures.
 */
#include "support/engine_test.h"

#include "bake/templates.h"
#include "bake/yaml.h"
#include "engine/assets/content_record.h"
#include "engine/assets/documents.h"
#include "engine/assets/templates.h"
#include "engine/base/files.h"
#include "engine/scene/scenes.h"

namespace support {
namespace {

// Every build compares each baked file with what the bake wrote, so the tests, which start the game hundreds of times,
// take the build's content as whole rather than hash it at each start. The tests of the check run it on copies.
[[maybe_unused]] const bool kBuiltContentIsWhole = (engine::KnowWhole(engine::ContentRoot()), true);

}  // namespace

// The sink is the last member, so it is destroyed first and cannot write to lines that are already
// gone.
LogWatch::LogWatch()
    : _sink([this](engine::LogLevel level, std::string_view line) {
        const std::lock_guard lock(_mutex);
        _lines[level].emplace_back(line);
      }) {}

// The fixture declares its log before the engine, so this runs after the engine is destroyed, and
// errors logged while it shuts down count too.
LogWatch::~LogWatch() {
  for (const std::string& error : TakeErrors()) ADD_FAILURE() << "unexpected error: " << error;
}

std::vector<std::string> LogWatch::TakeErrors() { return Take(engine::LogLevel::Error); }
std::vector<std::string> LogWatch::TakeWarnings() { return Take(engine::LogLevel::Warning); }
std::vector<std::string> LogWatch::TakeInfos() { return Take(engine::LogLevel::Info); }

// Empties the level, so a second call returns just the lines logged since.
std::vector<std::string> LogWatch::Take(engine::LogLevel level) {
  const std::lock_guard lock(_mutex);
  return std::exchange(_lines[level], {});
}

EngineTest::EngineTest() : _expander(std::make_unique<bake::TemplateExpander>(RAMPART_CONTENT_SOURCE)) {}

// Defined here because the header only declares TemplateExpander, and unique_ptr needs the whole
// type to delete it.
EngineTest::~EngineTest() = default;

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
}

// Rounds to the nearest frame, so that a quotient just under a whole number loses no frame: 1.25 s
// is 75 frames, and less than half a frame is none.
void EngineTest::Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

void EngineTest::AddTemplate(const std::string& path, const std::string& yaml) {
  _expander->AddSource(path, bake::ParseYaml(yaml, path));
  const engine::Value& source = _expander->Source(path);
  // A fragment stays a source that others can extend; it is not offered to the engine as a
  // template.
  if (source["fragment"] != true) engine::ProvideDocument("templates/" + path, _expander->Expand(source));
}

// The build list is set anew with all scenes added so far, so the new one is last and earlier
// indices stay valid.
int EngineTest::AddScene(const std::string& name, const std::string& yaml) {
  engine::ProvideDocument("scenes/" + name, _expander->Expand(bake::ParseYaml(yaml, name)));
  _scenes.push_back(name);
  engine::Scenes::SetBuildList(_scenes);
  return engine::Scenes::Count() - 1;
}

void EngineTest::AddAnimations(const std::string& path, const std::string& yaml) {
  engine::ProvideDocument("animations/" + path, bake::ParseYaml(yaml, path));
}

engine::Object& EngineTest::Spawn(const std::string& yaml, engine::Ref<engine::Object> parent) {
  // A fresh name for each call, Spawned1, Spawned2 and so on, keeps one spawn from replacing the
  // template of another.
  const std::string path = fmt::format("Spawned{}", ++_spawned);
  AddTemplate(path, yaml);
  return engine::Instantiate(*engine::LoadTemplate(path), parent);
}

}  // namespace support
