/*
 * Feeds broken documents to the loaders, the bake steps and the checker, and compares the fault
 * each gives with the expected words and line. All tests but the last wrap the load in FaultOf,
 * which turns the exception into text; the last runs the checker program and compares its whole
 * output. Several tables also hold texts that must load, so that a rule which refuses too much
 * fails here as well.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "bake/model/library.h"
#include "bake/picture_sheet.h"
#include "bake/steps.h"
#include "bake/yaml.h"
#include "engine/animation/animation_set.h"
#include "engine/assets/documents.h"
#include "engine/assets/templates.h"
#include "engine/base/files.h"
#include "support/engine_test.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// What loading gives: its first fault, or "" when it loads.
template <class Load>
std::string FaultOf(Load load) {
  try {
    load();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

/// A fault that says `fault`, or none when that is "".
void ExpectFault(const std::string& said, const std::string& fault) {
  // Every string contains the empty one, so HasSubstr would accept a fault where none may be; this
  // case needs the equality.
  if (fault.empty()) {
    EXPECT_EQ(said, "");
  } else {
    EXPECT_THAT(said, HasSubstr(fault));
  }
}

struct Case {
  std::string text;
  std::string fault;  ///< "" when it must load
};

class DocumentMistakes : public support::EngineTest {};

TEST_F(DocumentMistakes, ANumberOrSizeThatTheGameCannotUseFailsAtItsLine) {
  // A size may be negative only along the axis that its anchor fills: [-10, 20] passes with fillX
  // and [10, -20] with fillY, while fillX with [10, -20] is refused for its height. The last text
  // shows that a negative scale, a negative place and a size of 0 are all allowed.
  const std::vector<Case> cases = {
      {"name: X\nrect: {size: [-10, 20]}", "T0:2: 'size' cannot be below zero"},
      {"name: X\nrect: {size: [10, 20], anchor: fillX}\nchildren: [{rect: {size: [10, -20], anchor: fillY}}]", ""},
      {"name: X\nrect: {anchor: fillX, size: [10, -20]}", "T2:2: 'size' cannot be below zero"},
      {"name: X\nText: {text: A, size: -40}", "T3:2: 'size' cannot be below zero"},
      {"name: X\nscale: 1e308", "T4:2: 'scale' has 1e+308, beyond what the game can use"},
      {"name: X\nchildren:\n  - {position: [0, -1e308, 0]}", "T5:3: 'position' has -1e"},
      {"name: X\nrect: {at: [1e10, 0]}", "T6:2: 'at' has 1"},
      {"name: X\nscale: [-1, 1, 1]\nrect: {at: [-500, 0], size: 0}", ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    // The faults in the table spell out this name, so a case put in the middle shifts the numbers
    // that the later ones expect.
    const std::string path = fmt::format("T{}", i);
    AddTemplate(path, cases[i].text);
    const std::string fault = FaultOf([&] { engine::LoadTemplate(path); });
    ExpectFault(fault, cases[i].fault);
  }
}

TEST_F(DocumentMistakes, AKeyOrEventOutsideItsClipFailsAtItsLine) {
  // A time must lie from 0 to the clip's length, both ends included, for keys and events alike:
  // with a length of 0.8, both 0.9 and -0.1 are refused.
  const std::vector<Case> cases = {
      {"clips:\n  walk:\n    length: 0.8\n    .scale: {0: 1, 0.9: 2}",
       "A0:4: the time 0.9 is outside the clip 'walk', which lasts 0.8 seconds"},
      {"clips:\n  walk:\n    length: 0.8\n    events: {-0.1: OnNothing}", "A1:4: the time -0.1 is outside"},
      {"clips:\n  walk:\n    length: 1e308\n    .scale: {0: 1}", "A2:3: a clip's length must be above 0 and at most"},
      {"clips:\n  walk:\n    length: 0.5\n    .position: {0: [0, 1e308, 0]}",
       "A3:4: 'position' has 1e+308, beyond what the game can use"},
      // A key at the very end, which a float holds a little below the number written.
      {"clips:\n  walk:\n    length: 0.7\n    .scale: {0: 1, 0.7: 2}\n    Flash.active: {0.7: false}", ""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    const std::string path = fmt::format("A{}", i);
    AddAnimations(path, cases[i].text);
    const std::string fault = FaultOf([&] { engine::AnimationSet::Load(path); });
    ExpectFault(fault, cases[i].fault);
  }
}

TEST(DocumentFiles, AnEmptiedFileOrABrokenThemeEntryFailsTheBakeNamingItsOwnLine) {
  support::TempFolder folder;
  const std::string source = folder / "content";
  const auto write = [&](const std::string& file, const std::string& text) {
    engine::WriteFile(source + "/" + file, text);
  };
  const std::string theme = "ink: \"#221a4a\"   # outlines\npaper: \"#fff4dc\"\n";
  // The smallest set that hangs together: the scene extends UI/Box, whose colour `$ink` comes from
  // the theme. It must bake before any file is spoilt.
  const std::vector<std::pair<std::string, std::string>> sound = {
      {"theme.yaml", theme},
      {"templates/UI/Box.yaml", "Image: {color: $ink}\n"},
      {"scenes/Main.yaml", "children: [{extends: UI/Box}]\n"},
      {"animations/bob.yaml", "clips: {bob: {length: 1, .scale: {0: 1, 1: 2}}}\n"},
  };
  const std::vector<std::pair<Case, std::string>> cases = {
      {{"ink: #221a4a\"   # outlines\npaper: \"#fff4dc\"\n", "content/theme.yaml:1: 'ink' has no value"}, "theme.yaml"},
      {{"ink: \"#221a4a   # outlines\npaper: \"#fff4dc\"\n", "content/theme.yaml:1: the quote of 'ink' is not closed"},
       "theme.yaml"},
      {{"", "content/theme.yaml:1: the file is empty"}, "theme.yaml"},
      {{"\n", "content/templates/UI/Box.yaml:1: the file is empty"}, "templates/UI/Box.yaml"},
      {{"# nothing yet\n", "content/scenes/Main.yaml:1: the file is empty"}, "scenes/Main.yaml"},
      {{"[]\n", "content/animations/bob.yaml:1: the file is empty, or is no map of keys"}, "animations/bob.yaml"},
  };
  const Folders folders{source, folder / "baked", folder / "work"};
  for (const auto& [file, text] : sound) write(file, text);
  EXPECT_EQ(FaultOf([&] { BakeTemplates(folders); }), "");
  for (const auto& [mistake, file] : cases) {
    SCOPED_TRACE(mistake.text);
    const std::string before = engine::ReadFile(source + "/" + file).value();
    write(file, mistake.text);
    EXPECT_THAT(FaultOf([&] { BakeTemplates(folders); }), HasSubstr(mistake.fault));
    write(file, before);
  }
}

TEST(DocumentFiles, AUseOrPaintOfNoIdOrALengthTheRendererRefusesFailsAtTheFirstLineThatNamesIt) {
  const std::string library =
      R"(<defs><linearGradient id="gold"/></defs><defs><g id='rivet'><circle r="9"/></g></defs>)";
  const auto sheet = [](const std::string& body) {
    return "<svg viewBox='0 0 8 8'>\n<symbol id='a' viewBox='0 0 8 8'>\n" + body + "\n</symbol>\n</svg>";
  };
  // Ids must match whole: `#rivets` and `#golden` fail although the library has `rivet` and
  // `gold`. A symbol may use one that stands further down, as `a` does with `b`.
  const std::vector<Case> cases = {
      {sheet("<use href='#rivet'/><circle r='2' fill='url(#gold)'/>"), ""},
      {sheet("<use href='#rivets'/>"), "s.svg:3: '#rivets' names nothing in this file"},
      {sheet("<rect/>\n<circle r='2' style='fill:url(#golden)'/>"), "s.svg:4: '#golden' names nothing"},
      {"<svg viewBox='0 0 8 8'>\n<symbol id='a'><use xlink:href='#b'/></symbol>\n<symbol id='b'><rect/></symbol></svg>",
       ""},
      // Each variant is written out anew, and is named by the line of its symbol.
      {"<svg viewBox='0 0 8 8'>\n<symbol id='c'>\n<variant name='x' top='gold'/><variant name='y' top='lead'/>\n"
       "<rect fill='url(#{top})'/></symbol></svg>",
       "s.svg:2: '#lead' names nothing"},
      {sheet("<rect width='4' height='2.5px'/>\n<path stroke-width='-3'/>"),
       "s.svg:4: stroke-width=\"-3\" is below zero"},
      {sheet("<circle r='wide'/>"), "s.svg:3: r=\"wide\" is no length"},
  };
  for (const auto& [text, fault] : cases) {
    SCOPED_TRACE(text);
    const std::string said = FaultOf([&] { ReadPictureSheet("s.svg", "icons/s", text, library); });
    ExpectFault(said, fault);
  }
  // A shared file that lacks a paint is named itself, not every picture that uses what it draws.
  EXPECT_THAT(
      FaultOf([&] { CheckPictureLibrary("_shared.svg", "<svg>\n<g id='coin' fill='url(#silver)'/></svg>", ""); }),
      HasSubstr("_shared.svg:2: '#silver' names nothing"));
}

TEST(DocumentFiles, AModelSizeOrCountThatNoMeshCanHaveFailsAtItsLine) {
  // A lathe takes pairs of radius and height: 1 0 -1 1 has a radius of -1 and fails, while 1 -1 1
  // 1 has -1 as a height and loads. One side is allowed, as the cone shows, but none is not.
  const std::vector<Case> cases = {
      {"box red 1 -1 1", "toy.yaml:3: a size cannot be below zero"},
      {"cyl red -.5 1", "a size cannot be below zero"},
      {"cyl red .5 1 sides 0", "'sides' is a whole number from 1 to 64"},
      {"cyl red .5 1 sides 2.5", "'sides' is a whole number"},
      {"ball red 9999999", "beyond what a model can use"},
      {"box red 1 1 1 repeat -2", "'repeat' is a count from 0 to 1000"},
      {"box red 1 1 1 ring 5000", "'ring' is a count from 0 to 1000"},
      {"cone red 1 1 sides 1 arc 45", ""},
      {"lathe red 1 0 -1 1 sides 8", "toy.yaml:3: a lathe's radius cannot be below zero"},
      {"lathe red 1 -1 1 1 sides 8", ""},
      {"prism red .2 -1 0 1 0 0 1", ""},
  };
  for (const auto& [line, fault] : cases) {
    SCOPED_TRACE(line);
    const std::string said = FaultOf([&] {
      model::Library library;
      library.Add(ParseYaml("palette: {red: '#f00'}\nmodel m:\n  - " + line + "\n", "toy.yaml"));
      library.Build("m");
    });
    ExpectFault(said, fault);
  }
}

/// The game's check on a copy of the baked content, linked file by file, of which a case changes some.
TEST(DocumentCheck, WhatTheGameOpensByNameMustBeThereAndOneMistakeGivesOneLine) {
  support::TempFolder folder;
  const fs::path root = folder / "share/rivet-rampart";
  const auto install = [&] {
    fs::remove_all(root);
    for (const auto& entry : fs::recursive_directory_iterator(engine::ContentRoot())) {
      const fs::path copy = root / fs::relative(entry.path(), engine::ContentRoot());
      // Folders are made for real and only files are linked, so a case can remove or add entries
      // without touching the baked content. The cast to void gives both branches of the
      // conditional the same type.
      entry.is_directory() ? void(fs::create_directories(copy)) : fs::create_symlink(entry.path(), copy);
    }
  };
  const auto check = [&] {
    support::Process checker({support::Process::Program("rampart-check"), "--root", root, "documents"});
    checker.Wait();
    return checker.Errors();
  };
  const auto addTemplate = [&](const std::string& path, const std::string& yaml) {
    // The second argument of ParseYaml is the source path that the faults name, though the checker
    // opens the packed file.
    engine::WriteFile(fmt::format("{}/templates/{}{}", root.string(), path, engine::kDocumentSuffix),
                      engine::Pack(ParseYaml(yaml, "content/templates/" + path + ".yaml")));
  };
  struct Mistake {
    std::string said;
    std::function<void()> make;
  };
  const std::vector<Mistake> mistakes = {
      {"content/templates/UI/FormShop.yaml: the game opens this screen by name, and it is missing\n",
       [&] { fs::remove(root / "templates/UI/FormShop.doc"); }},
      {"content/templates/Extra/A.yaml:2: there is no picture 'kit/none'\n",
       [&] {
         // Three templates lack the same picture, and the expected output names only the first of
         // them, once.
         for (const char* name : {"Extra/A", "Extra/B", "Extra/C"})
           addTemplate(name, "name: X\nImage: {sprite: kit/none}");
       }},
      {"content/templates/Turrets/06.yaml:2: level 6 follows no turret of level 5; the levels count from 1 with none "
       "left out\n",
       [&] { fs::remove(root / "templates/Turrets/05.doc"); }},
      {"content/scenes/Main.yaml:1: the game starts on this scene, and it has no objects\n",
       [&] {
         // The link has to go first: a write that followed it would land in the baked content
         // itself.
         fs::remove(root / "scenes/Main.doc");
         engine::WriteFile(root / "scenes/Main.doc",
                           engine::Pack(ParseYaml("children: []", "content/scenes/Main.yaml")));
       }},
  };
  for (const auto& [said, make] : mistakes) {
    SCOPED_TRACE(said);
    // Laying everything out anew undoes the case before, so no case has to clean up after itself.
    install();
    make();
    EXPECT_EQ(check(), said);
  }
  // The untouched copy must give no output, which also shows that the cases above left the linked
  // files as they were.
  install();
  EXPECT_EQ(check(), "");
}

}  // namespace
}  // namespace bake
