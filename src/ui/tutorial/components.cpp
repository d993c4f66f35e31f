/*
 * Registers the tutorial's component types with the engine from one function. Register takes the
 * classes as template arguments, so the headers that define them are included here.
 */
#include "ui/tutorial/components.h"

#include "ui/tutorial/dimming_frames.h"
#include "ui/tutorial/spotlight.h"
#include "ui/tutorial/tips.h"
#include "ui/tutorial/tutorial_cues.h"
#include "ui/tutorial/tutorial_manager.h"

namespace game {

void RegisterTutorialComponents() {
  using engine::Register;
  Register<TutorialManager, TutorialCues, GuideControl, UISupportGuide, SkillGuide, FormSkillGuide>();
  Register<BeginnerTip, BeginnerTip2, BeginnerBossShow, WaitShowForGuidence, BriefNote>();
  Register<MaskSize, InversMask, maskTest, BgGray2D, BgGray3D, GrayUIBg>();
}

}  // namespace game
