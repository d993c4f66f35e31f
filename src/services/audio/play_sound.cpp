/*
 * Sends the sound chosen in content to the shared player; the click variant subscribes to its
 * object's button on the first frame.
 */
#include "services/audio/play_sound.h"

#include "engine/canvas/button.h"

#include "services/audio/sound_player.h"

namespace game {

void SoundCue::Describe(Schema<SoundCue>& schema) {
  schema.Field("_type", &SoundCue::_type).Field("_channel", &SoundCue::_channel);
}

void SoundCue::Play() const { SoundPlayer::Play(_type, _channel); }

void PlaySoundOnClick::OnFirstFrame() {
  GetComponent<engine::Button>()->Clicked.Subscribe(this, &PlaySoundOnClick::Play);
}

}  // namespace game
