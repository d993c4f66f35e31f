#pragma once

namespace sdk {

enum class HapticKind { LightImpact, MediumImpact, Failure };

/// Gives one pulse, unless vibration is switched off.
void Haptic(HapticKind kind = HapticKind::LightImpact);

/// The vibration switch: on at every launch, and never stored.
bool HapticsEnabled();
void SetHapticsEnabled(bool enabled);

}  // namespace sdk
