#pragma once

#include <string>

#include "bake/sound/voice.h"

namespace bake {

/// One list of samples per channel, all equally long.
using Recording = std::vector<Samples>;

/// Adds a small room's echo, `amount` times as strong as the sound itself, and lengthens the recording by its tail.
void AddReverb(Recording& recording, float amount);

/// Cuts the recording to `length` and lays what came after over its start, so that it repeats without a seam.
void FoldIntoLoop(Recording& recording, size_t length);

/// Drops the inaudible end and fades into it.
void TrimTail(Recording& recording);

/// Decibels below full scale of the loudest stretch of that length, leaving out the bass that a phone cannot play.
float MeasureLoudness(const Recording& recording, float windowSeconds);

/// Changes the level by that much, rounding off whatever peaks would clip.
void Amplify(Recording& recording, float decibels);

/// A 16-bit WAV file.
std::string EncodeWav(const Recording& recording);

}  // namespace bake
