/*
 * Builds random names from word lists, with the engine's random numbers. A player's name joins an
 * adjective and a noun; a bot's is either such a name or a first name with small variations. Both
 * kinds may end in a number. The words carry their own capitals, which mark where one ends and the
 * next begins.
 */
#include "tools/format/unique_name_generator.h"

#include <span>
#include <string_view>

#include "engine/base/random.h"
#include "tools/format/string_util.h"

namespace tools::UniqueNameGenerator {
namespace {

constexpr std::string_view _realNames[] = {
    "Alice",   "Emma",     "Olivia", "Grace",    "Lucy",   "Jack",   "Harry",   "Oliver", "George",  "James", "Thomas",
    "Chloe",   "Camille",  "Manon",  "Juliette", "Elise",  "Louis",  "Hugo",    "Pierre", "Antoine", "Remy",  "Hanna",
    "Greta",   "Heidi",    "Lena",   "Katrin",   "Felix",  "Jonas",  "Lukas",   "Stefan", "Klaus",   "Olga",  "Irina",
    "Natasha", "Svetlana", "Anya",   "Ivan",     "Dmitri", "Sergei", "Nikolai", "Boris",  "Yuri"};

constexpr std::string_view _adjectives[] = {
    "Superb", "Military", "Toxic",  "Magnetic", "Ultimate", "Mighty",  "Blind", "Crimson", "Average",
    "Famous", "Wounded",  "Deadly", "Death",    "Danger",   "Massive", "Big",   "Tiny",    "Small",
    "Metal",  "Shiny",    "Rusty",  "Awesome",  "Long",     "Short",   "Clean", "Black",   "Blue",
    "Red",    "Green",    "White",  "Dead",     "Brave",    "Proud",   "Angry", "Mad",     "Scary"};

constexpr std::string_view _nouns[] = {
    "Bullet", "Chameleon", "Smasher", "Monkey",  "Freak",   "Blaze",  "Tornado", "Defender", "Cyborg", "Machine",
    "Storm",  "Dragon",    "Shield",  "Bomb",    "Sword",   "Gun",    "Flame",   "Tank",     "Jet",    "Mech",
    "Ally",   "Ship",      "Penny",   "Soldier", "Fighter", "Danger", "Fire",    "Fight",    "Major",  "Rifle",
    "Grunt",  "Robot",     "Army",    "Killer",  "War",     "Clash",  "Crash",   "Kaiju",    "Monster"};

// With 4, the draw is one of 0 to 3, and only 0 counts.
bool OneIn(int times) { return engine::Random().Range(0, times) == 0; }

std::string Pick(std::span<const std::string_view> words) {
  // Relies on `Range` leaving out its upper bound; the size itself would be an index past the end.
  // The list must not be empty.
  return std::string(words[engine::Random().Range(0, static_cast<int>(words.size()))]);
}

// Three names in four get no number.
std::string MaybeNumber() { return OneIn(4) ? std::to_string(engine::Random().Range(1, 1000)) : ""; }

std::string NameFrom(std::span<const std::string_view> names) {
  const bool keepCase = OneIn(2);
  // Either branch picks once, so the choice of case does not change how many numbers are drawn.
  std::string name = keepCase ? Pick(names) : StringUtil::ToLower(Pick(names));
  // The draw is an integer, and the cast makes it a letter again. Lower case, a letter and a
  // number together can give "hugoK27".
  if (OneIn(3)) name += static_cast<char>(engine::Random().Range(int{'A'}, int{'Z'}));
  return name + MaybeNumber();
}

}  // namespace

std::string GeneratePlayerName() {
  // One draw per statement, so that their order does not depend on the compiler.
  std::string name = Pick(_adjectives);
  name += Pick(_nouns);
  return name + MaybeNumber();
}

// About half of the bots are named exactly as players are. Just the chosen branch draws from the
// generator.
std::string GenerateBotName() { return OneIn(2) ? NameFrom(_realNames) : GeneratePlayerName(); }

}  // namespace tools::UniqueNameGenerator
