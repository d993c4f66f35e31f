#include "ui/screens/components.h"

#include "ui/screens/fail_screen.h"
#include "ui/screens/skill_list.h"
#include "ui/screens/skill_roll.h"
#include "ui/screens/trash_screens.h"

namespace game {

void RegisterScreenComponents() {
  using engine::Register;
  Register<FormSkillRolling, UnlockCamera, FormTowerSkill, TipSkill>();
  Register<FailedUI>();
  Register<FormDeletCheck, FormDeletAD, DeletADPopupBox>();
}

}  // namespace game
