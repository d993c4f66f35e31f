/*
 * Offers probes that a developer steers through fields while a scene runs. `TestSortPositon`
 * places objects from `k` and `p`, `TestWaveData` mirrors and maintains the shared wave table, and
 * `FireShells` traces a pointer press from the UI camera into the world of the root camera.
 * Results show up in the fields, the log and debug lines.
 */
#include "services/debug/scene_probes.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "services/debug/debug_tool.h"

namespace game {
namespace {

void LogPoint(const char* label, const Vec3& point) {
  engine::LogInfo("{}({:.1f}, {:.1f}, {:.1f})", label, point.x, point.y, point.z);
}

}  // namespace

void TestSortPositon::Describe(Schema<TestSortPositon>& schema) {
  schema.Field("k", &TestSortPositon::k).Field("p", &TestSortPositon::p);
}

void TestSortPositon::OnFirstFrame() {
  // With `k` at 1 the children stand at 0, 2, 4 and so on. This happens once, so later changes to
  // `k` do not move them, while `p` is applied every frame.
  for (int n = 0; n < GetObject().ChildCount(); ++n) GetObject().Child(n).SetLocalPosition({(k + 1) * n, 0, 0});
}

void TestSortPositon::OnFrame() { GetObject().SetLocalPosition({p * 5, 0.6f, 4}); }

void TestWaveData::Describe(Schema<TestWaveData>& schema) {
  schema.Field("data", &TestWaveData::data)
      .Field("level", &TestWaveData::level)
      .Field("wave", &TestWaveData::wave)
      .Field("bsave", &TestWaveData::bsave)
      .Field("reset", &TestWaveData::reset);
  schema.Handler("save", &TestWaveData::save);
}

void TestWaveData::save() { WaveConfig::Instance().save(); }

void TestWaveData::OnFrame() {
  constexpr int kEntries = 150;
  WaveConfig& table = WaveConfig::Instance();
  // A table of any other size is rebuilt before it is read.
  if ((*WaveConfig::wavesConfig)->datas.size() != kEntries) table.reinit();
  const std::vector<WaveEnemyInfo>& entries = (*WaveConfig::wavesConfig)->datas;
  // Both numbers count from 0, with the waves of one level next to each other. An entry outside
  // the table leaves `data` as it was.
  const int entry = wave + level * WaveConfig::kWavesPerLevel;
  if (entry >= 0 && entry < std::ssize(entries)) data = entries[entry];
  if (reset) table.reinit();
  // Clearing the flag gives one save per request. The save comes after the rebuild, so asking for
  // both in one frame stores the rebuilt table.
  if (std::exchange(bsave, false)) save();
}

void FireShells::Describe(Schema<FireShells>& schema) {
  schema.Field("shell0", &FireShells::shell0)
      .Field("shellPos", &FireShells::shellPos)
      .Field("shellsTaget", &FireShells::shellsTaget)
      .Field("UIcamera", &FireShells::UIcamera)
      .Field("rootCamera", &FireShells::rootCamera);
}

void FireShells::FireShell() {
  constexpr float kDepth = 140;
  constexpr float kForeverSeconds = 1e9f;
  if (!engine::Input::PointerPressed()) return;
  const engine::Camera& viewer = *UIcamera->GetComponentInChildren<engine::Camera>();
  // The viewport position is what carries over between the two cameras: the press is converted
  // through the UI camera, and the same x and y are then projected through the root camera at
  // depth 140.
  shellsTaget = viewer.WorldToViewport(viewer.ScreenToWorld({engine::Input::PointerPosition(), kDepth}));
  LogPoint("ViewPortPos:", shellsTaget);
  target = rootCamera->ViewportToWorld({shellsTaget.x, shellsTaget.y, kDepth});
  LogPoint("target:", target);

  const Vec3 eye = rootCamera->Position();
  if (const auto hit = engine::Raycast({eye, target - eye})) {
    // Stores the position of the object that was hit, not the point where the ray met it. Without
    // a hit the previous value stays.
    collider = hit->GetObject().Position();
    LogPoint("collider:", collider);
  }
  engine::DebugDraw::LineDrawn.Raise({eye, target, engine::DebugDraw::kRed, kForeverSeconds});
}

Routine FireShells::HeavyLoading() {
  co_await engine::NextFrame();
  // The shell is shown only if it is both hidden and exactly at the resting position after the
  // one-frame wait.
  if (!shell0->IsActive() && shell0->Position() == shellPos->Position()) shell0->SetActive(true);
}

}  // namespace game
