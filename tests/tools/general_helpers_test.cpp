/*
 * Exercises the general helpers: containers, sequence functions, guarded event calls, state
 * machines, keyed registries, type queries, object trees and easing curves. Many tests let
 * callbacks append to a string or list, so one comparison checks both what ran and in which order.
 * Edge cases get the most attention, above all whether a helper answers a bad or empty input with
 * a default, a log entry or an exception. Enum keys and the small Face component are shared by
 * several of the tests.
 */
#include <forward_list>

#include "support/engine_test.h"
#include "tools/collections/collection_extensions.h"
#include "tools/collections/containers.h"
#include "tools/collections/list_extensions.h"
#include "tools/effects/flying_burst.h"
#include "tools/patterns/argument_validator.h"
#include "tools/patterns/brisk_lazy.h"
#include "tools/patterns/reflection.h"
#include "tools/patterns/safe_invoke.h"
#include "tools/patterns/state_machine.h"
#include "tools/patterns/strategy_picker.h"
#include "tools/scenes/object_extensions.h"
#include "tools/scenes/resource_manager.h"
#include "tools/tweens/tween_eases.h"
#include "tools/ui/color_values.h"

namespace tools {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using HelpersTest = support::EngineTest;

// Calm is 0 and so the value of a fresh Face, while Asleep is the key the state machine test
// leaves unregistered.
enum class Mood { Calm, Angry, Asleep };

TEST_F(HelpersTest, ContainersKeepTheirSlots) {
  CircularArray<char> ring(3);
  // Value gives a reference to the current slot and Next moves on from it. With two of three slots
  // written, iteration must stop after "ab".
  for (const char letter : {'a', 'b'}) ring.Value() = letter, ring.Next();
  EXPECT_EQ(*ring.begin(), 'a');
  EXPECT_EQ(std::string(ring.begin(), ring.end()), "ab");
  for (const char letter : {'c', 'd'}) ring.CurrentValue() = letter, ring.Next();
  // The fourth letter wraps round and replaces 'a' in slot 0. Iteration follows slot order, not
  // age, hence "dbc" and not "bcd".
  EXPECT_EQ(std::string(ring.begin(), ring.end()), "dbc");
  ring.Clear();
  EXPECT_EQ(ring.Count(), 0);
  // Clear resets the count but leaves the slots as they were. Indexing is checked against the
  // capacity of 3, not against the count.
  EXPECT_EQ(ring[2], 'c');
  ring.SetAll('x');
  EXPECT_EQ(std::string(ring.begin(), ring.end()), "xxx");
  for (const int bad : {-1, 3}) EXPECT_THROW(ring[bad], std::out_of_range);
  EXPECT_THROW(CircularArray<int>(0), std::out_of_range);

  EnumDictionary<Mood, bool> seen;
  seen[Mood::Asleep] = true;
  // The length is the number of enumerators, and a plain index reaches the same slot as the
  // enumerator with that value: 2 is Asleep.
  EXPECT_TRUE(seen.Length() == 3 && seen[2] && !seen[0]);

  PrimitiveDoubleBuffer<int> buffer(1);
  // Set writes to the hidden side, so reads keep giving 0 until the swap. Afterwards the old front
  // value, 0, sits on the write side.
  buffer.Set(0, 5);
  EXPECT_EQ(buffer[0], 0);
  buffer.SwapBuffers();
  EXPECT_EQ(std::pair(buffer[0], buffer.GetWriteValue(0)), std::pair(5, 0));
}

TEST_F(HelpersTest, SequenceHelpersHandleTheEnds) {
  using namespace CollectionExtensions;
  using namespace ListExtensions;
  // The elements are all negative, so a maximum search that started from 0 would give a wrong
  // answer. A forward_list has no size and no way back, which holds the helpers to a single
  // direction.
  const std::forward_list numbers{-5, -3, -4, -8};
  std::vector<int> list;
  EXPECT_TRUE(IsNullOrEmpty(list) && IsNullOrEmpty(&list) && !IsNullOrEmpty(numbers));
  // On an empty list each of these falls back to int's default of 0, whereas the maximum has no
  // such fallback and throws.
  EXPECT_EQ(
      GetFirstOrDefault(list) + GetFirst(list) + GetLast(list) + GetRandom(list) + PopLast(list) + PopRandom(list), 0);
  EXPECT_THROW(GetMaxValue(list), engine::Error);
  EXPECT_THAT(TakeLast(numbers, 2), ElementsAre(-4, -8));
  // Asking for more than there is returns the whole sequence instead of failing.
  EXPECT_EQ(TakeLast(numbers, 9), CreateArray(numbers));
  EXPECT_EQ(GetMaxValue(numbers), -3);
  EXPECT_EQ(GetAverage(std::array{1.0f, 2.0f}), 1.5f);
  EXPECT_TRUE(GetIndexOf(numbers, -4) == 2 && !Contains(numbers, 4));
  EXPECT_EQ(GetElementAt(CreateSequence('x', 3), 2), 'x');
  for (const int bad : {-1, 4}) EXPECT_THROW(GetElementAt(numbers, bad), std::out_of_range);

  AddRange(list, numbers);
  // Multiplying by the index turns -5, -3, -4, -8 into 0, -3, -8, -24. Index 4 is then one past
  // the end, and PopAt answers with 0 and removes nothing. Popping index 1 leaves 0, -8, -24.
  ForEach(list, [](int index, int& element) { element *= index; });
  EXPECT_EQ(PopAt(list, 4), 0);
  EXPECT_EQ(PopAt(list, 1), -3);
  EXPECT_THAT(QuillExtentions::RemoveObjectAtIndex(list, 0), ElementsAre(-8, -24));
  EXPECT_THROW(QuillExtentions::RemoveObjectAtIndex(list, 3), std::out_of_range);

  std::map<std::string, std::any> values{{"speed", 1.5f}, {"count", 2}};
  // The float entry must change its stored type, or the any_cast to double would throw. The int
  // entry has to stay an int.
  DictionaryExtentions::FloatsToDoubles(values);
  EXPECT_EQ(std::any_cast<double>(GetValueOrDefault(values, "speed")), 1.5);
  EXPECT_EQ(std::any_cast<int>(values["count"]), 2);
  EXPECT_FALSE(GetValueOrNull(values, "size"));
}

TEST_F(HelpersTest, EveryOrderOfAShuffleIsEquallyLikely) {
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < 12000; ++i) ++counts[CollectionExtensions::RandomShuffle(std::array{1, 2, 3})];
  EXPECT_EQ(counts.size(), 6u);
  // Three elements have six orders, so each is expected 12000 / 6 = 2000 times. A shuffle that
  // swapped each element with any position would reach some orders 4 times in 27 and others 5,
  // about 1778 and 2222, both outside the tolerance.
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 2000, 150);
}

TEST_F(HelpersTest, SafeInvokeIsolatesAFailingListenerUnlessToldNotTo) {
  Event<bool> event;
  std::vector<bool> heard;
  const std::function<void(bool)> failing = [](bool) { throw engine::Error("broke"); };
  // The failing listener is subscribed first, so the second one hears the event just when the
  // exception is contained.
  event.Subscribe(nullptr, failing);
  event.Subscribe(nullptr, [&](bool flag) { heard.push_back(flag); });

  ActionExtensions::SafeInvoke(event, false);
  ActionExtensions::SafeInvoke(failing, false);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broke"), HasSubstr("SafeInvokeLogic encountered")));
  // With false as the last argument the exception reaches the caller and ends the round before the
  // second listener. AnimationUtils does so without being asked, so neither `true` is heard.
  EXPECT_THROW(ActionExtensions::SafeInvoke(event, true, false), engine::Error);
  EXPECT_THROW(AnimationUtils::SafeInvoke(event, true), engine::Error);
  EXPECT_THAT(heard, ElementsAre(false));
  // Empty functions must be accepted silently, as std::function itself throws when called empty.
  ActionExtensions::SafeInvoke(std::function<void()>());
  EventHandlerExtensions::SafeInvoke(std::function<void(void*, EventHandlerExtensions::EventArgs)>(), this);
}

TEST_F(HelpersTest, AStateMachineLeavesOneStateBeforeEnteringTheNext) {
  struct Noted : State<std::string, Mood> {
    explicit Noted(std::string name) : name(std::move(name)) {}
    void Enter() override { Agent() += "+" + name; }
    void Update() override { Agent() += name; }
    void Exit() override { Agent() += "-" + name; }
    std::string name;
  };
  // The trace string is itself the machine's agent, and each state appends to it through Agent().
  // It has to outlive the machine.
  std::string trace;
  StateMachine<std::string, Mood> machine(trace);
  machine.RegisterState(Mood::Calm, std::make_shared<Noted>("c"));
  machine.RegisterState(Mood::Angry, std::make_shared<Noted>("a"));
  EXPECT_THAT([&] { machine.RegisterState(Mood::Calm, std::make_shared<Noted>("x")); },
              ThrowsMessage<engine::Error>("Behavior 'Calm' already mapped."));
  for (const Mood mood : {Mood::Calm, Mood::Calm, Mood::Angry}) machine.SetCurrentState(mood);
  EXPECT_THROW(machine.SetCurrentState(Mood::Asleep), engine::Error);
  machine.SetGlobalState(std::make_shared<Noted>("g"));
  machine.SetGlobalState(nullptr);
  machine.Update();
  // Entering Calm twice adds a single "+c", so setting the current state again does nothing. The
  // unregistered Asleep throws before Angry is left, hence no "-a". Setting a null global state
  // has no effect: "g" is not exited, and Update runs it ahead of the current state.
  EXPECT_EQ(trace, "+c-c+a+gga");
  EXPECT_EQ(machine.CurrentStateType(), Mood::Angry);
}

struct Face : Component {
  // Describing the field lets a template set it from text, as in "Face: {mood: Angry}". Both key
  // accessors below return it, so it decides under which key a Face is filed.
  static void Describe(Schema<Face>& schema) { schema.Field("mood", &Face::mood); }
  Mood Type() const { return mood; }
  Mood HandledType() const { return mood; }
  Mood mood = Mood::Calm;
};

TEST_F(HelpersTest, RegistriesKeepTheFirstOfAKey) {
  engine::Register<Face>();
  AddTemplate("Faces/A", "Face: {mood: Angry}");
  AddTemplate("Faces/B", "Face: {mood: Angry}");
  const ResourceManager<Mood, Face> faces("Faces");
  const DataAssetResourceManager<Mood, Face> none("Nowhere");
  // Both templates carry the key Angry. The first is kept and the second reported by name, while a
  // folder without matches is an error of its own. Neither stops construction.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("ResourceManager already has key of type Angry (Existing: A New: B",
                                            HasSubstr("No concrete prefabs of type 'Face'")));
  EXPECT_EQ(faces.Spawn(Mood::Angry, {1, 2, 3})->Position(), Vec3(1, 2, 3));
  EXPECT_FALSE(faces.Spawn(Mood::Calm) || none.GetData(Mood::Angry));

  BaseStrategyPicker<Mood, Face> picker;
  const auto calm = std::make_shared<Face>();
  picker.AddStrategy(calm);
  // A default Face is Calm, so this one collides with the strategy already added. Unlike the
  // resource managers, the picker throws on a duplicate.
  EXPECT_THROW(picker.AddStrategy(std::make_shared<Face>()), engine::Error);
  EXPECT_THROW(picker.AddStrategy(nullptr), engine::Error);
  EXPECT_EQ(&picker.GetStrategyByKey(Mood::Calm), calm.get());
  EXPECT_THROW(picker.GetStrategyByKey(Mood::Angry), engine::Error);
}

TEST_F(HelpersTest, ALazyValueAsksOnceEvenWhenGivenNone) {
  int calls = 0;
  // Each factory call raises the shared counter. Since `some` later yields 1, HasValue cannot have
  // called its factory, and the final count of 2 shows that an empty answer is remembered too.
  BriskLazy<int> some([&] { return ++calls; }), none([&] { return ++calls, std::nullopt; });
  EXPECT_FALSE(some.HasValue());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(some.Value() == 1 && !none.Value());
  EXPECT_EQ(calls, 2);
}

TEST_F(HelpersTest, TypesAreRelatedThroughTraitsAndSchemas) {
  using namespace QKReflectionUtils;
  using namespace BriskTechArt::AtoB;
  using engine::ClassOf;
  // A type counts as deriving from itself here, and FindDerivedTypes below likewise includes the
  // class it starts from.
  static_assert(IsDeriving<int, int>() && IsDeriving<AtoBItem, PoolableQuillBehaviour>() &&
                !IsDeriving<Face, ObjectPool>());
  static_assert(IsImplementing<AtoBItem, IPoolableObject>() && !IsImplementing<AtoBItem, Component>());
  static_assert(IsImplementing<AtoBItem, PoolableQuillBehaviour>() && !IsDefaultConstructable<IPoolableObject>());
  // An enum counts as numeric just when the caller asks for it with true.
  static_assert(TypeExtensions::IsNumericType<Mood>(true) && !TypeExtensions::IsNumericType<Mood>());
  EXPECT_THAT(FindDerivedTypes(&ClassOf<AtoBFxController>()),
              ElementsAre(&ClassOf<AtoBFxController>(), &ClassOf<PooledAtoBFxController>()));
  EXPECT_THAT(FindDerivedTypes<IPoolableObject>({&ClassOf<Face>(), &ClassOf<AtoBItem>()}),
              ElementsAre(&ClassOf<AtoBItem>()));
  EXPECT_THAT([] { IsInheriting(nullptr, &ClassOf<Face>()); },
              ThrowsMessage<std::invalid_argument>(HasSubstr("child")));
  // Nested fields come after the direct ones and carry their path, as in "_bodies.Bodies". With
  // the base controller as second argument, nothing is left to report.
  EXPECT_THAT(TypeExtensions::GetAllFields<PooledAtoBFxController>(),
              ElementsAre("_mainCamera", "_distanceFromCamera", "_bodies", "_itemBasePrefab", "_bodies.Bodies"));
  EXPECT_THAT(TypeExtensions::GetAllFields<PooledAtoBFxController>(&ClassOf<AtoBFxController>()), ElementsAre());

  using namespace ArgumentValidator;
  Face face;
  EXPECT_EQ(AssertNotNullAndOfType<Face>(static_cast<Component*>(&face), "face"), &face);
  EXPECT_THROW(AssertNotNullOrEmpty(std::string(), "name"), std::invalid_argument);
  // The checks return the value they were given, so they can be nested. 2.0 passes the lower bound
  // of 1 and then fails against 2, because the limit itself is excluded.
  EXPECT_THROW(AssertLessThan(AssertGreaterThan(2.0, 1, "size"), 2, "size"), std::invalid_argument);
}

TEST_F(HelpersTest, TreesAreWalkedParentsFirst) {
  Object& root = Spawn("children: [{name: a, children: [{name: b}]}, {name: c, active: false}]");
  // The walk includes the inactive "c". When deep, it finishes the subtree of "a" before going on,
  // which puts "b" ahead of "c".
  for (const auto& [deep, expected] : {std::pair(false, "ac"), std::pair(true, "abc")}) {
    std::string trace;
    TransformExtensions::ForEachChild(
        root, [&](Object& child) { trace += child.Name(); }, deep);
    EXPECT_EQ(trace, expected);
  }
  root.AddComponent<HideFlagUtil>().SetHideFlags(kNotEditable, true, false);
  EXPECT_EQ(HideFlagUtil::GetHideFlags(*root.Find("a/b")), kNotEditable);
  // The flags reach the grandchild but neither the root nor the inactive child. Combining both
  // values lets one comparison cover the two.
  EXPECT_EQ(HideFlagUtil::GetHideFlags(root) | HideFlagUtil::GetHideFlags(*root.Find("c")), kNoHideFlags);
  root.AddComponent<Face>();
  EXPECT_EQ(BriskBehavior::FindObjectsOfInterface<Face>().size(), 2u);
  EXPECT_FALSE(QuillExtentions::GetSafeComponent<Face>(root.Child(0)));
  EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("Expected to find component of type Face")));
}

TEST(TweenEasesTest, EquationsRunFromTheStartToTheEnd) {
  using namespace TweenEases;
  // linear clamps a time of 1.5 to the end, while easeInQuad runs on past it: 10 * 1.5 * 1.5 =
  // 22.5. clerp takes the shorter way round the circle, so 350 to 10 is a step of +20 whose half
  // gives 360, a result that is not wrapped back to 0.
  const std::pair<float, float> cases[] = {{linear(0, 10, 1.5f), 10},
                                           {easeInQuad(0, 10, 1.5f), 22.5f},
                                           {easeInBack(1, 2, 0.5f), 0.9123f},
                                           {spring(0, 1, 0.5f), 1.051f},
                                           {easeOutBounce(0, 1, 0.5f), 0.765625f},
                                           {easeOutElastic(0, 1, 0.5f), 1.015625f},
                                           {clerp(350, 10, 0.5f), 360},
                                           {clerp(10, 350, 0.5f), 0},
                                           {punch(2, 0.1f), 0.866f}};
  for (const auto& [actual, expected] : cases) EXPECT_NEAR(actual, expected, 1e-3);
  // The elastic curve must land exactly on the end value, so this comparison has no tolerance.
  EXPECT_EQ(GetEasingFunction(EaseType::easeInOutElastic)(2, 4, 1), 4);
  // punch takes two arguments, not a start, an end and a time, so the lookup has no function to
  // give for it. An undefined enum value gets the same empty answer.
  EXPECT_FALSE(GetEasingFunction(EaseType::punch) || GetEasingFunction(EaseType{-1}));
}

}  // namespace
}  // namespace tools
