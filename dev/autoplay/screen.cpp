/*
 * Copies the state of the game once, on construction, and answers all questions from that copy, so
 * a later look needs a new Screen. Whatever is not found comes back as an empty list, no button,
 * empty text or 0.
 */
#include "autoplay/screen.h"

#include <algorithm>
#include <cstdlib>

namespace autoplay {

Screen::Screen()
    : forms(drive::Forms()),
      buttons(drive::Buttons()),
      slots(drive::Slots()),
      enemies(drive::Enemies()),
      _texts(drive::Texts()) {}

std::vector<drive::ButtonState> Screen::AllButtons(std::string_view name) const {
  const auto isNamed = [name](const std::string& handler) { return handler.find(name) != handler.npos; };
  std::vector<drive::ButtonState> found;
  for (const drive::ButtonState& button : buttons) {
    if (button.path.ends_with(name) || std::ranges::any_of(button.handlers, isNamed)) found.push_back(button);
  }
  return found;
}

std::optional<drive::ButtonState> Screen::Button(std::string_view name) const {
  const std::vector<drive::ButtonState> found = AllButtons(name);
  // Of several matches the last one listed is taken.
  return found.empty() ? std::nullopt : std::optional(found.back());
}

std::string Screen::Text(std::string_view pathEnd) const {
  const auto found = std::ranges::find_if(_texts, [pathEnd](const auto& text) { return text.path.ends_with(pathEnd); });
  return found == _texts.end() ? "" : found->text;
}

double Screen::Amount(std::string_view pathEnd) const {
  std::string text = Text(pathEnd);
  std::erase(text, ',');
  char* suffix = nullptr;
  const double number = std::strtod(text.c_str(), &suffix);
  if (*suffix == '\0') return number;
  // Anything past the billions is more than can be spent.
  constexpr std::string_view kSuffixes = "KMB";
  // "12.3K" gives 12.3 and index 0, so 12,300; "2M" gives index 1, so 2,000,000. An unknown suffix
  // is not found, and min turns that into index 3, a factor of 1000 to the fourth.
  return number * std::pow(1000, 1 + std::min(kSuffixes.find(*suffix), kSuffixes.size()));
}

bool Screen::IsOpen(std::string_view form) const { return std::ranges::count(forms, form) > 0; }

}  // namespace autoplay
