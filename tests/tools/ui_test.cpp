/*
 * Checks three user interface helpers: which label a text adapter uses, which canvas decides a
 * sorting order, and when a text is reversed for right-to-left scripts. The objects are spawned
 * from short texts, and the misuse cases also check the logged message.
 */
#include "engine/canvas/text.h"
#include "support/engine_test.h"
#include "tools/components.h"
#include "tools/ui/text_adapter.h"
#include "tools/ui/ui_util.h"

namespace tools {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using UiHelpersTest = support::EngineTest;

TEST_F(UiHelpersTest, TheAdapterPrefersTheRichLabelAndNeedsOne) {
  RegisterToolsComponents();
  // The plain label stands first, so taking whichever text component comes first would give the
  // wrong answer.
  Object& label = Spawn("{Text: {text: plain}, RichText: {text: rich}, TextAdapter: }");
  EXPECT_EQ(label.GetComponent<TextAdapter>()->text(), "rich");
  EXPECT_THROW(Make<TextAdapter>("Bare").text(), engine::Error);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("TextAdapter on 'Bare' with no text component.")));
}

TEST_F(UiHelpersTest, TheSortingOrderIsThatOfTheNearestCanvas) {
  Object& root = Spawn("{name: Root, Canvas: {sortingOrder: 3}, children: [{name: Inner, Canvas: {sortingOrder: 7}}]}");
  // Ignoring itself, Inner skips its own 7 and finds Root's 3. Root has no parent to ask, so it
  // gives 0 and logs the error expected below.
  const auto order = [](Object& object, bool ignoreSelf) {
    return RectTransformExtensions::GetParentCanvasSortingOrder(engine::RectTransform::Of(object), ignoreSelf);
  };
  EXPECT_EQ(order(root.Child(0), false), 7);
  EXPECT_EQ(order(root.Child(0), true), 3);
  EXPECT_EQ(order(root, true), 0);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Parent is null for Root"));
}

TEST_F(UiHelpersTest, OnlyTheFirstCharacterDecidesTheDirection) {
  // The first letter is Hebrew, so the whole text is turned round, digits included: 12 becomes 21.
  // The emoji must stay one character and not be split into its bytes.
  EXPECT_EQ(RTLHelper::ReverseIfRTL("\u05D0\u05D1 12\U0001F600"),
            "\U0001F600"
            "21 \u05D1\u05D0");
  // A Latin letter comes first, so the Hebrew one after it changes nothing.
  EXPECT_EQ(RTLHelper::ReverseIfRTL("a\u05D0"), "a\u05D0");
}

}  // namespace
}  // namespace tools
