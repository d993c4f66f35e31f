// Loads all baked content with the game's real classes, and fails on anything they do not understand.

#include <set>

#include "app/components.h"
#include "engine/animation/animation_set.h"
#include "engine/assets/documents.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "engine/scene/world.h"

namespace {

/// Builds the scene's objects without bringing them to life.
void CheckScene(const std::string& name) {
  const engine::Value document = engine::LoadDocument("scenes/" + name).value();
  engine::ObjectBuilder builder;
  builder.Add(document, engine::World::TemplateHolder());
  builder.ReadFields();
}

}  // namespace

int main() {
  // A fault in a template is repeated by everything that extends it.
  std::set<std::string, std::less<>> faults;
  const engine::LogSink sink([&](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Error) return;
    for (size_t start = 0, end = 0; end != line.npos; start = end + 1) {
      end = line.find('\n', start);
      faults.emplace(line.substr(start, end - start));
    }
  });
  const auto checkAll = [](const char* folder, auto check) {
    for (const std::string& name : engine::ListDocuments(folder)) {
      try {
        check(name);
      } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
      }
    }
  };

  const engine::Engine engine;
  app::RegisterAllComponents();
  checkAll("animations", engine::AnimationSet::Load);
  checkAll("templates", [](const std::string& path) { engine::LoadTemplate(path); });
  checkAll("scenes", CheckScene);

  for (const std::string& fault : faults) fmt::print(stderr, "{}\n", fault);
  return faults.empty() ? 0 : 1;
}
