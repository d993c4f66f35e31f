/*
 * Hands the core's component types to the engine in four `engine::Register` calls, grouped roughly
 * as utility, boot, data and economy; they go in as template arguments, so no object is passed.
 */
#include "core/components.h"

#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/boot/level_switch.h"
#include "core/boot/loading_panel.h"
#include "core/boot/time_manager.h"
#include "core/data/content_data.h"
#include "core/data/function_consle.h"
#include "core/data/wave_config.h"
#include "core/economy/economy_manager.h"
#include "core/economy/experience.h"
#include "core/economy/item_card.h"
#include "core/economy/offline_manager.h"
#include "core/economy/reward_manager.h"
#include "core/economy/treasure_chest_control.h"
#include "core/economy/turbo_managers.h"
#include "core/framework/template_pool.h"
#include "core/utility/message_box.h"

namespace game {

// A class takes part only when a list below names it. Deriving from `Component`, as `TimeManager`
// does, does not add it here, so a new core component has to join one of the lists.
void RegisterCoreComponents() {
  engine::Register<MessageBox, Quorin::RecycleItem>();
  engine::Register<ApplicationManager, GameMain, GameManager, LeftRightOffset, Level, LevelSwitch,
                   LoadingPanelController, QualitySet, SDKDemo, TimeManager>();
  engine::Register<ContentData, ContentDataManager, FunctionConsle, SchemeManager>();
  engine::Register<CItem, CoinTurboManager, EconomyData, EconomyManager, ExperienceManager, FireTurboManager,
                   OfflineManager, RewardManager, TreasureChestControl, XpEntity>();
}

}  // namespace game
