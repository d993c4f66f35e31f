#include "services/components.h"

#include "services/audio/play_sound.h"
#include "services/audio/sound_player.h"

namespace game {

void RegisterServicesComponents() {
  engine::Register<SoundPlayer, SoundLibrary, PlaySoundOnClick, PlaySoundOnEnable>();
}

}  // namespace game
