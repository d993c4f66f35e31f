/*
 * Holds the one set of quality settings that Quality hands out for reading and changing. SetLevel
 * copies a row of the preset table over three fields and leaves the others, such as the shadow
 * distance, as they were.
 */
#include "engine/render/quality.h"

#include <algorithm>

#include "engine/base/static.h"

namespace engine {
namespace {

struct Preset {
  ShadowQuality shadows;
  ShadowResolution shadowResolution;
  int antiAliasing;
};

// Rows follow kLevelNames. Row 3 repeats the defaults in QualitySettings, so change both together.
constexpr std::array<Preset, QualitySettings::kLevelNames.size()> kPresets = {{
    {ShadowQuality::Disable, ShadowResolution::Low, 0},
    {ShadowQuality::HardOnly, ShadowResolution::Low, 0},
    {ShadowQuality::All, ShadowResolution::Medium, 0},
    {ShadowQuality::All, ShadowResolution::Medium, 4},
    {ShadowQuality::All, ShadowResolution::High, 4},
    {ShadowQuality::All, ShadowResolution::High, 8},
}};

Static<QualitySettings> settings;

}  // namespace

void QualitySettings::SetLevel(int newLevel) {
  // Clamped before it indexes the table: -1 becomes 0 and 9 becomes 5.
  level = std::clamp(newLevel, 0, static_cast<int>(kPresets.size()) - 1);
  shadows = kPresets[level].shadows;
  shadowResolution = kPresets[level].shadowResolution;
  antiAliasing = kPresets[level].antiAliasing;
}

QualitySettings& Quality() { return *settings; }

}  // namespace engine
