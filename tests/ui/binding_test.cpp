/*
 * Checks data binding from the expression language up to whole templates. Names set on a ViewModel
 * feed parsed expressions, whose results go into texts or are passed to component methods, and
 * components can in turn supply data to the model. Changes reach their readers when the runtime
 * steps, so the template tests set values, step, and then look at the objects. The Gauge records
 * its calls, which shows how often and with what a binding fired.
 */
#include "engine/base/random.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/store/key_value_store.h"
#include "support/engine_test.h"
#include "ui/binding/invokable.h"
#include "ui/binding/view.h"

namespace game::TessaMVVM {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using List = BoundValue::List;
using Dictionary = BoundValue::Dictionary;

// A target for bindings: Show and Follow receive values, Capacity supplies one.
class Gauge : public Component {
 public:
  static void Describe(Schema<Gauge>& schema) {
    // The methodName entries in the templates are looked up by these names.
    schema.Handler("Show", &Gauge::Show).Handler("Follow", &Gauge::Follow).Handler("Capacity", &Gauge::Capacity);
  }
  void Show(int amount, std::string unit) {
    shown.push_back(fmt::format("{} {}", amount, unit));
    // Adds a new name to the model in the middle of a binding's call, so the model must cope with
    // growing while it is serving its readers. It also means that a Gauge needs a ViewModel on
    // itself or above it.
    GetComponentInParent<ViewModel>()->Set(fmt::format("made{}", shown.size()), 1);
  }
  void Follow(Ref<engine::Image> image) { followed = image; }
  int Capacity() const { return 12; }

  std::vector<std::string> shown;
  Ref<engine::Image> followed;
};

class Binding : public support::EngineTest {
 protected:
  Binding() {
    RegisterBindingComponents();
    engine::Register<Gauge>();
  }

  /// The elements' values as texts, joined by '|'; "!" when evaluating fails.
  std::string Evaluate(const std::string& argument, ViewModel& model) {
    // The names are tied to the model before GetValue runs, for that is where the expression takes
    // their values from. The reader is an empty call that merely takes the place of a real
    // binding.
    DataBindingCall reader({});
    ParserArgument parser;
    parser.Parser(argument);
    // Text that cannot be parsed leaves no root expression, which is a different failure from one
    // that throws while being evaluated.
    if (!parser.rootExpression) return "!";
    for (const auto& [name, node] : parser.dataExpressions) node->link.Bind(reader, model, name);
    try {
      std::string text;
      // Kept in a local because the loop walks a list that this value holds.
      const BoundValue values = parser.rootExpression->GetValue();
      for (const BoundValue& value : **values.If<BoundValue::ListHandle>()) text += "|" + value.ToText();
      // Each value is put in with a bar ahead of it, so the first bar is cut off: '|8|8' becomes
      // '8|8'.
      return text.erase(0, 1);
    } catch (const engine::Error&) {
      return "!";
    }
  }
  static std::vector<std::string> Texts(Object& root) {
    std::vector<std::string> texts;
    for (const auto& text : root.GetComponentsInChildren<engine::Text>()) texts.push_back(text->GetText());
    return texts;
  }
};

TEST_F(Binding, TheLanguage) {
  ViewModel& model = Make<ViewModel>();
  const Dictionary data = {
      {"aa", 10},    {"bb", 3},      {"zero", 0},          {"yes", true},
      {"no", false}, {"word", "hi"}, {"pick", List{1, 0}}, {"items", List{Dictionary{{"name", "bolt"}}, 7}}};
  for (const auto& [name, value] : data) model.Set(name, value);

  // These pin down the language's own rules. A minus set tight against a number after a space or
  // bracket is its sign, so 'aa -2' gives 10 but 'aa-2' gives 8. '||' and '&&' rank equally and
  // run left to right, so 'yes || no && no' is False. Chained conditions group from the left: 'yes
  // ? no : yes ? 1 : 2' becomes 'no ? 1 : 2', which is 2. A datum of 0 counts as false, but a
  // literal 0 as true. An index past the end gives nothing, while a text index into a list fails.
  const std::pair<const char*, const char*> cases[] = {
      {"aa - 2, aa-2, aa -2, (aa)-2, bb*-2, -.5", "8|8|10|10|-6|-0.5"},
      {"aa - bb - 1, aa - bb - aa - bb, 1 + aa * 2 % 7, (1 + aa) * (2 / 4)", "6|-6|7|5.5"},
      {"aa / zero, -7 % bb, unset + 1", "INF|-1|1"},
      {"word + aa + 1, aa + 1 + word, 'a,b', \"x\" + yes", "hi101|11hi|a,b|xTrue"},
      {"yes || no && no, !yes, !!aa, no && word", "False|False|True|False"},
      {"aa > bb, aa <= 9, aa != 10, aa = 10, 10 == aa, word == 'hi', yes == 5", "True|False|False|True|True|True|True"},
      {"unset == unset, items == items, items == pick, #f00 == #ff0000ff", "True|True|False|True"},
      {"yes ? no : yes ? 1 : 2, yes ? no ? 1 : 2 : 3, zero ? 1 : 2, 0 ? 1 : 2, '' ? 1 : 2", "2|2|2|1|1"},
      {"items[0].name, items[pick[0]], items[5], items[0]['name'], aa.name, unset.name", "bolt|7||bolt||"},
      {"'a'+'b'+'c'+'d'+'e'+'f'+'g'+'h'+'i'+'j'+'k'+'l'+'a'+'b', aa,,bb", "abcdefghijklab|10|3"},
      {"word * 2", "!"},
      {"word == unset", "!"},
      {"items['name']", "!"},
      {"items + 1", "!"}};
  for (const auto& [argument, expected] : cases) EXPECT_EQ(Evaluate(argument, model), expected) << argument;

  // 'aa, , bb' is refused although 'aa,,bb' is accepted above. The deeply nested text must be
  // turned down by the parser before the recursion exhausts the stack.
  for (const std::string& unreadable : {std::string("x + y"), std::string("aa, , bb"), std::string("(@0+@0)"),
                                        std::string(100000, '(') + "aa" + std::string(100000, ')')}) {
    EXPECT_EQ(Evaluate(unreadable, model), "!");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Error Expression!"));
  }
  // Deep nesting within the limit still works; 1990 is even, so the negations cancel out and yes
  // stays True.
  EXPECT_EQ(Evaluate(std::string(1990, '!') + "yes", model), "True");
}

// Evaluate catches engine errors itself, so this fails on other exceptions and on crashes.
TEST_F(Binding, NoJumbleOfSignsBreaksTheParser) {
  ViewModel& model = Make<ViewModel>();
  model.Set("aa", List{1, "x"});
  const std::vector<std::string> pieces = {"aa", "1", "9", ".", "'", "(", ")", "[", "]",  "-", "+",
                                           "!",  "=", "?", ":", ",", " ", "#", "@", "&&", "f", "*"};
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // Takes i % 14 + 1 pieces, so the texts run from 1 to 14 pieces long.
    for (int n = i % 14; n >= 0; --n) text += pieces[engine::Random().Range(0, static_cast<int>(pieces.size()))];
    EXPECT_NO_THROW(Evaluate(text, model)) << text;
  }
  // Many of the jumbles are unreadable and have logged errors, which are taken away unexamined.
  log.TakeErrors();
}

TEST_F(Binding, ATemplateFollowsItsModel) {
  // Data flows both ways here: the View entries under dataModel publish the image as bar and the
  // gauge's result as capacity, which the Title and the gauge's own binding then read. Row is
  // repeated for each item of loot, with item and index as names of its own.
  Object& panel = Spawn(R"(
    ViewModel:
    children:
      - {name: Title, Text: {text: "{{player.name}}: {{coins * 2}} of {{capacity}}"}}
      - name: Bar
        Image:
        View:
          dataBinding:
            calls:
              - {target: Image, methodName: set_fillAmount, modes: [Float], argument: coins / 10}
              - {target: Image, methodName: set_color, modes: [Color], argument: "coins > 5 ? #0f0 : #f00"}
          dataModel: {calls: [{target: Image, argument: bar}]}
      - name: Gauge
        Gauge:
        View:
          dataBinding:
            calls:
              - {target: Gauge, methodName: Show, modes: [Int, String], argument: "coins / 2, unit"}
              - {target: Gauge, methodName: Follow, modes: [Object], argument: bar}
          dataModel: {calls: [{target: Gauge, methodName: Capacity, argument: capacity}]}
      - name: Row
        ViewFor: {arrayData: loot}
        children: [{Text: {text: "{{index + 1}}. {{item.name}} for {{player.name}}"}}]
      - {name: Footer, Text: {text: end}}
  )");
  ViewModel& model = *panel.GetComponent<ViewModel>();
  const Gauge& gauge = *panel.GetComponentInChildren<Gauge>();
  const Ref<engine::Image> bar = panel.GetComponentInChildren<engine::Image>();
  const auto loot = [](std::initializer_list<const char*> names) {
    List items;
    for (const char* name : names) items.push_back(Dictionary{{"name", name}});
    return items;
  };
  model.Set("player", Dictionary{{"name", "Ada"}});
  model.Set("coins", 5);
  model.Set("loot", loot({"gem", "bolt", "key"}));
  Step(2);
  // The rows stand where Row was, ahead of the footer. The index counts from 0, hence the + 1 in
  // the template.
  EXPECT_THAT(Texts(panel), ElementsAre("Ada: 10 of 12", "1. gem for Ada", "2. bolt for Ada", "3. key for Ada", "end"));
  EXPECT_EQ(bar->FillAmount(), 0.5f);
  // The entry for bar names no method, so the component itself is the value.
  EXPECT_EQ(gauge.followed, bar);
  EXPECT_TRUE(gauge.shown.empty()) << "a value that is nothing holds the call back";

  model.Set("unit", "kg");
  model.Set("coins", 6);
  // Two changes before a step lead to one call with the last value: 7 / 2 = 3.5, which arrives in
  // the Int parameter as 4.
  model.Set("coins", 7);
  model.Set("loot", loot({"map"}));
  Step(2);
  // The text '7' yields the same results as the number, so Show must not be called a second time.
  model.Set("coins", "7");
  Step();
  EXPECT_THAT(gauge.shown, ElementsAre("4 kg"));
  EXPECT_EQ(bar->GetColor(), (Color{0, 1, 0, 1}));

  // The panel's own ViewModel moves along with it, so its bindings must go on working under the
  // new parent.
  panel.SetParent(Object::Create("Elsewhere"));
  model.Set("player", Dictionary{{"name", "Bo"}});
  Step(2);
  EXPECT_THAT(Texts(panel), ElementsAre("Bo: 14 of 12", "1. map for Bo", "end"));
}

// Both texts first read the global name. Once the second object's model has a name of its own,
// global changes must pass that text by and still reach the first.
TEST_F(Binding, ANearerScopeTakesOverOnlyItsOwnReaders) {
  ViewModel::SetGlobal("name", "all");
  Object& root = Spawn(R"(
    children:
      - {ViewModel: , Text: {text: "{{name}}"}}
      - {ViewModel: , Text: {text: "{{name}}"}}
  )");
  Step(2);
  root.Child(1).GetComponent<ViewModel>()->Set("name", "mine");
  ViewModel::SetGlobal("name", "every");
  Step();
  EXPECT_THAT(Texts(root), ElementsAre("every", "mine"));
  // Asking a model directly does not fall back to the global value, unlike a binding.
  EXPECT_FALSE(root.Child(0).GetComponent<ViewModel>()->Get<std::string>("name"));
  // The name holds a text, so asking for an int throws instead of converting.
  EXPECT_THROW(ViewModel::GetGlobal<int>("name"), engine::Error);
}

TEST_F(Binding, FaultyEntriesAreLoggedAndLeaveTheOthersWorking) {
  // The first four entries fail in turn: no Image on the object, a mode that does not match an int
  // parameter, one value for two parameters, and a number where an object is wanted. The fifth
  // shares its target with some of them and must still run.
  Object& object = Spawn(R"(
    ViewModel:
    Gauge:
    View:
      dataBinding:
        calls:
          - {target: Image, methodName: set_color, modes: [Color], argument: aa}
          - {target: Gauge, methodName: Show, modes: [Float, String], argument: "aa, bb"}
          - {target: Gauge, methodName: Show, modes: [Int, String], argument: aa}
          - {target: Gauge, methodName: Follow, modes: [Object], argument: aa}
          - {target: Gauge, methodName: Show, modes: [Int, String], argument: "aa, aa"}
  )");
  object.GetComponent<ViewModel>()->Set("aa", 3);
  Step();
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Target method:set_color is null!", HasSubstr("Method(Show) is invalid"),
                                            HasSubstr("Expected size is 2"), HasSubstr("a binding of 'aa' failed")));
  EXPECT_THAT(object.GetComponent<Gauge>()->shown, ElementsAre("3 3"));
}

TEST_F(Binding, AKeptDatumStartsFromTheStoreAndATypedCallChecksItsValues) {
  engine::Prefs().SetString("volume", "7");
  ViewData& volume = ViewModel::GetGlobalData("volume");
  // The 5 is a default that applies when nothing is stored; here the stored 7 wins. From then on
  // SetValue also writes to the store.
  volume.KeepStorage(5);
  EXPECT_EQ(volume.GetValue<int>(), 7);
  volume.SetValue(9);
  EXPECT_EQ(engine::Prefs().GetString("volume"), "9");

  const Ref<Gauge> gauge = Spawn("{ViewModel: , Gauge: }").GetComponent<Gauge>();
  // Called directly, the arguments must fit exactly: too few are refused, and 1.5 is not rounded
  // to an int as a binding's value would be. The single entry at the end shows that the refused
  // calls did not reach Show.
  InvokableCall<int, std::string> call(gauge, &Gauge::Show);
  EXPECT_THROW(call.Invoke({1}), engine::Error);
  EXPECT_THROW(call.Invoke({1.5f, "m"}), engine::Error);
  call.Invoke({1, "m"});
  EXPECT_THAT(gauge->shown, ElementsAre("1 m"));
}

}  // namespace
}  // namespace game::TessaMVVM
