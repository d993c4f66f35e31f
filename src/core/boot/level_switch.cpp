/*
 * Swaps the battlefield from one map to another and fits the camera, turrets, slots and light to
 * it. At creation LevelSwitch turns every map off and shows the saved one; later calls go through
 * the same switchLevel(). The enemy, turret and slot managers must exist by then, as they are used
 * without a check.
 */
#include "core/boot/level_switch.h"

#include "battle/board/slot_containers.h"
#include "battle/board/trash_bin.h"
#include "battle/board/turret_pad.h"
#include "battle/enemies/enemy_manager.h"
#include "battle/enemies/enemy_path.h"
#include "battle/enemies/merge_enemy.h"
#include "core/progress/merge_progress.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace game {
namespace {

constexpr int kFirstSouthernMap = 5;

}  // namespace

void Level::Describe(Schema<Level>& schema) {
  schema.Field("path", &Level::path)
      .Field("baseRoot", &Level::baseRoot)
      .Field("cameraPos", &Level::cameraPos)
      .Field("rotation", &Level::rotation)
      .Field("_ListTowerBaseTransform", &Level::_listTowerBaseTransform)
      .Field("zhuopaoTrans", &Level::zhuopaoTrans);
}

void Level::OnCreate() { deleteButtonAnimPlayer = GetComponentInChildren<DeleteButton3dAnimatorsPlayer>(); }

// Gives one entry per pad in the pads' own order, so an index means the same pad in both lists.
std::vector<Ref<MergeTurretBase>> Level::GetListTowerBase() const {
  std::vector<Ref<MergeTurretBase>> pads;
  for (const Ref<Object>& pad : _listTowerBaseTransform) pads.push_back(pad->GetComponent<MergeTurretBase>());
  return pads;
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
  // Keeps the number as it was saved, before switchLevel() limits it; later switches do not update
  // it.
  nowLevel = MergeProgress::Instance().currentMapNub();
  switchLevel(nowLevel, false);
}

void LevelSwitch::switchLevel(int level, bool withCrotine) {
  // With eight maps, 0 becomes 1 and 12 becomes 8. The list must hold at least one map, because
  // the lower limit wins and the first entry is then read.
  level = std::max(1, std::min(level, static_cast<int>(levelList.size())));
  MergeEnemyManager& waves = *MergeEnemyManager::instance();
  for (const Ref<MergeEnemy>& enemy : waves.Enemies()) enemy->GetObject().Destroy();
  // Steps the wave back by one but not below zero: 7 becomes 6, while 1 and 0 both give 0. This
  // happens even if the wave is not restarted below.
  waves.SetWaveNow(std::max(1, waves.waveNow()) - 1);
  waves.StopSpawn();
  if (currentLevel) {
    currentLevel->GetObject().SetActive(false);
    currentLevel->isStart = false;
  }

  // The new map is set as current and switched on before the turrets and slots are set up again
  // for it.
  currentLevel = levelList.at(level - 1);
  currentLevel->isStart = true;
  cameraRoot->SetLocalPosition(currentLevel->cameraPos);
  cameraRoot->SetRotation(engine::FromEuler(currentLevel->rotation));
  currentLevel->GetObject().SetActive(true);
  TurretManager::instance()->reinit(*currentLevel);
  MergeTurretContainerManager::instance()->reInitSlots();
  if (withCrotine) waves.reSpawn();
  // Maps 1 to 4 take the first light preset, and maps from 5 on the second.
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
