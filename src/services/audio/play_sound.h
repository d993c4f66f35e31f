#pragma once

#include "services/audio/sound_types.h"
#include "tools/prelude.h"

namespace game {

/// A sound that content attaches to something.
class SoundCue : public Component {
 public:
  static void Describe(Schema<SoundCue>& schema);

 protected:
  void Play() const;

 private:
  SoundType _type = SoundType::Click;
  SoundChannel _channel = SoundChannel::UI;
};

/// Plays its sound when the button on its object is clicked.
class PlaySoundOnClick : public SoundCue {
  void OnFirstFrame() override;
};

/// Plays its sound whenever it is enabled.
class PlaySoundOnEnable : public SoundCue {
  void OnEnable() override { Play(); }
};

}  // namespace game
