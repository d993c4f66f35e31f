/*
 * Draws a set of equally large pictures and tiles them into one. A sheet with a `save` plays the
 * whole game through `drive::Driver`, once for each screen; otherwise each cell fills in the stage
 * template and runs it in a bare engine. Both ways run simulated frames up to the wanted moment
 * and then capture it. `DrawSheet` chooses the way and copies the captures into a grid.
 */
#include "sheets/sheet.h"

#include <chrono>
#include <filesystem>

#include "app/components.h"
#include "bake/templates.h"
#include "bake/yaml.h"
#include "drive/driver.h"
#include "engine/animation/animator.h"
#include "engine/assets/documents.h"
#include "engine/assets/templates.h"
#include "engine/base/files.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/store/key_value_store.h"
#include "engine/window/display.h"

namespace sheets {
namespace {

using engine::Bitmap;
using engine::Value;

constexpr double kFrame = 1.0 / 60;
// Simulated time that the game gets before a screen is opened over it: 492 frames at 60 a second.
constexpr double kLoadingSeconds = 8.2;
constexpr int kTimedDraws = 9;

/// A cell is a map of the stage's parameters. A word is short for `{name: word}`, and `cells: 3` for 01, 02 and 03.
std::vector<Value> ReadCells(const Value& cells) {
  std::vector<Value> all;
  if (cells.IsInteger()) {
    for (int i = 1; i <= cells.AsInt(); ++i) all.push_back(Value::Map{{"name", fmt::format("{:02}", i)}});
  } else {
    for (const Value& cell : cells.AsList()) all.push_back(cell.IsMap() ? cell : Value(Value::Map{{"name", cell}}));
  }
  return all;
}

/// Sets off the stage's `Effect`, and puts every animator that has the cell's `state` into it.
void Perform(engine::Object& stage, const Value& cell) {
  if (const auto effect = stage.FindDescendant("Effect")) {
    for (const auto& system : effect->GetComponentsInChildren<engine::ParticleSystem>()) system->Play(false);
  }
  const Value* state = cell.Find("state");
  for (const auto& animator : stage.GetComponentsInChildren<engine::Animator>()) {
    if (!state || !animator->HasState(state->AsString())) continue;
    // Enemies go back to walking while this parameter is 0.
    animator->SetInteger("state", 1);
    animator->Play(state->AsString());
  }
}

double FastestDrawMs(engine::Display& display) {
  // Starts far above what a draw takes, so the first measurement replaces it. The fastest draw is
  // kept because other work on the machine can only slow one down.
  std::chrono::duration<double, std::milli> fastest = std::chrono::hours(1);
  for (int i = 0; i < kTimedDraws; ++i) {
    const auto start = std::chrono::steady_clock::now();
    display.Draw();
    fastest = std::min<decltype(fastest)>(fastest, std::chrono::steady_clock::now() - start);
  }
  return fastest.count();
}

std::vector<Bitmap> DrawStages(const Value& sheet, engine::PixelSize size) {
  std::vector<Bitmap> pictures;
  engine::Display display({.size = size, .shape = size, .offscreen = true});
  bake::TemplateExpander expander(RAMPART_CONTENT_SOURCE);
  for (const Value& cell : ReadCells(sheet.At("cells"))) {
    // A new engine for each cell keeps objects and time from carrying over to the next, while the
    // display is shared by them.
    engine::Engine runtime;
    app::RegisterAllComponents();
    Value arguments = cell;
    // `state` and `seconds` are read by this code and are not parameters of the stage, so the
    // expander must not get them.
    arguments.Erase("state");
    arguments.Erase("seconds");
    // Puts the expanded stage where `LoadTemplate` looks for the name `Stage`, so this must come
    // before the load.
    engine::ProvideDocument("templates/Stage", expander.Expand(sheet.At("stage"), arguments));
    Perform(engine::Instantiate(*engine::LoadTemplate("Stage")), cell);
    // A cell's own `seconds` wins over the sheet's.
    const double seconds = (cell.Find("seconds") ? cell : sheet).At("seconds").AsDouble();
    for (double time = 0; time < seconds; time += kFrame) runtime.Step(kFrame);
    pictures.push_back(display.Capture());
    fmt::print("{}: {} triangles, {:.1f} ms\n", engine::ToJson(cell), display.TriangleCount(), FastestDrawMs(display));
  }
  return pictures;
}

/// The game as it starts from the sheet's `save`, and then with each screen open over it.
std::vector<Bitmap> DrawScreens(const Value& sheet, engine::PixelSize size) {
  std::vector<std::string> screens = engine::ListFiles(RAMPART_CONTENT_SOURCE "/templates/UI", ".yaml");
  // Names with a slash lie in subfolders and are not opened as screens.
  std::erase_if(screens, [](const std::string& name) { return name.find('/') != std::string::npos; });
  // The empty name stands for the game with no screen opened, and comes first.
  screens.insert(screens.begin(), "");

  const std::string folder = engine::ContentRoot() + "/../../sheets/save";
  std::vector<Bitmap> pictures;
  for (const std::string& screen : screens) {
    // Each game starts from the sheet's save alone, not from what the game before it wrote.
    std::filesystem::remove_all(folder);
    {
      // The inner block closes this store before the driver opens the same folder, which a store
      // claims while it is open.
      engine::KeyValueStore store;
      store.Open(folder);
      for (const auto& [key, value] : sheet.At("save").AsMap()) store.SetString(key, value.ToText());
      store.Save();
    }
    drive::Driver game({.game = {.dataFolder = folder, .size = size}, .echoFrom = engine::LogLevel::Warning});
    game.Wait(kLoadingSeconds);
    if (!screen.empty()) game.OpenForm(screen);
    game.Wait(sheet.At("seconds").AsDouble());
    pictures.push_back(game.Capture());
    fmt::print("{}\n", screen);
  }
  return pictures;
}

}  // namespace

Bitmap DrawSheet(const std::string& file) {
  const Value sheet = bake::LoadYaml(file);
  // A misspelt key stops here instead of being ignored.
  sheet.ExpectOnly({"size", "columns", "seconds", "cells", "stage", "save"});
  const engine::Vec2 extent = sheet.At("size").AsVec2();
  const engine::PixelSize size{engine::ToInt(extent.x), engine::ToInt(extent.y)};
  const std::vector<Bitmap> cells = sheet.Find("save") ? DrawScreens(sheet, size) : DrawStages(sheet, size);

  // At least one column, since the count is divided by it below.
  const int columns = std::max(1, sheet.At("columns").AsInt());
  const int count = static_cast<int>(cells.size());
  // Rounds the rows up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  Bitmap picture({size.width * columns, size.height * ((count + columns - 1) / columns)});
  for (int i = 0; i < count; ++i) {
    for (int y = 0; y < size.height; ++y) {
      // Copies one row of pixels. In 3 columns, cell 5 goes to column 2 of row 1, so cells of 200
      // by 100 put its corner at (400, 100).
      std::copy_n(cells[i].At(0, y), size.width * Bitmap::kChannels,
                  picture.At(i % columns * size.width, i / columns * size.height + y));
    }
  }
  return picture;
}

}  // namespace sheets
