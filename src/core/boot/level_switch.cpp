#include "core/boot/level_switch.h"

#include "core/progress/merge_progress.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace game {
namespace {

constexpr int kFirstSouthernMap = 5;

}  // namespace

void Level::Describe(Schema<Level>& schema) {
  schema.Field("baseRoot", &Level::baseRoot)
      .Field("cameraPos", &Level::cameraPos)
      .Field("rotation", &Level::rotation)
      .Field("_ListTowerBaseTransform", &Level::_listTowerBaseTransform)
      .Field("zhuopaoTrans", &Level::zhuopaoTrans);
}

void LightPreset::Describe(Schema<LightPreset>& schema) {
  schema.Field("rotation", &LightPreset::rotation).Field("color", &LightPreset::color);
}

void LevelSwitch::Describe(Schema<LevelSwitch>& schema) {
  schema.Field("levelList", &LevelSwitch::levelList)
      .Field("cameraRoot", &LevelSwitch::cameraRoot)
      .Field("lightSetting", &LevelSwitch::lightSetting)
      .Field("_lightPresets", &LevelSwitch::_lightPresets);
}

void LevelSwitch::OnCreate() {
  instance = this;
  for (const Ref<Level>& map : levelList) map->GetObject().SetActive(false);
  nowLevel = MergeProgress::Instance().currentMapNub();
  switchLevel(nowLevel, false);
}

void LevelSwitch::switchLevel(int level, [[maybe_unused]] bool withCrotine) {
  level = std::max(1, std::min(level, static_cast<int>(levelList.size())));
  // PENDING(MergeEnemyManager): destroy the object of every enemy in its list; set its wave counter to max(0, counter -
  // 1); StopSpawn()
  if (currentLevel) {
    currentLevel->GetObject().SetActive(false);
    currentLevel->isStart = false;
  }

  currentLevel = levelList.at(level - 1);
  currentLevel->isStart = true;
  cameraRoot->SetLocalPosition(currentLevel->cameraPos);
  cameraRoot->SetRotation(engine::FromEuler(currentLevel->rotation));
  currentLevel->GetObject().SetActive(true);
  // PENDING(TurretManager): TurretManager::instance()->reinit(currentLevel);
  // PENDING(MergeTurretContainerManager): MergeTurretContainerManager::instance()->reInitSlots();
  // PENDING(MergeEnemyManager): if (withCrotine) reSpawn(); and drop the [[maybe_unused]] mark
  SetLight(level < kFirstSouthernMap ? 1 : 2);
}

void LevelSwitch::SetLight(int type) {
  if (type < 1 || type > std::ssize(_lightPresets)) return;
  const LightPreset& preset = _lightPresets[type - 1];
  lightSetting->GetObject().SetLocalEuler(preset.rotation);
  lightSetting->color = preset.color;
}

Ref<engine::Camera> LevelSwitch::MapCamera() const { return cameraRoot->GetComponentInChildren<engine::Camera>(); }

void LeftRightOffset::Describe(Schema<LeftRightOffset>& schema) {
  schema.Field("left", &LeftRightOffset::left).Field("right", &LeftRightOffset::right);
}

}  // namespace game
