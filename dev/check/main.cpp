// Loads baked content with the game's real classes, and fails on anything they do not understand.
//
//   rampart-check [--root BAKED] [--source CONTENT] [files] [documents]
//
// `files` reads every packaged table and the packaged settings as the game does; `documents` loads every animation
// set, template and scene. Both are checked when neither is named. The content is read under BAKED (by default where
// the game finds it), and a mistake in a copied file is named by its file under CONTENT when that is given, since the
// build copies those as they are.

#include <set>

#include "app/components.h"
#include "check/data.h"
#include "check/documents.h"
#include "check/glyphs.h"
#include "check/shaders.h"
#include "engine/animation/animation_set.h"
#include "engine/assets/documents.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/templates.h"
#include "engine/base/files.h"
#include "engine/base/value.h"
#include "engine/engine.h"
#include "engine/scene/world.h"

namespace {

/// Builds the scene's objects without bringing them to life.
void CheckScene(const std::string& name) {
  const engine::Value document = engine::LoadDocument("scenes/" + name).value();
  engine::ObjectBuilder builder;
  const engine::Object& scene = builder.Add(document, engine::World::TemplateHolder());
  if (!check::CheckFirstScene(name, scene, document)) return;
  builder.ReadFields();
}

}  // namespace

int main(int argc, char** argv) {
  std::string source;
  bool files = false, documents = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if ((argument == "--root" || argument == "--source") && i + 1 < argc) {
      (argument == "--root" ? engine::SetContentRoot(argv[++i]) : void(source = argv[++i]));
    } else if (argument == "files" || argument == "documents") {
      (argument == "files" ? files : documents) = true;
    } else {
      fmt::print(stderr, "usage: rampart-check [--root BAKED] [--source CONTENT] [files] [documents]\n");
      return 2;
    }
  }
  if (!files && !documents) files = documents = true;

  // A fault in a template is repeated by everything that extends it.
  check::Faults faults;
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

  if (files) {
    check::CheckData(source.empty() ? engine::ContentRoot() : source, faults);
    check::CheckShaders(source.empty() ? engine::ContentRoot() : source, faults);
  }
  if (documents) {
    const engine::Engine engine;
    app::RegisterAllComponents();
    checkAll("animations", engine::AnimationSet::Load);
    checkAll("templates", [](const std::string& path) { engine::LoadTemplate(path); });
    checkAll("scenes", CheckScene);
    check::CheckNamedDocuments();
    check::CheckGlyphs(source.empty() ? engine::ContentRoot() : source, faults);
  }

  for (const std::string& fault : check::OnePerMistake(faults, source.empty() ? engine::ContentRoot() : source))
    fmt::print(stderr, "{}\n", fault);
  return faults.empty() ? 0 : 1;
}
