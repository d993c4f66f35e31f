/*
 * Hands the component classes of the audio, analytics, ads, platform and debug headers to the
 * engine, grouped by theme.
 */
#include "services/components.h"

#include "services/ads/ad_report_script.h"
#include "services/ads/quv_admob_util.h"
#include "services/analytics/analytics_util.h"
#include "services/audio/play_sound.h"
#include "services/audio/sound_player.h"
#include "services/debug/capture_tools.h"
#include "services/debug/cheats.h"
#include "services/debug/damage_tests.h"
#include "services/debug/debug_panel.h"
#include "services/debug/log_console.h"
#include "services/debug/scene_probes.h"
#include "services/platform/share_button.h"

namespace game {

void RegisterServicesComponents() {
  engine::Register<SoundPlayer, SoundLibrary, PlaySoundOnClick, PlaySoundOnEnable>();
  engine::Register<AnalyticsUtil, QuvAdmobUtil, ADReportScript, ShareButton>();
  // `LogManager` is not in this list although it is a component of the same console: its
  // `Instance` creates the object in code and adds the component directly.
  engine::Register<BDGate, UIDebug, LogCanvas, DEBUGSCP, LogTextShow, LogOpen, PhotoshootUtil, screenCut>();
  engine::Register<TestDamageCollect, forceEnemy, ForceLevel, TestAnalyseDamage, TestDamage>();
  engine::Register<TestSortPositon, TestWaveData, FireShells>();
}

}  // namespace game
