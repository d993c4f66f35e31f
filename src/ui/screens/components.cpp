/*
 * Registers the component types of the screens with the engine through one call,
 * RegisterScreenComponents.
 */
#include "ui/screens/components.h"

#include "ui/screens/encyclopedia.h"
#include "ui/screens/fail_screen.h"
#include "ui/screens/intro_comic.h"
#include "ui/screens/level_results.h"
#include "ui/screens/merge_offers.h"
#include "ui/screens/result_popups.h"
#include "ui/screens/settings_panel.h"
#include "ui/screens/skill_list.h"
#include "ui/screens/skill_roll.h"
#include "ui/screens/trash_screens.h"
#include "ui/screens/world_map.h"

namespace game {

void RegisterScreenComponents() {
  using engine::Register;
  // Register takes its types as template arguments, so a new screen component is added by
  // including its header above and naming its class in one of these lists. Abstract bases and
  // helper classes that are not components do not belong here.
  Register<FormSkillRolling, UnlockCamera, FormTowerSkill, TipSkill>();
  Register<FailedUI, FormLevelComplete, FormLevelFail, FormFence>();
  Register<CartoonManager, SetUpUIContoll, FormZombie, MonsterPreviewCell>();
  Register<FormLevelMap, FormEach, FormMapCellsManage, MapFlagControl, FormMapButton, FormMapBuyWindow,
           FormMapSelect>();
  Register<FormMergeUpgrade, MergeUpgradePopup, FreeUpdate, ExtraUpdata>();
  Register<LevelUpPopup, MergeRecordPopup, BossLevelResultUI>();
  Register<FormDeletCheck, FormDeletAD, DeletADPopupBox>();
}

}  // namespace game
