// The mistakes a modder makes in each kind of content, tried on a copy of the real content: each must fail the build
// with a line that names the file, change no baked byte and not the record, leave the game playing on what was baked
// before, and build again at once, to the same bytes, once it is mended. Each kind is a test of its own, so that the
// kinds are tried side by side.

#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "engine/base/files.h"
#include "support/process.h"
#include "tests/bake/content_build.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using support::Process;

/// One mistake in one file of the content, and the file that its line must name, when that is another. A change that
/// the game plays as it is meant is no mistake, and must build and play.
struct Mistake {
  // The key that puts a row into a test: GroupsOfKinds collects the different kinds, and the test
  // tries the rows whose kind is in its group. Rows meant to be counted together must spell it
  // alike. It also becomes part of the test's name, so it is kept to letters.
  std::string kind;
  // The path from the content folder, such as tables/ItemData.csv. The test joins it to the copied
  // folder to find the file to spoil, and where named is empty the same text is what the build's
  // output must hold.
  std::string file;
  // Words for the reports alone, so two rows may share them, as "removed" does from kind to kind.
  // Nothing is chosen by it.
  std::string what;
  // Gets the full path of the file in the copy and changes that file in place. It runs after Kept
  // has read the file, so it need not undo anything itself.
  std::function<void(const std::string& path)> make;
  std::string named = "";
  // Turns the expectation round: the build must succeed and the game must play, and nothing is
  // asked about names or unchanged bytes. As the fields are filled by place, a row that sets this
  // must write named before it, even as "".
  bool played = false;
};

// Makes a mistake that swaps the first place where from stands for to. Later places are left
// alone, so from must be long enough to hit the right one first: "{" in the settings is the brace
// that opens them.
std::function<void(const std::string&)> Change(const std::string& from, const std::string& to) {
  // The texts are captured by copy, because the function is kept in the table and called long
  // after the arguments of this call are gone.
  return [=](const std::string& path) {
    // The value must be there: a file that is missing or cannot be read has none, and value() then
    // throws. So a row must name a file that stands in the content and is open to reading before
    // the mistake.
    std::string text = engine::ReadFile(path).value();
    const size_t at = text.find(from);
    // When the content has been edited so that the text is gone, this fails the test and says
    // which text. It leaves just this lambda, not the test, so the file stays unspoiled and the
    // row goes on to be reported as built too.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << path;
    // The replacement may be longer or shorter than what it replaces. Line numbers that a row
    // expects after this place move with the newlines that the new text adds or takes away.
    engine::WriteFile(path, text.replace(at, from.size(), to));
  };
}

// Makes a mistake that puts text after the end of the file. It adds no newline of its own in
// front, so the text starts on a line of its own only where the file ends with a newline.
std::function<void(const std::string&)> Append(const std::string& more) {
  // The old text is read in full before WriteFile is called, since arguments are worked out before
  // the call, so the same path can be read and written in one statement.
  return [=](const std::string& path) { engine::WriteFile(path, engine::ReadFile(path).value() + more); };
}

// Makes a mistake that throws the old content away for the given bytes. An empty string leaves an
// empty file, which is a different case from Remove, where there is no file at all.
std::function<void(const std::string&)> Become(const std::string& bytes) {
  // The bytes go in by their length, so a zero byte among them is part of the string, as kGarbage
  // needs.
  return [=](const std::string& path) { engine::WriteFile(path, bytes); };
}

// Takes the file alone; its folder stays. Kept holds the bytes by then, and PutBack writes the
// file anew.
void Remove(const std::string& path) { fs::remove(path); }
// Clears every permission bit, so that the file is there but cannot be opened. This does not stop
// root, which is why TryBuild takes root's power to pass over permissions away from the build.
void Close(const std::string& path) { fs::permissions(path, fs::perms::none); }
// Leaves a file that begins well and breaks off in the middle, as after a copy that was stopped.
void CutInHalf(const std::string& path) {
  const std::string text = engine::ReadFile(path).value();
  // The half is counted in bytes and rounded down: of 7 bytes the first 3 stay. The cut may fall
  // inside a word, a tag or a character.
  engine::WriteFile(path, text.substr(0, text.size() / 2));
}
/// The first row under the header once more.
void RepeatFirstRow(const std::string& path) {
  // The file must end with a newline, or the repeated row would be joined to the last one instead
  // of standing under it.
  const std::string text = engine::ReadFile(path).value();
  // The place just after the header's newline. In "id,name\n1,a\n2,b\n" the first newline is at 7,
  // so the row starts at 8.
  const size_t start = text.find('\n') + 1;
  // The count takes the row with its newline: with the row at 8 and its newline at 11, 11 + 1 - 8
  // = 4 characters, "1,a\n". They go to the end, so the id appears twice while the rows before
  // keep their places.
  engine::WriteFile(path, text + text.substr(start, text.find('\n', start) + 1 - start));
}
/// The second row removed, which the game reads by its place.
void RemoveSecondRow(const std::string& path) {
  // Not const, as the row is erased from this very string before it is written back.
  std::string text = engine::ReadFile(path).value();
  // The inner search ends the header, the outer one ends the first row, and one more steps to the
  // second row. In "id,name\n1,a\n2,b\n" these are 7, then 11, then 12.
  const size_t start = text.find('\n', text.find('\n') + 1) + 1;
  // Erases up to and including the row's newline, so no empty line is left and the rows below move
  // up by one. If the second row were the last and had no newline, npos + 1 would wrap to 0 and
  // the count to a huge number, which erase cuts off at the end of the text.
  engine::WriteFile(path, text.erase(start, text.find('\n', start) + 1 - start));
}

std::function<void(const std::string&)> Prepend(const std::string& start) {
  // Like Append, this reads the whole file before writing it, and throws if the file cannot be
  // read.
  return [=](const std::string& path) { engine::WriteFile(path, start + engine::ReadFile(path).value()); };
}

/// Lines put first in the first model of the props.
std::function<void(const std::string&)> InPad(const std::string& lines) {
  // The header line is matched with its newline and written back before the new lines, so the
  // model keeps its name and its old pieces follow the new ones. The lines must bring their own
  // indent and their last newline.
  return Change("model props/pad scenery:\n", "model props/pad scenery:\n" + lines);
}

// Three bytes that an editor may put before the text without showing them, which makes this a
// mistake that a modder cannot see in the file.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The length is given because a zero byte stands third: built from the bare literal, the string
// would end after two bytes. The 16 counts the 15 bytes written here and the zero that closes the
// literal.
const std::string kGarbage = std::string("\xff\xfe\x00\x01 garbage \x7f\x80", 16);

// clang-format off
const std::vector<Mistake> kMistakes = {
    {"tables", "tables/stagedata.csv", "a cell too many", Append("1,2,3,4,5,6,7,8,9,10\n")},
    {"tables", "tables/stagedata.csv", "text for a number", Change("1,1,0#10#1.23", "1,x,0#10#1.23")},
    {"tables", "tables/stagedata.csv", "nan", Change("0#10#1.23", "0#10#nan")},
    {"tables", "tables/stagedata.csv", "1e308", Change("0#10#1.23", "0#10#1e308")},
    {"tables", "tables/stagedata.csv", "a reward item that names nothing", Change("1#1|2#3|7#2", "99#1|2#3|7#2")},
    {"tables", "tables/stagedata.csv", "a required row removed", RemoveSecondRow},
    {"tables", "tables/TaskData.csv", "a task kind that names nothing", Change("1,0,0,login", "1,9,0,login")},
    {"tables", "tables/ItemData.csv", "a picture that does not exist", Change("items/blueprint", "items/nothing")},
    {"tables", "tables/ItemData.csv", "an id twice", RepeatFirstRow},
    {"tables", "tables/ItemData.csv", "removed", Remove},
    {"tables", "tables/leveldata.csv", "emptied", Become("")},
    {"tables", "tables/SpinData.csv", "garbage", Become(kGarbage)},
    {"tables", "tables/mechadata.csv", "mode 000", Close},

    {"settings", "settings.json", "the last brace cut", [](const std::string& path) {
       // A row whose change none of the helpers makes brings a function of its own, under the same
       // rule: it changes the one file it is given.
       std::string text = engine::ReadFile(path).value();
       // Searching from the end finds the brace that closes the whole object, not one of an inner
       // object. What follows the brace goes with it, and everything before it stays well formed.
       engine::WriteFile(path, text.substr(0, text.rfind('}')));
     }},
    {"settings", "settings.json", "a number for true or false", Change("\"developerKeys\": false", "\"developerKeys\": 1")},
    {"settings", "settings.json", "a version below zero", Change("\"versionCode\": 1", "\"versionCode\": -1")},
    {"settings", "settings.json", "a setting that names nothing", Change("{", "{\n  \"noSuchSetting\": 1,")},
    {"settings", "settings.json", "a setting twice", Change("{", "{\n  \"developerKeys\": true,")},
    {"settings", "settings.json", "removed", Remove},
    {"settings", "settings.json", "emptied", Become("")},
    {"settings", "settings.json", "garbage", Become(kGarbage)},
    {"settings", "settings.json", "mode 000", Close},

    {"templates", "templates/Scenery/Lamp.yaml", "a bracket left open", Append("broken: [1, 2\n")},
    {"templates", "templates/Scenery/Lamp.yaml", "a list for a model", Change("model: props/lamppost", "model: [1, 2]")},
    {"templates", "templates/Scenery/Lamp.yaml", "a model that names nothing", Change("props/lamppost", "props/nothing")},
    {"templates", "templates/Scenery/Lamp.yaml", "a key twice", Append("model: props/lamppost\n")},
    {"templates", "templates/Scenery/Lamp.yaml", "extends nothing", Change("model:", "extends: Nothing/Here\nmodel:")},
    {"templates", "templates/Scenery/Lamp.yaml", "removed while others extend it", Remove},
    {"templates", "templates/Simulated/AdCard.yaml", "a size below zero", Change("size: [920, 1080]", "size: [-920, 1080]")},
    {"templates", "templates/Simulated/AdCard.yaml", "a size of 1e308", Change("size: [920, 1080]", "size: [1e308, 1080]")},
    {"templates", "templates/Data/SoundLibrary.yaml", "a clip that names nothing", Change("coin_1", "coin_9")},
    {"templates", "templates/Data/SoundLibrary.yaml", "emptied", Become("")},
    {"templates", "templates/Scenery/Sign.yaml", "garbage", Become(kGarbage)},
    {"templates", "templates/Scenery/Flag.yaml", "mode 000", Close},

    {"scenes", "scenes/Main.yaml", "a brace left open", Append("  - {name: Broken\n")},
    {"scenes", "scenes/Main.yaml", "a number for a template", Change("extends: Core/Loading", "extends: 5")},
    {"scenes", "scenes/Main.yaml", "a template that names nothing", Change("Core/Loading", "Core/Nothing")},
    {"scenes", "scenes/Main.yaml", "a component that names nothing", Change("SDKDemo:", "NoSuchComponent:")},
    {"scenes", "scenes/Main.yaml", "a key twice", Change("children:", "children: []\nchildren:")},
    {"scenes", "scenes/Main.yaml", "removed", Remove},
    {"scenes", "scenes/Main.yaml", "emptied", Become("")},
    {"scenes", "scenes/Main.yaml", "garbage", Become(kGarbage)},
    {"scenes", "scenes/Main.yaml", "mode 000", Close},

    {"animations", "animations/robot.yaml", "a brace left open", Append("  broken: {length: 1\n")},
    {"animations", "animations/robot.yaml", "text for a length", Change("length: 1", "length: long")},
    {"animations", "animations/robot.yaml", "a length below zero", Change("length: 1", "length: -1")},
    {"animations", "animations/robot.yaml", "a length of 1e308", Change("length: 1", "length: 1e308")},
    {"animations", "animations/robot.yaml", "a key past its clip's end", Change("0.79: 0, 1: 0}", "0.79: 0, 5: 0}")},
    {"animations", "animations/robot.yaml", "a clip twice", Change("clips:\n", "clips:\n  slump: {length: 1}\n")},
    {"animations", "animations/robot.yaml", "removed", Remove},
    {"animations", "animations/robot.yaml", "emptied", Become("")},
    {"animations", "animations/robot.yaml", "garbage", Become(kGarbage)},
    {"animations", "animations/robot.yaml", "mode 000", Close},

    {"theme", "theme.yaml", "a quote left open", Change("ink: \"#221a4a\"", "ink: \"#221a4a")},
    {"theme", "theme.yaml", "a list for a colour", Change("ink: \"#221a4a\"", "ink: [1, 2]")},
    {"theme", "theme.yaml", "a colour that is none", Change("ink: \"#221a4a\"", "ink: \"#zzzzzz\"")},
    {"theme", "theme.yaml", "a colour that the game uses removed", Change("ink: \"#221a4a\"", "")},
    {"theme", "theme.yaml", "a colour twice", Append("ink: \"#000000\"\n")},
    {"theme", "theme.yaml", "removed", Remove},
    {"theme", "theme.yaml", "emptied", Become("")},
    {"theme", "theme.yaml", "garbage", Become(kGarbage)},
    {"theme", "theme.yaml", "mode 000", Close},

    {"pictures", "pictures/icons/controls.svg", "cut in half", CutInHalf},
    {"pictures", "pictures/icons/controls.svg", "an unknown paint", Change("url(#white)", "url(#nothing)")},
    {"pictures", "pictures/icons/controls.svg", "a use of nothing", Change("<symbol id=\"close\">", "<symbol id=\"close\"><use href=\"#nothing\"/>")},
    {"pictures", "pictures/icons/controls.svg", "a width below zero", Change("stroke-width=\"28\"", "stroke-width=\"-28\"")},
    {"pictures", "pictures/icons/controls.svg", "text for a width", Change("stroke-width=\"28\"", "stroke-width=\"wide\"")},
    {"pictures", "pictures/icons/controls.svg", "a view of 1e308", Change("-64 -62 128 128", "-64 -62 1e308 128")},
    {"pictures", "pictures/icons/controls.svg", "an id twice", Change("<symbol id=\"plus\">", "<symbol id=\"close\">")},
    {"pictures", "pictures/icons/controls.svg", "removed while others use it", Remove},
    {"pictures", "pictures/icons/controls.svg", "emptied", Become("")},
    {"pictures", "pictures/icons/controls.svg", "garbage", Become(kGarbage)},
    {"pictures", "pictures/icons/controls.svg", "mode 000", Close},

    {"models", "models/props.yaml", "a bracket left open", Change("lathe iron:steel 1.88 0", "lathe iron:steel 1.88 0 [")},
    {"models", "models/props.yaml", "text for the sides", Change("sides 16", "sides many")},
    {"models", "models/props.yaml", "a size below zero", Change("iron:steel 1.88 0 1.88", "iron:steel -1.88 0 1.88")},
    {"models", "models/props.yaml", "sides 0", Change("sides 16", "sides 0")},
    {"models", "models/props.yaml", "a colour that names nothing", Change("iron:steel 1.88", "nothing:steel 1.88")},
    {"models", "models/props.yaml", "a model twice", Append("model props/pad scenery:\n  - disc iron 1 at 0 0 0\n")},
    {"models", "models/props.yaml", "a model that others name renamed", Change("model props/pad ", "model props/padx ")},
    {"models", "models/props.yaml", "removed", Remove},
    {"models", "models/props.yaml", "emptied", Become("")},
    {"models", "models/props.yaml", "garbage", Become(kGarbage)},
    {"models", "models/props.yaml", "mode 000", Close},

    {"sounds", "sounds/interface.yaml", "emptied", Become("")},
    {"sounds", "sounds/interface.yaml", "a bracket left open", Append("broken: [1, 2\n")},
    {"sounds", "sounds/interface.yaml", "text for a loudness", Change("loudness: -22", "loudness: loud")},
    {"sounds", "sounds/interface.yaml", "a length below zero", Change("seconds: 0.06", "seconds: -1")},
    {"sounds", "sounds/interface.yaml", "a pitch of nan", Change("pitch: [520, 880]", "pitch: [nan, 880]")},
    {"sounds", "sounds/interface.yaml", "a wave that names nothing", Change("wave: sine", "wave: nothing")},
    {"sounds", "sounds/interface.yaml", "a clip that others name renamed", Change("\ncoin:", "\ncoins:")},
    {"sounds", "sounds/interface.yaml", "a clip twice", Append("click:\n  loudness: -22\n  voices:\n    - {wave: sine, seconds: 0.1}\n")},
    {"sounds", "sounds/interface.yaml", "removed", Remove},
    {"sounds", "sounds/interface.yaml", "garbage", Become(kGarbage)},
    {"sounds", "sounds/interface.yaml", "mode 000", Close},

    {"fonts", "fonts.yaml", "a font that is not there", Change("mplus/Mplus1-Black.otf", "mplus/None.otf")},
    {"fonts", "fonts.yaml", "a font that is no font", Change("/usr/share/fonts/opentype/mplus/Mplus1-Black.otf", "/etc/hostname")},
    {"fonts", "fonts.yaml", "a bracket left open", Append("title: [\n")},
    {"fonts", "fonts.yaml", "a list for the characters", Change("characters: \"", "characters: [1]\nnote: \"")},
    {"fonts", "fonts.yaml", "characters that the font lacks", Change("characters: \"", "characters: \"\xF0\x9F\x9C\x81")},
    {"fonts", "fonts.yaml", "a font twice", Append("body: /usr/share/fonts/opentype/mplus/Mplus1-Black.otf\n")},
    {"fonts", "fonts.yaml", "removed", Remove},
    {"fonts", "fonts.yaml", "emptied", Become("")},
    {"fonts", "fonts.yaml", "garbage", Become(kGarbage)},
    {"fonts", "fonts.yaml", "mode 000", Close},

    {"shaders", "shaders/quad.frag", "not the shading language", Append("this is not a shader\n")},
    {"shaders", "shaders/quad.frag", "a name that names nothing", Append("void helper() { float x = noSuchThing; }\n")},
    {"shaders", "shaders/quad.frag", "a value of the wrong type", Append("void helper() { float x = vec3(1.0); }\n")},
    {"shaders", "shaders/quad.frag", "main twice", Append("void main() {}\n")},
    {"shaders", "shaders/quad.frag", "removed", Remove},
    {"shaders", "shaders/quad.frag", "emptied", Become("")},
    {"shaders", "shaders/quad.frag", "garbage", Become(kGarbage)},
    {"shaders", "shaders/quad.frag", "mode 000", Close},

    {"streaming", "streaming/mytxt.txt", "a bracket left open", CutInHalf},
    {"streaming", "streaming/mytxt.txt", "text for a life", Change("\"life\": 25", "\"life\": \"x\"")},
    {"streaming", "streaming/mytxt.txt", "a life below zero", Change("\"life\": 25", "\"life\": -25")},
    {"streaming", "streaming/mytxt.txt", "a life of 1e308", Change("\"life\": 25", "\"life\": 1e308")},
    // The waves take their enemies from the tables, and only a tool shows the wave table's models.
    {"streaming", "streaming/mytxt.txt", "a mesh that names nothing", Change("\"meshIndex\": 0", "\"meshIndex\": 99"), "", true},
    {"streaming", "streaming/mytxt.txt", "removed", Remove},
    {"streaming", "streaming/mytxt.txt", "emptied", Become("")},
    {"streaming", "streaming/mytxt.txt", "garbage", Become(kGarbage)},
    {"streaming", "streaming/mytxt.txt", "mode 000", Close},

    // What a shader's includes and its first bytes may do wrong, named at the line of the include or of the mark: a
    // mark in the shader of a stage is named at its line, not as the stage that lacks its main.
    {"shaderlines", "shaders/quad.frag", "includes itself", Append("#include \"quad.frag\"\n")},
    {"shaderlines", "shaders/mesh_inputs.glsl", "includes itself", Append("#include \"mesh_inputs.glsl\"\n")},
    {"shaderlines", "shaders/frame.glsl", "includes what includes it", Append("#include \"mesh_inputs.glsl\"\n")},
    {"shaderlines", "shaders/frame.glsl", "includes a shader that includes it", Append("#include \"glossy.frag\"\n"),
     "content/shaders/"},
    {"shaderlines", "shaders/quad.frag", "a byte-order mark", Prepend(kByteOrderMark), "content/shaders/quad.frag:1:"},
    {"shaderlines", "shaders/frame.glsl", "a byte-order mark in an included file", Prepend(kByteOrderMark)},
    {"shaderlines", "shaders/quad.frag", "an include of nothing", Append("#include \"nothing.glsl\"\n")},
    {"shaderlines", "shaders/mesh_inputs.glsl", "an include misspelt", Change("\"frame.glsl\"", "\"Frame.glsl\"")},
    {"shaderlines", "shaders/quad.frag", "an include without a name", Append("#include \"\"\n")},
    // A shader with all that it includes is held to 1 MiB, however it grows: the line that passes it is named.
    {"shaderlines", "shaders/mesh_inputs.glsl", "a file included 2,000 times",
     Change("#include \"frame.glsl\"\n", [] {
       // The lambda is called where it stands, so the text is made once, while the table is built,
       // and Change gets a finished string.
       std::string many;
       // Each line is 22 bytes, so the 2,000 lines come to 44,000 bytes, well under 1 MiB by
       // themselves: it is the included text that passes the limit. The line expected below is
       // where the sum passes it, so it moves when the included file grows or shrinks.
       for (int i = 0; i < 2000; ++i) many += "#include \"frame.glsl\"\n";
       return many;
     }()), "content/shaders/mesh_inputs.glsl:1191: with what it includes, the shader is longer than 1048576 bytes"},
    {"shaderlines", "shaders/quad.frag", "a comment of 2 MiB", Append("// " + std::string(2 << 20, '=') + "\n"),
     "content/shaders/quad.frag:8: with what it includes, the shader is longer than 1048576 bytes"},

    // What nested repeats, rings and mirrors make together, each within its own range.
    {"modelsizes", "models/props.yaml", "a ring of 1000 in a repeat of 1000",
     InPad("  - group repeat 1000:\n      - disc iron 1 ring 1000 about y\n")},
    {"modelsizes", "models/props.yaml", "a mirrored repeat of rings",
     InPad("  - group repeat 100 mirror:\n      - disc iron 1 ring 100 about y\n")},
    {"modelsizes", "models/props.yaml", "three nested repeats of 30",
     InPad("  - group repeat 30:\n      - group repeat 30:\n          - disc iron 1 repeat 30\n")},
    {"modelsizes", "models/props.yaml", "a piece used 1000 times", Change("[use coffer]", "[use coffer repeat 1000]")},
    {"modelsizes", "models/props.yaml", "a ring of a piece", Change("use coffer body=violet gem=red", "use coffer body=violet gem=red ring 1000 about y")},
    {"modelsizes", "models/props.yaml", "a repeat by a formula",
     InPad("  - group ring 50*2 about y:\n      - disc iron 1 repeat 10*10+1\n")},
    {"modelsizes", "models/props.yaml", "many lines of 1000 side by side",
     InPad([] {
       // Built by a loop and inserted in the pad as lines of equal depth, so here the count comes
       // from adding up, not from nesting as in the rows above.
       std::string lines;
       // Eleven lines of 1,000 discs make 11,000 in one model, though no single line asks for more
       // than 1,000.
       for (int i = 0; i < 11; ++i) lines += "  - disc iron 1 repeat 1000\n";
       return lines;
     }())},
    {"modelsizes", "models/props.yaml", "a repeat of 1000 around a part",
     Change("model props/drone:\n", "model props/drone:\n  - part Swarm repeat 1000:\n      - box red .1 .1 .1 mirror repeat 10\n")},

    // Numbers of a picture that the renderer would ignore, clamp or draw wrong, or the build would.
    {"picturenumbers", "pictures/icons/controls.svg", "an outline of nan", Change("data-outline=\"7\"", "data-outline=\"nan\"")},
    {"picturenumbers", "pictures/icons/controls.svg", "an outline below zero", Change("data-outline=\"7\"", "data-outline=\"-7\"")},
    {"picturenumbers", "pictures/icons/controls.svg", "a drop of 1e308", Change("data-drop=\"3\"", "data-drop=\"1e308\"")},
    {"picturenumbers", "pictures/icons/controls.svg", "a scale of nan", Change("<symbol id=\"plus\">", "<symbol id=\"plus\" data-scale=\"nan\">")},
    {"picturenumbers", "pictures/icons/controls.svg", "a stroke of 1e308", Change("stroke-width=\"28\"", "stroke-width=\"1e308\"")},
    {"picturenumbers", "pictures/icons/controls.svg", "a stroke past a float", Change("stroke-width=\"28\"", "stroke-width=\"1e39\"")},
    {"picturenumbers", "pictures/icons/controls.svg", "a stroke of 1e308 in a style", Change("style=\"opacity:.5\"", "style=\"stroke-width:1e308\"")},
    {"picturenumbers", "pictures/icons/controls.svg", "an opacity past 1", Change("style=\"opacity:.5\"", "opacity=\"5\"")},
    {"picturenumbers", "pictures/icons/controls.svg", "a centre a billion away", Change("<circle cy=\"39\"", "<circle cy=\"1e9\"")},
    {"picturenumbers", "pictures/_shared.svg", "a stop past the end", Change("offset=\".5\"", "offset=\"150%\"")},
    {"picturenumbers", "pictures/_shared.svg", "a rule's stroke below zero", Change("stroke-width: 3.5", "stroke-width: -3.5")},

    // The numbers of a path, of a list of points and of a transform, which the renderer would stop at or draw wrong.
    {"picturenumbers", "pictures/icons/controls.svg", "a path's place of nan", Change("M-38 0H38", "M-38 0Hnan"), "content/pictures/icons/controls.svg:3: d holds \"nan\""},
    {"picturenumbers", "pictures/icons/controls.svg", "a path's place of inf", Change("32 32M32", "32 inf M32"), "content/pictures/icons/controls.svg:2: d holds \"inf\""},
    {"picturenumbers", "pictures/icons/controls.svg", "a path's place of 1e308", Change("M-16-38 22 0-16 38", "M-16-38 22 1e308-16 38"), "content/pictures/icons/controls.svg:5: d holds 1e308"},
    {"picturenumbers", "pictures/icons/controls.svg", "a path's place past 100,000", Change("M16-38-22 0 16 38", "M16-38-22 0 160000 38"), "content/pictures/icons/controls.svg:6: d holds 160000"},
    {"picturenumbers", "pictures/icons/controls.svg", "an arc's radius of 1e308", Change("A38 38 0 1 1 24-29", "A1e308 38 0 1 1 24-29"), "content/pictures/icons/controls.svg:13: d holds 1e308"},
    {"picturenumbers", "pictures/icons/controls.svg", "a path's last y left out", Change("M-38 2-12 30 40-30", "M-38 2-12 30 40"), "content/pictures/icons/controls.svg:4: d has 5 numbers for 'M'"},
    {"picturenumbers", "pictures/icons/controls.svg", "an arc's flag of 2", Change("A38 38 0 1 1 24-29", "A38 38 0 2 1 24-29"), "content/pictures/icons/controls.svg:13: d holds \"2\""},
    {"picturenumbers", "pictures/icons/controls.svg", "points of nan", Change("<path d=\"M-26-38 40 0-26 38z\"", "<polygon points=\"-26,-38 40,0 -26,nan\""), "content/pictures/icons/controls.svg:7: points holds \"nan\""},
    {"picturenumbers", "pictures/icons/controls.svg", "points without their last y", Change("<path d=\"M-26-38 40 0-26 38z\"", "<polygon points=\"-26,-38 40,0 -26\""), "content/pictures/icons/controls.svg:7: points has 5 numbers"},
    {"picturenumbers", "pictures/icons/controls.svg", "a turn of 1e308", Change("transform=\"rotate(60)\"", "transform=\"rotate(1e308)\""), "content/pictures/icons/controls.svg:31: transform holds 1e308"},
    {"picturenumbers", "pictures/_shared.svg", "a scale of nan", Change("transform=\"scale(.86)\"", "transform=\"scale(nan)\""), "content/pictures/_shared.svg:72: transform holds \"nan\""},
    {"picturenumbers", "pictures/_shared.svg", "a move a million away", Change("translate(-26 -22)", "translate(-26e6 -22)"), "content/pictures/_shared.svg:73: transform holds -26e6"},
    {"picturenumbers", "pictures/icons/controls.svg", "a transform misspelt", Change("rotate(120)", "rotat(120)"), "content/pictures/icons/controls.svg:31: transform holds \"rotat\""},
    {"picturenumbers", "pictures/icons/controls.svg", "a turn about one number", Change("rotate(120)", "rotate(120 4)"), "content/pictures/icons/controls.svg:31: transform has 2 numbers for 'rotate'"},
    {"picturenumbers", "pictures/icons/controls.svg", "an ink line of 60 at 15 pixels to a unit", Change("<symbol id=\"plus\">", "<symbol id=\"plus\" data-scale=\"15\" data-outline=\"60\">"), "content/pictures/icons/controls.svg:3: an ink line"},

    // Font paths that are no font file, said as what they are, and characters listed more than once or more than the
    // sheet holds.
    {"fontlines", "fonts.yaml", "a folder for a font", Change("/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf", "/usr/share/fonts/opentype"), "content/fonts.yaml:2: this is a folder"},
    {"fontlines", "fonts.yaml", "the font's folder with a slash", Change("mplus/Mplus1-Black.otf", "mplus/"), "content/fonts.yaml:1: this is a folder"},
    {"fontlines", "fonts.yaml", "/dev/zero for a font", Change("/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf", "/dev/zero"), "content/fonts.yaml:2: this is a device"},
    {"fontlines", "fonts.yaml", "/dev/null for a font", Change("/usr/share/fonts/opentype/mplus/Mplus1-Black.otf", "/dev/null"), "content/fonts.yaml:1: this is a device"},
    {"fontlines", "fonts.yaml", "/dev/urandom for a font", Change("/usr/share/fonts/opentype/mplus/Mplus1-Black.otf", "/dev/urandom"), "content/fonts.yaml:1: this is a device"},
    {"fontlines", "fonts.yaml", "a character twice", Change("characters: \"", "characters: \"\u20ac")},
    {"fontlines", "fonts.yaml", "a character 200,000 times", Change("characters: \"", "characters: \"" + [] {
       // This text goes inside the quotes of the characters setting, right after the opening one,
       // so it must hold no quote and no newline.
       std::string many;
       // One character over and over, two bytes each in UTF-8, so the list grows by 400,000 bytes
       // while it names just one character more. That sets it apart from the row on more
       // characters than the sheet holds, where each one is new.
       for (int i = 0; i < 200'000; ++i) many += "\u00a3";
       return many;
     }())},
    {"fontlines", "fonts.yaml", "a character that is baked anyway", Change("characters: \"", "characters: \"A")},
    {"fontlines", "fonts.yaml", "more characters than the sheet holds", Change("characters: \"", "characters: \"" + [] {
       // Holds 3,000 different characters of three bytes each, 9,000 bytes in all, still on one
       // line of the file, so the line number of the setting stays as it was.
       std::string many;
       // Runs from 0x4e00 through 0x59b7. The whole range lies between 0x800 and 0xffff, where
       // UTF-8 takes three bytes, so one form of encoding serves for every code.
       for (int code = 0x4e00; code < 0x4e00 + 3000; ++code) {
         // The top four bits go into the first byte and two groups of six into the others. For
         // 0x4e00 these are 4, 0x38 and 0, which gives the bytes E4 B8 80. The shifts bind tighter
         // than & and |, so they need no brackets of their own.
         many += {char(0xE0 | code >> 12), char(0x80 | (code >> 6 & 0x3F)), char(0x80 | (code & 0x3F))};
       }
       return many;
     }()), "content/fonts.yaml:4:"},

    // The clips that templates play, by their names in the animations.
    {"clips", "templates/UI/TipBoss.yaml", "a clip that names nothing", Change("autoPlay: alarm", "autoPlay: alarmx")},
    {"clips", "templates/UI/TipBoss.yaml", "a clip in the wrong case", Change("autoPlay: alarm", "autoPlay: Alarm")},
    {"clips", "templates/UI/TipBoss.yaml", "a clip without animations", Change("animations: ui/banner, ", "")},
    {"clips", "templates/UI/TipBoss.yaml", "a clip of other animations", Change("ui/banner", "ui/shine")},
    {"clips", "animations/ui/banner.yaml", "a clip that a template plays renamed", Change("  alarm:", "  alarms:"), "templates/UI/TipBoss.yaml:4"},
    {"clips", "animations/ui/banner.yaml", "a clip that the code plays renamed", Change("  NewComplete:", "  newComplete:"), "templates/UI/TipWave.yaml"},
    {"clips", "templates/UI/TipWave.yaml", "a banner on animations without its clip", Change("ui/banner", "ui/shine")},
    {"clips", "templates/UI/LevelComplete.yaml", "a clip that names nothing", Change("autoPlay: cheer", "autoPlay: cheers")},
    {"clips", "templates/Effects/StageWon.yaml", "a clip that names nothing", Change("autoPlay: salvo", "autoPlay: salvos")},
    {"clips", "animations/ui/level_complete.yaml", "a clip that a template plays renamed", Change("  cheer:", "  cheering:"), "templates/UI/LevelComplete.yaml:4"},

    // What the game would read as something else: a loop that is not plainly true or false, a number beyond its range.
    {"animationfields", "animations/robot.yaml", "a loop of maybe", Change("loop: true", "loop: maybe"), "animations/robot.yaml:12"},
    {"animationfields", "animations/robot.yaml", "a loop of yes", Change("loop: true", "loop: yes"), "animations/robot.yaml:12"},
    {"animationfields", "animations/robot.yaml", "a loop of 1", Change("loop: true", "loop: 1"), "animations/robot.yaml:12"},
    {"animationfields", "animations/robot.yaml", "a loop in quotes", Change("loop: true", "loop: \"true\""), "animations/robot.yaml:12"},
    {"animationfields", "animations/robot.yaml", "a fade of 1e308", Change("fade: 0.35", "fade: 1e308"), "animations/robot.yaml:45"},
    {"animationfields", "animations/robot.yaml", "a fade below zero", Change("fade: 0.35", "fade: -0.05"), "animations/robot.yaml:45"},
    {"animationfields", "animations/robot.yaml", "an after below zero", Change("fade: 0.12", "fade: 0.12, after: -1"), "animations/robot.yaml:46"},
    {"animationfields", "animations/robot.yaml", "an after of 1e308", Change("fade: 0.12", "fade: 0.12, after: 1e308"), "animations/robot.yaml:46"},
    {"animationfields", "animations/enemy.yaml", "a fade beyond a billion", Change("fade: 0.05", "fade: 2e9"), "animations/enemy.yaml:26"},
    {"animationfields", "animations/ui/banner.yaml", "a field's key of 1e308", Change("Words.CanvasGroup.alpha: {0: 0,", "Words.CanvasGroup.alpha: {0: 1e308,"), "animations/ui/banner.yaml:8"},

    // The objects that the code looks up in the first scene, each once.
    {"firstscene", "scenes/Main.yaml", "the loading panel removed", Change("  - extends: Core/Loading\n", "")},
    {"firstscene", "scenes/Main.yaml", "the comic removed", Change("  - extends: UI/Scene/Comic\n", "")},
    {"firstscene", "scenes/Main.yaml", "the loading panel twice", Append("  - extends: Core/Loading\n"), "scenes/Main.yaml:11"},
    {"firstscene", "scenes/Main.yaml", "the comic twice", Append("  - extends: UI/Scene/Comic\n"), "scenes/Main.yaml:11"},
    {"firstscene", "scenes/Main.yaml", "the managers twice", Change("  - extends: Core/Managers\n", "  - extends: Core/Managers\n  - extends: Core/Managers\n"), "scenes/Main.yaml:6"},
    {"firstscene", "scenes/Main.yaml", "the battlefield twice", Change("  - extends: Battle/Battlefield\n", "  - extends: Battle/Battlefield\n  - extends: Battle/Battlefield\n"), "scenes/Main.yaml:7"},
    {"firstscene", "scenes/Main.yaml", "the interface twice", Change("  - extends: Hud/Interface\n", "  - extends: Hud/Interface\n  - extends: Hud/Interface\n"), "scenes/Main.yaml:9"},
    {"firstscene", "scenes/Main.yaml", "the sound player twice", Change("  - extends: Services/SoundPlayer\n", "  - extends: Services/SoundPlayer\n  - extends: Services/SoundPlayer\n"), "scenes/Main.yaml:5"},
    {"firstscene", "scenes/Main.yaml", "the studio twice", Append("  - extends: UI/Scene/Studio\n"), "scenes/Main.yaml:11"},

    // Each syntax mistake of the settings, at its line.
    {"settingslines", "settings.json", "a comma left out", Change("\"version\": \"1.0.0\",", "\"version\": \"1.0.0\""), "settings.json:5:"},
    {"settingslines", "settings.json", "a comma twice", Change("\"versionCode\": 1,", "\"versionCode\": 1,,"), "settings.json:5:"},
    {"settingslines", "settings.json", "a comma too many", Change("\"evt140\"", "\"evt140\","), "settings.json:96:"},
    {"settingslines", "settings.json", "a word misspelt", Change("\"developerKeys\": false", "\"developerKeys\": fals"), "settings.json:6:"},
    {"settingslines", "settings.json", "a quote left open", Change("\"Rivet Rampart\"", "\"Rivet Rampart"), "settings.json:2:"},
    {"settingslines", "settings.json", "a key without quotes", Change("\"packageName\"", "packageName"), "settings.json:3:"},
    {"settingslines", "settings.json", "a key without its colon", Change("\"packageName\":", "\"packageName\""), "settings.json:3:"},
    {"settingslines", "settings.json", "single quotes", Change("\"version\": \"1.0.0\"", "'version': '1.0.0'"), "settings.json:4:"},
    {"settingslines", "settings.json", "a comment", Change("{\n", "{\n  // the game's settings\n"), "settings.json:2:"},
    {"settingslines", "settings.json", "a brace closed early", Change("\"adjustEventTokens\": {", "\"adjustEventTokens\": {}"), "settings.json:17:"},

    // Each mistake of the wave table, at its line.
    {"wavelines", "streaming/mytxt.txt", "a life below zero", Change("\"life\": 43}, {", "\"life\": -43}, {"), "mytxt.txt:4:"},
    {"wavelines", "streaming/mytxt.txt", "a life of 1e308", Change("\"life\": 43}, {", "\"life\": 1e308}, {"), "mytxt.txt:4:"},
    {"wavelines", "streaming/mytxt.txt", "text for a life", Change("\"life\": 43}, {", "\"life\": \"x\"}, {"), "mytxt.txt:4:"},
    {"wavelines", "streaming/mytxt.txt", "a model below zero", Change("\"meshIndex\": 1, \"life\": 101}", "\"meshIndex\": -1, \"life\": 101}"), "mytxt.txt:7:"},
    {"wavelines", "streaming/mytxt.txt", "a model that is no whole number", Change("\"meshIndex\": 1, \"life\": 101}", "\"meshIndex\": 1.5, \"life\": 101}"), "mytxt.txt:7:"},
    {"wavelines", "streaming/mytxt.txt", "a comma left out", Change("\"life\": 43}, {", "\"life\": 43} {"), "mytxt.txt:4:"},
    {"wavelines", "streaming/mytxt.txt", "a comma twice", Change("\"life\": 43}, {", "\"life\": 43},, {"), "mytxt.txt:4:"},
    {"wavelines", "streaming/mytxt.txt", "a comma too many", Change("{\"meshIndex\": 0, \"life\": 25}]},", "{\"meshIndex\": 0, \"life\": 25},]},"), "mytxt.txt:2:"},
    {"wavelines", "streaming/mytxt.txt", "a list twice", Change("{\"bossInfos\"", "{\"bossInfos\": [], \"bossInfos\""), "mytxt.txt:6:"},
    {"wavelines", "streaming/mytxt.txt", "a word misspelt", Change("\"isDefult\": false", "\"isDefult\": False"), "mytxt.txt:1:"},
    {"wavelines", "streaming/mytxt.txt", "a number cut short", Change("\"life\": 43}, {", "\"life\": 43.}, {"), "mytxt.txt:4:"},
    {"wavelines", "streaming/mytxt.txt", "text for a life, by its field", Change("\"life\": 43}, {", "\"life\": \"x\"}, {"), "mytxt.txt:4: 'life'"},
    {"wavelines", "streaming/mytxt.txt", "a list for a model, by its field", Change("\"meshIndex\": 1, \"life\": 101}", "\"meshIndex\": [1], \"life\": 101}"), "mytxt.txt:7: 'meshIndex'"},
    {"wavelines", "streaming/mytxt.txt", "text for true or false, by its field", Change("\"isDefult\": false", "\"isDefult\": \"no\""), "mytxt.txt:1: 'isDefult'"},
    {"wavelines", "streaming/mytxt.txt", "text for the enemies, by its field", Change("{\"bossInfos\"", "{\"enemyInfos\": \"none\", \"bossInfos\""), "mytxt.txt:6: 'enemyInfos'"},

    // The clips, states and parameters that the code plays or sets by name on the players it finds, named at the
    // template that holds the component which looks them up.
    {"lookups", "animations/ui/shop_button.yaml", "the shop button's clip renamed", Change("  ShopButtonAnimation:", "  ShopButton:"), "templates/Hud/BottomBar.yaml:11"},
    {"lookups", "templates/Hud/BottomBar.yaml", "the shop button on other animations", Change("animations: ui/shop_button", "animations: ui/banner"), "templates/Hud/BottomBar.yaml:11"},
    {"lookups", "animations/scenery.yaml", "the fire's clip renamed", Change("  FireLightAnimation:", "  FireLight:"), "templates/Scenery/Campfire.yaml:11"},
    {"lookups", "templates/Scenery/Campfire.yaml", "the fire on other animations", Change("ClipPlayer: {animations: scenery}", "ClipPlayer: {animations: ui/banner}"), "templates/Scenery/Campfire.yaml:11"},
    {"lookups", "animations/ui/loot_box.yaml", "a state of the loot box renamed", Change("BoxOpenStand_eNormal: spring", "BoxOpenStand: spring"), "templates/UI/FormRewards.yaml"},
    {"lookups", "templates/UI/FormRewards.yaml", "the loot box on other animations", Change("animations: ui/loot_box", "animations: trash_bin"), "templates/UI/FormRewards.yaml"},
    {"lookups", "animations/trash_bin.yaml", "the bin's state renamed", Change("huishouzhan: chomp", "recycle: chomp"), "templates/Battle/Map.yaml:44"},
    {"lookups", "animations/shield.yaml", "the shield's state renamed", Change("hudun1: bubble", "hudun: bubble"), "templates/Battle/Enemy.yaml:8"},
    {"lookups", "animations/enemy.yaml", "the zombies' dying state renamed", Change("Die: fall", "Dying: fall"), "templates/Battle/Enemy.yaml:7"},
    {"lookups", "templates/Bodies/Zombie01.yaml", "a zombie on other animations", Change("animations: gaits/shuffle", "animations: shield"), "templates/Battle/Enemy.yaml:"},
    {"lookups", "animations/robot.yaml", "a robot's state renamed", Change("shengli: cheer", "victory: cheer"), "templates/Battle/Actor.yaml:7"},
    {"lookups", "animations/ui/hand.yaml", "the tutorial hand's trigger renamed", [](const std::string& path) {
       // The parameter is renamed where it is declared, and below where a transition waits for it,
       // so the animation agrees with itself and the name looked up from outside is the one thing
       // amiss. With the first change alone, the file would hold a second mistake.
       Change("Touch: Trigger, Stop: Trigger", "Touch: Trigger, Hold: Trigger")(path);
       // Reads the file again with the first change already in it. Each call of Change writes its
       // result before it returns, so the two can follow one another on the same path.
       Change("when: [Stop]", "when: [Hold]")(path);
     }, "templates/Tutorial/Tutorial.yaml:5"},

    // A field's key in an animation is set as the field's value, so it is of the field's type.
    {"trackvalues", "animations/ui/banner.yaml", "text for an alpha", Change("Words.CanvasGroup.alpha: {0: 0,", "Words.CanvasGroup.alpha: {0: \"x\","), "banner.yaml:8: 'Words.CanvasGroup.alpha'"},
    {"trackvalues", "animations/ui/banner.yaml", "true for an alpha", Change("Words.CanvasGroup.alpha: {0: 0,", "Words.CanvasGroup.alpha: {0: true,"), "banner.yaml:8: 'Words.CanvasGroup.alpha'"},
    {"trackvalues", "animations/ui/banner.yaml", "a list for an alpha", Change("Words.CanvasGroup.alpha: {0: 0,", "Words.CanvasGroup.alpha: {0: [0, 1],"), "banner.yaml:8: 'Words.CanvasGroup.alpha'"},
    {"trackvalues", "animations/ui/fail.yaml", "nothing for an alpha", Change("Banner.CanvasGroup.alpha: {0: 0,", "Banner.CanvasGroup.alpha: {0: null,"), "fail.yaml:6: 'Banner.CanvasGroup.alpha'"},
    {"trackvalues", "animations/scenery.yaml", "text for a light's intensity", Change(".Light.intensity: {0: 1.3,", ".Light.intensity: {0: bright,"), "scenery.yaml:6: '.Light.intensity'"},
    {"trackvalues", "animations/ui/hand.yaml", "a number for a colour", Change("Ripple.Image.color: {0: [1, 1, 1, 0],", "Ripple.Image.color: {0: 5,"), "hand.yaml:10: 'Ripple.Image.color'"},
    {"trackvalues", "animations/ui/hand.yaml", "a colour that is none", Change("Ripple.Image.color: {0: [1, 1, 1, 0],", "Ripple.Image.color: {0: \"#zzzzzz\","), "hand.yaml:10: 'Ripple.Image.color'"},
    {"trackvalues", "animations/ui/loot_box.yaml", "a number for shown or hidden", Change("Shut.active: {0: true}", "Shut.active: {0: 1}"), "loot_box.yaml:15: 'Shut.active'"},
    {"trackvalues", "animations/ui/loot_box.yaml", "text for shown or hidden", Change("Shut.active: {0: true}", "Shut.active: {0: \"true\"}"), "loot_box.yaml:15: 'Shut.active'"},
};
// clang-format on

/// What stood at a path of the content, to be put back as it was, with its time when a copy kept aside mends it.
struct Kept {
  // Must be made before the mistake, as it reads what is on the disk at that moment. Within the
  // constructor, path means the parameter, which has the same text as the member.
  explicit Kept(const std::string& path) : path(path), bytes(engine::ReadFile(path)) {
    // With nothing to read at the path there are no rights and no time to keep, and asking for the
    // time of a missing file would throw.
    if (!bytes) return;
    rights = fs::status(path).permissions();
    // Taken before the mistake touches the file, so this is an older time than the one the mistake
    // leaves behind.
    time = fs::last_write_time(path);
  }
  // Takes away whatever the mistake left and writes the file anew. With timeKept the file gets its
  // old time back; without it, the time of this writing stands. May be called when the file is
  // gone, shut or changed.
  void PutBack(bool timeKept) const {
    // Passed so that the two calls below report a failure here rather than throw: after a Remove
    // there is no file whose rights could be set.
    std::error_code ignored;
    // Opens up what Close shut before it is removed.
    fs::permissions(path, fs::perms::owner_all, ignored);
    // Removes a file or a whole folder alike, and a path where nothing stands is no error to it.
    fs::remove_all(path, ignored);
    // Nothing stood here before, so having removed what came since is the whole of the work.
    if (!bytes) return;
    engine::WriteFile(path, *bytes);
    // Has to follow the writing, which sets the time to now.
    if (timeKept) fs::last_write_time(path, time);
    // The file was made anew and has the rights of any new file, so the kept ones are set again.
    // They come last, when nothing more has to be written.
    fs::permissions(path, rights);
  }
  std::string path;
  // Empty when there was no file or it could not be read, which differs from a file of no bytes.
  // PutBack tells the two apart: it leaves the path bare for the first and writes an empty file
  // for the second.
  std::optional<std::string> bytes;
  // This and the time mean something only when bytes holds a value; PutBack returns before using
  // them otherwise.
  fs::perms rights = fs::perms::none;
  fs::file_time_type time;
};

/// The kinds of content in the order of the table, in a few groups that are tried side by side: each group builds the
/// whole content once before its mistakes, which costs more than the mistakes of one kind. The sounds are baked anew
/// whole at each change, so they are a group of their own, and the others are dealt into the rest.
std::vector<std::vector<std::string>> GroupsOfKinds() {
  // With the sounds' own group this makes four tests. Raising it lets more kinds run at once, at
  // the price of one more full build of the content for each group.
  constexpr size_t kOtherGroups = 3;
  // A vector searched from the start rather than a set, so that the kinds keep the order in which
  // the table first names them.
  std::vector<std::string> kinds;
  for (const Mistake& mistake : kMistakes) {
    if (mistake.kind != "sounds" && std::ranges::find(kinds, mistake.kind) == kinds.end())
      kinds.push_back(mistake.kind);
  }
  std::vector<std::vector<std::string>> groups(kOtherGroups);
  // Dealt like cards: kinds 0, 3, 6 go to the first group, 1, 4, 7 to the second and 2, 5, 8 to
  // the third. So tables, scenes and pictures share a group, and settings, animations and models
  // the next. A new kind in the middle of the table moves the later ones to other groups.
  for (size_t i = 0; i < kinds.size(); ++i) groups[i % kOtherGroups].push_back(kinds[i]);
  // Must name the kind that the loop above leaves out, or its rows would be tried by no test.
  groups.push_back({"sounds"});
  return groups;
}

/// The sanitizers slow every step of every build several times over, so there the first two mistakes of each kind are
/// tried, which still runs each kind's reading under them; the plain build tries every one.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTriedOfEachKind = 2;
#else
// More than the table can hold, so no kind is stopped early. Where the limit is two, the order of
// the table matters: the first two rows of a kind are the ones that run, so those that reach the
// deepest into its reading belong there.
constexpr int kTriedOfEachKind = std::numeric_limits<int>::max();
#endif

// The fixture for one group of kinds, the group being its parameter. The base gives the copied
// content, the folders and the building; this class adds playing what was baked, and a build that
// is allowed to fail. Googletest makes a new object for each group, so what is built here is not
// handed from one to the next.
class ContentMistakesTest : public ContentBuildTest, public testing::WithParamInterface<std::vector<std::string>> {
 protected:
  // RAMPART_SOURCE_FOLDER must be defined as a quoted string, since it is joined to "/content" by
  // standing next to it.
  ContentMistakesTest() : ContentBuildTest(RAMPART_SOURCE_FOLDER "/content") {
    // The game finds its content beside the folder of its program, so a copy of the driver plays the baked copy.
    fs::create_directories(build + "/bin");
    // Throws if the program is there already, so the build folder must not hold one when the
    // fixture is made.
    fs::copy_file(Process::Program("rampart-drive"), build + "/bin/rampart-drive");
  }

  /// Whether the game starts on what is baked and plays a second with no error.
  std::string Play() {
    // The second argument is the driver's script: wait a second, then print the state, which is
    // searched below. Each play of one test is given the same data folder.
    Process drive({build + "/bin/rampart-drive", "--data-dir", folder / "data"}, "wait 1\nstate\n");
    // The game must have ended before its output is read, or the state might not be in it yet.
    const int status = drive.Wait();
    const std::string said = drive.Output();
    // A crash or a refusal to start is told by the exit status, with the first 300 characters of
    // the errors, or all of them when there are fewer, so that a report stays short.
    if (status != 0) return fmt::format("the game exited {}: {}", status, drive.Errors().substr(0, 300));
    // The text must stand exactly so, without a space after the colon. A count such as 10 does not
    // match, as its first digit is not 0, and output that holds no state at all is taken for a
    // failure too.
    if (said.find("\"errors\":0") == std::string::npos) return "the game logged errors: " + said.substr(0, 300);
    // Empty means that the game played. Callers compare with "" or ask empty(), and print what
    // they got as the reason when it is not.
    return "";
  }

  /// What a build said and how it ended.
  std::pair<int, std::string> TryBuild() {
    // Runs the same build as a modder would, and does not stop the test when it fails, since a
    // failure is what most rows hope for; the status goes back to the caller to be judged.
    std::vector<std::string> command = {RAMPART_CMAKE, "--build", build, "--parallel", "4"};
    // Root may read a file whatever its permissions say, so the rows of mode 000 would build.
    // Dropping these two capabilities from the bounding set keeps the programs started here from
    // having them. It needs setpriv on the machine; for any other user the command stays as it is.
    if (geteuid() == 0)
      command.insert(command.begin(), {"setpriv", "--bounding-set", "-dac_override,-dac_read_search"});
    Process building(command);
    // Waits for the build to end, so that the output is whole and no step is still writing when
    // the baked files are compared or the content is put back.
    const int status = building.Wait();
    // The name of the file is looked for in Output() alone, so a line that is to count must reach
    // it.
    return {status, building.Output()};
  }
};

// Bakes the unspoiled content once and keeps its bytes as the measure, then for each row spoils
// one file, builds, judges, mends and builds again. The turns share one folder, so each relies on
// the one before having put its file back. The checks inside the loop do not end the test, so a
// failing row still gets mended and the rows after it still run.
TEST_P(ContentMistakesTest, EachMistakeFailsTheBuildNamingItAndChangesNothing) {
  Build();
  // What Baked gives for the first build, and never set again: each later comparison is with this,
  // not with the turn before, so small changes cannot add up unseen.
  const std::map<std::string, std::string> good = Baked();
  // Ends the test at once when the content cannot be played even before a mistake, as every later
  // answer of Play would then say nothing about the mistakes.
  ASSERT_EQ(Play(), "");
  // The counts for one kind. unchanged and playing are counted out of failed, mended out of tried.
  // A row marked as played adds to played and not to caught, so a kind without misses has tried
  // equal to caught plus played.
  struct Tally {
    int tried = 0, caught = 0, played = 0, failed = 0, unchanged = 0, playing = 0, mended = 0;
    std::vector<std::string> missed;
  };
  // Filled as kinds come up, so it holds just those of this group, and the summary lists them by
  // the alphabet, not in the order of the table.
  std::map<std::string, Tally> tallies;
  for (const Mistake& mistake : kMistakes) {
    // Rows of other groups are passed over here; another test tries them on its own content.
    if (std::ranges::find(GetParam(), mistake.kind) == GetParam().end()) continue;
    // Made with zeros the first time a kind is met.
    Tally& tally = tallies[mistake.kind];
    // Passes over the row rather than ending the loop, because kinds of the same group may still
    // follow.
    if (tally.tried >= kTriedOfEachKind) continue;
    // Adds the file and the mistake to each failure reported until the end of this turn, including
    // those raised inside make.
    SCOPED_TRACE(mistake.file + ": " + mistake.what);
    ++tally.tried;
    const std::string path = source + "/" + mistake.file;
    // Has to stand before make, since it holds the only copy of the file from which this turn can
    // mend it.
    const Kept kept(path);
    // From here until PutBack the content is spoiled, so nothing between may leave the loop early.
    mistake.make(path);
    // One build gives both answers: the status decides which of the three branches judges the row,
    // and the output is searched for the name.
    const auto [status, said] = TryBuild();
    std::string missed;
    if (mistake.played) {
      // The game is started only after a build that succeeded; otherwise the build's own output
      // serves as the reason, and so is not empty.
      const std::string game = status == 0 ? Play() : "it failed the build: " + said;
      // Adds 1 for true and 0 for false, as the other tallies below do.
      tally.played += game.empty();
      EXPECT_EQ(game, "") << "the game plays this as it is meant";
    } else if (status == 0) {
      // Nothing else is asked of a mistake that built: the baked bytes may rightly differ then,
      // and a name in the output would prove nothing.
      missed = "it built";
    } else {
      // The rule holds for every mistake that fails the build: nothing baked changes, and the game plays on.
      ++tally.failed;
      // Compares all that Baked gives, not only what comes from the spoiled file, so a step that
      // wrote something before another failed is noticed too.
      const bool same = Baked() == good;
      EXPECT_TRUE(same) << said;
      // A changed byte fails the test by the check above and shows here as fewer unchanged than
      // failed; it does not by itself make the row count as missed.
      tally.unchanged += same;
      // Most mistakes are named at the file that holds them. Others show up elsewhere: a clip
      // renamed in ui/banner.yaml is named at the template that plays it.
      const std::string named = mistake.named.empty() ? mistake.file : mistake.named;
      // Any place in the output will do, and capitals count.
      if (said.find(named) == std::string::npos) missed = "no line names " + named;
      // Played while the content is still spoiled, so the game has to run on what the earlier
      // build left.
      const std::string game = Play();
      EXPECT_EQ(game, "");
      tally.playing += game.empty();
      // A reason found already is kept, so the report gives the missing name first and the game's
      // trouble only when the name was there.
      if (missed.empty() && !game.empty()) missed = game;
    }
    // Counted only after every reason for a miss had its chance to be set.
    if (!mistake.played && missed.empty()) ++tally.caught;
    if (!missed.empty()) {
      // Kept for the summary line at the end, where the words of the mistake stand with the reason
      // in brackets, as in "emptied (it built)".
      tally.missed.push_back(fmt::format("{} ({})", mistake.what, missed));
      // Reports the miss with the whole output of the build and goes on, so that the file is still
      // put back.
      ADD_FAILURE() << "missed: " << missed << "\n" << said;
    }
    // A mistake that was baked is mended as an editor would, at a new time; one that failed the build, as a copy kept
    // aside would, with the time from before the mistake, which the build must not take for the mistake's.
    kept.PutBack(status != 0);
    // Mended, it builds at once, to the bytes of the first build.
    const auto [again, output] = TryBuild();
    // A failure here means that a bad build left something behind that the mended content cannot
    // get past, or that the file was not put back as it was.
    EXPECT_EQ(again, 0) << output;
    // The bytes are compared only after a build that succeeded; after a failed one they could be
    // the old ones and look right by chance.
    const bool same = again == 0 && Baked() == good;
    EXPECT_TRUE(same);
    // Counted for every row, those that built as well, which is why the summary gives it out of
    // tried and not out of failed.
    tally.mended += same;
  }
  for (const auto& [kind, tally] : tallies) {
    // One line for each kind, printed whether or not the test passed. For streaming, with its nine
    // rows, a good run starts "streaming: 9 tried, 8 caught, 1 played as meant; 8 of 8 failing
    // builds". The part on played rows and the list of misses are left out when they are empty.
    fmt::print(
        "{:>10}: {} tried, {} caught{}; {} of {} failing builds left every baked byte and the record, {} the "
        "game playing; {} of {} mended rebuilt the same bytes{}{}\n",
        kind, tally.tried, tally.caught, tally.played ? fmt::format(", {} played as meant", tally.played) : "",
        tally.unchanged, tally.failed, tally.playing, tally.mended, tally.tried,
        tally.missed.empty() ? "" : "; missed: ", fmt::format("{}", fmt::join(tally.missed, "; ")));
  }
}

// Makes one test of each group, so a runner that starts tests as separate processes can try the
// groups at the same time.
INSTANTIATE_TEST_SUITE_P(KindsSideBySide, ContentMistakesTest, testing::ValuesIn(GroupsOfKinds()),
                         [](const testing::TestParamInfo<std::vector<std::string>>& kinds) {
                           // Names a test after its kinds, such as settings_animations_models and
                           // so on, so that a report tells what failed. Googletest takes just
                           // letters, digits and underscores here and wants each name once, which
                           // holds as long as no kind stands in two groups.
                           return fmt::format("{}", fmt::join(kinds.param, "_"));
                         });

}  // namespace
}  // namespace bake
