#include "sheets/sheet.h"

#include <chrono>

#include "app/components.h"
#include "bake/templates.h"
#include "bake/yaml.h"
#include "engine/animation/animator.h"
#include "engine/assets/documents.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/window/display.h"

namespace sheets {
namespace {

using engine::Bitmap;
using engine::Value;

constexpr double kFrame = 1.0 / 60;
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
    if (state && animator->HasState(state->AsString())) animator->Play(state->AsString());
  }
}

double FastestDrawMs(engine::Display& display) {
  std::chrono::duration<double, std::milli> fastest = std::chrono::hours(1);
  for (int i = 0; i < kTimedDraws; ++i) {
    const auto start = std::chrono::steady_clock::now();
    display.Draw();
    fastest = std::min<decltype(fastest)>(fastest, std::chrono::steady_clock::now() - start);
  }
  return fastest.count();
}

void Paste(const Bitmap& picture, Bitmap& sheet, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.At(0, y), picture.width * Bitmap::kChannels, sheet.At(left, top + y));
  }
}

}  // namespace

Bitmap DrawSheet(const std::string& file) {
  const Value sheet = bake::LoadYaml(file);
  sheet.ExpectOnly({"size", "columns", "seconds", "cells", "stage"});
  const glm::ivec2 size = sheet.At("size").AsVec2();
  const int columns = std::max(1, sheet.At("columns").AsInt());
  const std::vector<Value> cells = ReadCells(sheet.At("cells"));
  const int count = static_cast<int>(cells.size());

  Bitmap picture({size.x * columns, size.y * ((count + columns - 1) / columns)});
  engine::Display display({.size = {size.x, size.y}, .offscreen = true});
  bake::TemplateExpander expander(RAMPART_CONTENT_SOURCE);
  for (int i = 0; i < count; ++i) {
    engine::Engine runtime;
    app::RegisterAllComponents();
    Value arguments = cells[i];
    arguments.Erase("state");
    arguments.Erase("seconds");
    engine::ProvideDocument("templates/Stage", expander.Expand(sheet.At("stage"), arguments));
    Perform(engine::Instantiate(*engine::LoadTemplate("Stage")), cells[i]);
    const double seconds = (cells[i].Find("seconds") ? cells[i] : sheet).At("seconds").AsDouble();
    for (double time = 0; time < seconds; time += kFrame) runtime.Step(kFrame);
    Paste(display.Capture(), picture, i % columns * size.x, i / columns * size.y);
    fmt::print("{}: {} triangles, {:.1f} ms\n", engine::ToJson(cells[i]), display.TriangleCount(), FastestDrawMs(display));
  }
  return picture;
}

}  // namespace sheets
