/*
 * Registers the components of the forms folder with the engine through a single function.
 */
#include "ui/forms/components.h"

#include "ui/forms/appearance.h"
#include "ui/forms/auto_pause.h"
#include "ui/forms/flourishes.h"
#include "ui/forms/foreground.h"
#include "ui/forms/form_completed.h"
#include "ui/forms/layout_widgets.h"
#include "ui/forms/looping_tweens.h"
#include "ui/forms/message_prompter.h"
#include "ui/forms/panel_animation.h"
#include "ui/forms/progress_bar.h"
#include "ui/forms/small_widgets.h"
#include "ui/forms/ui_behaviour.h"

namespace game {

void RegisterFormsComponents() {
  using engine::Register;
  // `mAnimEventTrigger` comes ahead of `FormBase` and `delayHide`, which both name it as their
  // base in `Describe`.
  Register<mAnimEventTrigger, FormBase, FormCompleted, UIPanelAnimation, UIMain, AutoPause>();
  // `UIForegound` has no fields or handlers to describe, but is listed all the same, as is
  // `LightSlideAnimation` below.
  Register<MessagePrompter, UIPrefabGround, UIForefgroundLayer, UIForegound>();
  Register<UIAppearance, ScaleAppearance, UIDelayShow, DelayActive, UIFlashTween>();
  Register<UIMoveTween, UIScaleTween, UIRoateTween, BoxMoveAnim>();
  Register<UIGlosser, delayHide, BoxAnime, LightSlider, LightSlideAnimation>();
  Register<ProgressBar, ProgressBarStretch, ScrollPageTool, autoGrid, sethalfSize>();
  Register<MultiplatformText, MultiplatformUIState, LinkButton, intValue>();
}

}  // namespace game
