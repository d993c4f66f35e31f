#pragma once

#include <array>
#include <string_view>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High };
enum class ShadowProjection { CloseFit, StableFit };
enum class ShadowmaskMode { Shadowmask, DistanceShadowmask };

/// How much work goes into a frame.
struct QualitySettings {
  static constexpr std::array<std::string_view, 6> kLevelNames = {"Very Low", "Low",       "Medium",
                                                                  "High",     "Very High", "Ultra"};

  /// Takes that level's presets for `shadows`, `shadowResolution` and `antiAliasing`.
  void SetLevel(int newLevel);
  std::string_view LevelName() const { return kLevelNames[level]; }

  int level = 3;
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  /// Nothing further from the camera casts a shadow.
  float shadowDistance = 150;
  /// Samples a pixel; 0 for none.
  int antiAliasing = 4;

  // Wishes that a platform's renderer may honour. Ours has one way to fit shadows, and always bakes the scenery's.
  ShadowProjection shadowProjection = ShadowProjection::CloseFit;
  ShadowmaskMode shadowmaskMode = ShadowmaskMode::Shadowmask;
};

/// The settings in force.
QualitySettings& Quality();

}  // namespace engine
