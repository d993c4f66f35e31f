/*
 * Builds objects from YAML templates and checks what the copies contain and refer to. Gadget and
 * Mount describe fields of several kinds, among them a list of structs, object references and
 * calls, so that parsing, copying and linking are exercised together. Templates are added by name
 * first and then loaded, instantiated or extended; the last test spawns faulty text and checks the
 * error.
 */
#include "engine/assets/templates.h"

#include "engine/scene/calls.h"
#include "engine/tweens/ease.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Mount {
  static void Describe(Schema<Mount>& schema) { schema.Field("at", &Mount::at).Field("power", &Mount::power); }
  Ref<Object> at;
  int power = 1;
};

// The charge field is not in the schema, so YAML cannot set it; it changes through the Charge
// handler and so shows which object a call reached.
class Gadget : public Component {
 public:
  static void Describe(Schema<Gadget>& schema) {
    schema.Field("label", &Gadget::label).Field("ease", &Gadget::ease).Field("mounts", &Gadget::mounts);
    schema.Field("partner", &Gadget::partner).Field("onUse", &Gadget::onUse).Handler("Charge", &Gadget::Charge);
  }
  void Charge(int amount) { charge += amount; }

  std::string label = "plain";
  Ease ease = Ease::linear;
  std::vector<Mount> mounts;
  Ref<Gadget> partner;
  Calls onUse;
  int charge = 0;
};

// Adds nothing, but lets the tests check that a component is also found by its base type.
class SuperGadget : public Gadget {};

class Templates : public support::EngineTest {
 protected:
  Templates() { Register<Gadget, SuperGadget>(); }
};

// A reference inside the template, such as Hand, must point at the copy's own child, whereas
// 'res:Spare' must still point at the shared template.
TEST_F(Templates, ACopyRefersToItsOwnPartsAndStillToOtherTemplates) {
  AddTemplate("Spare", "Gadget: {label: spare}");
  AddTemplate("Kit/Robot", R"(
    SuperGadget: {mounts: [{at: Hand, power: 3}], partner: 'res:Spare', ease: easeOutBack}
    children:
      - {name: Arm, children: [{name: Hand}]}
      - {name: Switch, Gadget: {onUse: ['SuperGadget.Charge(2)', '..:Gadget.Charge']}}
  )");
  // Loading Kit gives the templates beneath that name, here Kit/Robot, whose SuperGadget answers
  // to Gadget.
  const Ref<Gadget> source = LoadTemplates<Gadget>("Kit").at(0);
  Gadget& copy = Instantiate(*source);
  EXPECT_EQ(copy.ease, Ease::easeOutBack);
  EXPECT_EQ(copy.mounts.at(0).at, copy.GetObject().Find("Arm/Hand"));
  EXPECT_EQ(copy.partner, LoadTemplate<Gadget>("Spare"));

  const Value amount = 10;
  // Both calls reach the copy: the first adds its written argument 2 and the second, written
  // without one, takes the 10 passed here. That makes 12, and the source stays at 0.
  copy.GetObject().Find("Switch")->GetComponent<Gadget>()->onUse.Invoke({&amount, 1});
  EXPECT_EQ(copy.charge, 12);
  EXPECT_EQ(source->charge, 0);
}

// A parameter left null, as label is for n 1, leaves the field at its default, plain. Fields merge
// one by one: the last item replaces label but keeps the ease of Base.
TEST_F(Templates, ExtendingFillsParametersMergesFieldsAndPatchesChildren) {
  AddTemplate("Base", R"(
    fragment: true
    params: {n: 0, label: ~, badge: false}
    name: Item${n}
    Gadget: {label: $label, ease: spring}
    children:
      - {name: Frame, children: [{name: Title, Gadget: }, {name: Close}]}
      - {name: Badge, if: $badge}
  )");
  Object& list = Spawn(R"(
    children:
      - {extends: Base, each: [{n: 1}, {n: 2, label: two, badge: true}]}
      - extends: Base
        Gadget: {label: own}
        patch: {Title: {Gadget: {label: patched}}, Frame/Close: false}
  )");
  std::vector<std::string> labels;
  for (const Ref<Gadget>& gadget : list.GetComponentsInChildren<Gadget>()) labels.push_back(gadget->label);
  // The order is parent before child: each item's own label is followed by that of its Title.
  EXPECT_THAT(labels, ElementsAre("plain", "plain", "two", "plain", "own", "patched"));
  EXPECT_EQ(list.Find("Item0")->GetComponent<Gadget>()->ease, Ease::spring);
  // The last item passes no n, so it is called Item0 after the default. A patch of false removes a
  // child, and a condition that is false leaves one out.
  EXPECT_TRUE(!list.Find("Item1/Badge") && list.Find("Item2/Badge") && !list.Find("Item0/Frame/Close"));
  // A fragment can be extended but not loaded by itself.
  EXPECT_FALSE(LoadTemplate("Base"));
}

TEST_F(Templates, EveryMistakeNamesItsLine) {
  const std::pair<const char*, const char*> mistakes[] = {
      {"Gadgit:", "no registered component"},
      {"Gadget: {lable: x}", "no field 'lable'"},
      {"Gadget: {mounts: [{pwr: 1}]}", "no field 'pwr'"},
      {"Gadget: {ease: wobbly}", "is no Ease"},
      {"Gadget: {partner: Nobody}", "no object 'Nobody'"},
      {"Gadget: {partner: 'res:Nothing'}", "no template"},
      {"Gadget: {onUse: Gadget.Explode}", "no handler"},
      {"Gadget: {onUse: 'Gadget.Charge(1, 2)'}", "takes 1 arguments"},
      {"Gadget: {label: $missing}", "neither in this file's params"},
      {"extends: Nothing", "no template"},
      {"patch: {Nobody: {}}", "no 'Nobody' here"},
      {"children: [{name: A}, {name: A}, {Gadget: {partner: A}}]", "could be"}};
  for (const auto& mistake : mistakes) {
    EXPECT_THAT([&] { Spawn(std::string("name: Faulty\n") + mistake.first); },
                ThrowsMessage<Error>(testing::AllOf(HasSubstr(":2: "), HasSubstr(mistake.second))));
  }
}

}  // namespace
}  // namespace engine
