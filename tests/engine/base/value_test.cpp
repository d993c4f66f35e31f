/*
 * Checks the values that carry data through the engine: their JSON form, their packed form and the
 * rotation maths. Most tests convert a value there and back and compare it with the start.
 */
#include "engine/base/value.h"

#include <gmock/gmock.h>

#include <limits>

#include "bake/yaml.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Json, KeepsMemberOrderAndKindsOfNumber) {
  const std::string text = R"({"z":1,"a":[1.5,2.0,null,true],"m":{"k":"é\n"}})";
  // The number 2.0 must keep its decimal point, or it would come back as an integer.
  EXPECT_EQ(ToJson(*ParseJson(text)), text);
  // Twenty digits exceed a 64-bit integer, so the number is kept as a float.
  EXPECT_FALSE(ParseJson("99999999999999999999")->IsInteger());
}

TEST(Json, RefusesBrokenAndBottomlessText) {
  for (const std::string text : {"", "{", "[1,]", "{} x", "nope"}) EXPECT_FALSE(ParseJson(text)) << text;
  // Brackets this deep must be refused rather than followed until the stack runs out.
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(Json, EveryFloatSurvivesTheRoundTrip) {
  using Limits = std::numeric_limits<float>;
  for (const float number : {0.1f, Limits::max(), Limits::lowest(), Limits::denorm_min(), Limits::infinity()}) {
    EXPECT_EQ(ParseJson(ToJson(number))->AsFloat(), number);
  }
  // NaN is unequal even to itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(ParseJson(ToJson(Limits::quiet_NaN()))->AsFloat()));
  EXPECT_EQ(ToJson(0.1f), "0.1");
}

TEST(Value, BakedValuesStillPointAtTheirSourceLine) {
  const Value source = bake::ParseYaml("name: '12'\nsize: [1, 2]\nlife: lots\n", "zombie.yaml");
  const Value baked = Unpack(Pack(source));
  EXPECT_EQ(baked, source);
  EXPECT_EQ(baked["name"].AsString(), "12");
  EXPECT_THAT([&] { baked["life"].AsFloat(); }, ThrowsMessage<Error>(HasSubstr("zombie.yaml:3: expected a number")));
  EXPECT_THROW(Unpack(Pack(source).substr(0, 30)), Error);
}

TEST(Math, EulerAnglesAndLookDirectionsRoundTrip) {
  // Angles come back between 0 and 360, so 300 must not return as -60.
  for (const Vec3 angles : {Vec3(30, 200, 45), Vec3(0, 90, 0), Vec3(300, 10, 350)}) {
    EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 0.01f);
  }
  EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
  EXPECT_LT(glm::distance(FromEuler({90, 0, 0}) * kForward, -kUp), 1e-5f);
  // Straight up is included because a look direction along the up axis leaves the roll undefined.
  for (const Vec3 direction : {Vec3(1, 2, 3), kUp, -kForward}) {
    EXPECT_LT(glm::distance(LookRotation(direction) * kForward, Normalized(direction)), 1e-5f);
  }
}

}  // namespace
}  // namespace engine
