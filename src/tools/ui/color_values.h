/*
 * Holds compile-time colours as red, green, blue and alpha from 0 to 1, inline so that all
 * including files share one definition.
 */
#pragma once

#include "engine/base/color.h"

/// Stock colours for progress bars and buttons.
namespace tools::ColorValuesUtil {

inline constexpr engine::Color _progressBarBgDefaultColor{0.647f, 0.792f, 0.878f, 1};
inline constexpr engine::Color _progressBarDefaultColor{0.203f, 0.443f, 0.588f, 1};
inline constexpr engine::Color _progressBarBgUpgradeColor{0.6f, 0.984f, 0.447f, 1};
inline constexpr engine::Color _progressBarUpgradeColor{0.384f, 0.78f, 0.196f, 1};
inline constexpr engine::Color _lockedColor{0.243f, 0.243f, 0.243f, 1};
inline constexpr engine::Color _defaultColor = engine::kWhite;
// White at 70% opacity, so that the background tints it.
inline constexpr engine::Color _inactiveButtonTextColor{1, 1, 1, 0.7f};

}  // namespace tools::ColorValuesUtil
