/*
 * Each test writes a small model as YAML, takes it part or all of the way from parsing to
 * triangles, a baked tree or a picture, and compares the outcome with values worked out by hand.
 * Build puts the palette before the text, so the line numbers in expected faults count from there.
 * Tests of a budget expect both a fault that names a line and an end within a set time, which
 * kSlowdown stretches. The last test runs the whole step on a folder, several times over, and
 * looks at which files were written again.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "bake/model/baked_model.h"
#include "bake/model/formula.h"
#include "bake/model/library.h"
#include "bake/model/portrait.h"
#include "bake/model/surface.h"
#include "bake/steps.h"
#include "bake/yaml.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "support/temp_folder.h"

namespace bake::model {
namespace {

using testing::HasSubstr;

/// How many times slower the sanitizers make the work that a test holds to a time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 30;
#else
constexpr int kSlowdown = 1;
#endif

const std::string kPalette = "palette: {red: '#f00', blue: '#00f'}\n";

/// The model called `m`. The text starts on line 2.
Model Build(const std::string& yaml) {
  Library library;
  library.Add(ParseYaml(kPalette + yaml, "toy.yaml"));
  // Pieces may stand beside it, but each text given here has to define a model m.
  return library.Build("m");
}

// The lines go into a bracketed YAML list, so a comma starts the next shape. Only the first list
// of surfaces is returned, which suits models without parts of their own.
std::vector<Triangle> Triangles(const std::string& lines) {
  return BuildSurfaces(Build("model m: [" + lines + "]"), Detail::Play)[0];
}

TEST(ModelFormula, FollowsPrecedenceAndRefusesNonsense) {
  // Every name reads as 3 and every random draw as 0.5. So rand(2,4) is 2 + 0.5 * 2 = 3, and times
  // sin(30), taken in degrees, it gives 1.5. 8-n-1 gives 4 only when grouped from the left; from
  // the right it would be 6.
  const FormulaContext context{[](std::string_view) { return 3.f; }, [] { return 0.5f; }};
  for (const auto& [formula, value] : std::map<std::string, float>{{"1+n*2", 7},
                                                                   {"-(1-n)/4", 0.5f},
                                                                   {"8-n-1", 4},
                                                                   {"n>=3&n%2==1", 1},
                                                                   {"n<3|n!=3", 0},
                                                                   {"pick(n,.1,.2,.3)", 0.3f},
                                                                   {"rand(2,4)*sin(30)", 1.5f}}) {
    EXPECT_FLOAT_EQ(Evaluate(formula, context), value) << formula;
  }
  // pick counts from 1: with n at 3 it took the third of three values above, and here it has only
  // two to take from.
  for (const char* formula : {"", "1+", "(1", "2x", "1/0", "pick(n,1,2)", "tan(1)"}) {
    EXPECT_THROW(Evaluate(formula, context), std::invalid_argument) << formula;
  }
}

// The signed volume is right only if a surface is closed and every triangle faces out.
TEST(ModelShapes, AreClosedAndFaceOutwardsAlsoWhenMirrored) {
  const float pi = engine::kPi;
  // The volumes follow from the sizes. The tapered box is 3 high between faces of 4 and 1, so 3 /
  // 3 * (4 + 1 + 2) = 7. The cylinder runs from the origin to (0, 3, 4), a length of 5. The pipe
  // is a ring of 4 - 1 = 3 times pi. The prism is 2 deep over an L with an area of 3.
  for (const auto& [line, expected] : std::map<std::string, float>{{"box red 1 2 3 bevel .02", 6},
                                                                   {"box red 2 3 2 bevel 0 taper .5", 7},
                                                                   {"cyl red 1 from 0 0 0 to 0 3 4", 5 * pi},
                                                                   {"cone red 1 3 along z", pi},
                                                                   {"ball red 1 2 3", 8 * pi},
                                                                   {"dome red 1 3", 2 * pi},
                                                                   {"pipe red 2 1 1", 3 * pi},
                                                                   {"prism red 2 0 0 0 2 1 2 1 1 2 1 2 0", 6}}) {
    float volume = 0;
    // The mirrored copy doubles the volume, and x = 9 keeps the two well apart. If mirroring left
    // the triangles facing inwards, the copy's volume would count as negative and cancel the
    // first.
    for (const Triangle& triangle : Triangles(line + " sides 48 at 9 1 0 turn 10 20 30 mirror")) {
      // This is the signed volume of the tetrahedron between the origin and the triangle. It needs
      // a normal as long as twice the triangle's area, not one of length 1.
      volume += glm::dot(triangle[0].position, FaceNormal(triangle)) / 6;
    }
    EXPECT_NEAR(volume, 2 * expected, expected * 0.03f) << line;
  }
}

// The 12 triangles are the box's six plain faces. The first ball, of radius .5, lies wholly inside
// the box, and the second stands clear of it but is marked fine.
TEST(ModelShapes, BuriedAndFineOnesCostNothingInPlay) {
  EXPECT_EQ(Triangles("box red 2 2 2 bevel 0, ball blue .5, ball blue 1 at 5 0 0 fine").size(), 12u);
}

TEST(ModelTree, PiecesTakeSettingsAndSlotsAndMirroredPartsGetTheirOwnMeshes) {
  // The use sets reach to 3 and leaves lift at the piece's 2. The box goes into the slot of both
  // arms, but its condition holds only on the side below zero, so only ArmL has something to draw.
  const BakedModel baked = Bake(Build(R"(
piece body reach=1 lift=2:
  - part Arm mirror at reach lift 0 turn 0 90 0:
      - slot hand
      - part Tip tag Muzzle at 0 0 1
model m paint=blue:
  - use body reach=3:
      - into hand:
          - box paint:paint 1 1 1 bevel 0 if side<0
)"));
  const auto& arms = baked.tree["children"].AsList();
  ASSERT_EQ(arms.size(), 2u);
  EXPECT_EQ(arms[0]["name"], "ArmR");
  EXPECT_TRUE(arms[0]["MeshRenderer"].IsNull());
  EXPECT_EQ(arms[1]["position"].AsVec3(), Vec3(-3, 2, 0));
  EXPECT_EQ(arms[1]["MeshRenderer"]["mesh"], "m:0");
  const engine::Value& tip = arms[1]["children"].AsList().at(0);
  EXPECT_EQ(tip["name"], "TipL");
  EXPECT_EQ(tip["tag"], "Muzzle");
  // The arm's quarter turn about y carries the tip from z = 1 to x = 1, and mirroring makes that
  // -1. The place is counted from the arm; from the model it would be -4.
  EXPECT_NEAR(tip["position"].AsVec3().x, -1, 1e-5);

  // The meshes go through packing and unpacking first, so the checks below also cover the stored
  // form.
  const engine::MeshData mesh = engine::UnpackMeshes(engine::PackMeshes(baked.meshes)).at(0);
  EXPECT_NEAR(glm::length(mesh.bounds.center), 0, 1e-5) << "a mesh lies round its part's pivot";
  EXPECT_THAT(mesh.vertices[0].color, testing::ElementsAre(0, 0, 255, 0));
}

TEST(ModelFaults, NameTheLineAndTheProblem) {
  for (const auto& [line, problem] :
       std::map<std::string, std::string>{{"box mauve 1 1 1", "no colour is called 'mauve'"},
                                          {"box red 1 1", "at least 3"},
                                          {"box red 1 1 1 att 0 1 0", "no number is called 'att'"},
                                          {"blob red 1", "'blob' is no shape"},
                                          {"use nothing", "no piece is called 'nothing'"},
                                          {"use plain: [ball red 1]", "no slot"},
                                          {"ball red 0", "no size"}}) {
    EXPECT_THAT([&] { Build("piece plain: []\nmodel m:\n  - " + line); },
                testing::ThrowsMessage<engine::Error>(testing::AllOf(HasSubstr("toy.yaml:4:"), HasSubstr(problem))));
  }
  EXPECT_THAT([] { Build("piece p: [use p]\nmodel m: [use p]"); },
              testing::ThrowsMessage<engine::Error>(HasSubstr("uses itself")));
}

// Each count alone is within its range; what they make together is weighed before any of it is made.
TEST(ModelFaults, AModelThatMakesTooManyCopiesFailsAtOnceAtTheLineThatPassesTheBudget) {
  const auto started = std::chrono::steady_clock::now();
  // Counts multiply through nesting: 1000 * 1000, then 100 * 2 * 60 = 12000 with the mirror. In
  // the last case each use makes 5000, so only the three together pass 10000. For a piece, the
  // fault names the line inside it, not the line that uses it.
  for (const auto& [yaml, line] : std::map<std::string, std::string>{
           {"model m:\n  - group repeat 1000:\n      - box red .1 .1 .1 ring 1000 about y", "toy.yaml:4:"},
           {"model m:\n  - group repeat 100 mirror:\n      - box red .1 .1 .1 repeat 60", "toy.yaml:4:"},
           {"piece p: [box red .1 .1 .1 ring 1000 about y]\nmodel m: [use p repeat 1000]", "toy.yaml:2:"},
           {"piece p: [box red .1 .1 .1 repeat 1000]\nmodel m: [use p repeat 5, use p repeat 5, use p repeat 5]",
            "toy.yaml:2:"},
       }) {
    EXPECT_THAT([&] { Build(yaml); },
                testing::ThrowsMessage<engine::Error>(
                    testing::AllOf(HasSubstr(line), HasSubstr("a model makes at most 10000 copies of its lines"))))
        << yaml;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, kSlowdown * std::chrono::seconds(2));
  // Up to the budget, the lines are made.
  EXPECT_EQ(Build("model m:\n  - group repeat 100:\n      - box red .1 .1 .1 ring 98 about y").shapes.size(), 9800u);
}

// Shapes piled on one spot shade each other: each takes its shade from its nearest ones only, so a pile bakes in the
// time of its size, not of its square (a thousand boxes took 14 s before).
TEST(ModelShapes, APileOfShapesOnOneSpotBakesInSeconds) {
  const auto started = std::chrono::steady_clock::now();
  const Model pile = Build("model m:\n  - group repeat 20:\n      - box red .1 .1 .1 repeat 50");
  ASSERT_EQ(pile.shapes.size(), 1000u);
  // The boxes coincide, so this would fail if each were dropped as buried in another.
  EXPECT_FALSE(BuildSurfaces(pile, Detail::Play)[0].empty());
  EXPECT_LT(std::chrono::steady_clock::now() - started, kSlowdown * std::chrono::seconds(3));
}

// A ground's picture is held to what every device draws, and its stains to what paints in seconds, each at its line.
TEST(ModelPictures, AGroundOrStainsPastTheirBudgetFailAtOnceAtTheirLine) {
  const auto started = std::chrono::steady_clock::now();
  // The ground is 2000 by 10, so the expected picture has 18 pixels to a unit. Build alone must
  // refuse it, before anything is baked.
  EXPECT_THAT([] { Build("model m scenery:\n  - ground 0xffffff -1000 -5 1000 5 shade 0x808080"); },
              testing::ThrowsMessage<engine::Error>(testing::AllOf(
                  HasSubstr("toy.yaml:3:"), HasSubstr("36000 by 180 pixels"), HasSubstr("at most 2048 each way"))));
  EXPECT_THAT(
      [] {
        // At 18 pixels to a unit this ground is 1080 by 1764, within the 2048 allowed, so the
        // fault falls to the stains on the next line.
        Bake(
            Build("model m scenery:\n  - ground 0xffffff -30 -10 30 88 shade 0x808080\n  - mottle red 1 .5 repeat 50"));
      },
      testing::ThrowsMessage<engine::Error>(
          testing::AllOf(HasSubstr("toy.yaml:4:"), HasSubstr("stains of model m paint"))));
  EXPECT_LT(std::chrono::steady_clock::now() - started, kSlowdown * std::chrono::seconds(2));
  // Up to the budget, they paint.
  EXPECT_NO_THROW(
      Bake(Build("model m scenery:\n  - ground 0xffffff -5 -5 5 5 shade 0x808080\n  - mottle red 1 .5 repeat 20")));
}

// Each shape may cover the whole of a portrait or of a ground's shadows: their work is weighed as it is done, and past
// a few seconds' worth fails at the model's line.
TEST(ModelPictures, ShadowsOrAPortraitPastTheirBudgetFailWithinSecondsAtTheModelsLine) {
  const auto started = std::chrono::steady_clock::now();
  EXPECT_THAT(
      [] {
        Bake(
            Build("model m scenery:\n  - ground 0xffffff -30 -10 30 88 sun 10 0 0 shade 0x808080\n"
                  "  - box red 20 20 20 repeat 100"));
      },
      testing::ThrowsMessage<engine::Error>(
          testing::AllOf(HasSubstr("toy.yaml:3:"), HasSubstr("the shadows of model m take more than"))));
  EXPECT_THAT([] { PaintPortrait(Build("model m portrait 20 20:\n  - box red 2 2 2 repeat 300"), 320); },
              testing::ThrowsMessage<engine::Error>(
                  testing::AllOf(HasSubstr("toy.yaml:3:"), HasSubstr("the portrait of model m takes more than"))));
  EXPECT_LT(std::chrono::steady_clock::now() - started, kSlowdown * std::chrono::seconds(6));
}

TEST(ModelPictures, APortraitShowsTheFaceOnNothing) {
  const engine::Bitmap picture =
      PaintPortrait(Build("model m portrait 0 0: [ball blue 1, ball red .4 at 0 .4 .8]"), 48);
  EXPECT_EQ(picture.At(0, 0)[3], 0);
  // Rows count downwards, so row 15 lies above the middle, where the small red ball sits on the
  // front of the blue one. The margin of 100 leaves room for shading.
  EXPECT_GT(picture.At(24, 15)[0], picture.At(24, 15)[2] + 100);
  EXPECT_GT(picture.At(24, 36)[2], picture.At(24, 36)[0] + 100);
}

TEST(ModelPictures, TheGroundCarriesStainsAndShadowsAwayFromTheSun) {
  const BakedModel baked = Bake(Build(R"(
model m scenery:
  - ground 0xffffff -5 -5 5 5 sun 45 90 0 shade 0x808080
  - stain red 1 at 0 0 3
  - box blue 1 3 1 at 0 1.5 0
)"));
  const engine::Bitmap ground = *engine::Bitmap::FromPng(baked.meshes.back().picture);
  // Turns a place on the ground, from -5 to 5 each way, into a pixel. Green alone tells the three
  // cases apart: 255 is bare white ground, 128 is shade and 0 is the red stain. With the sun at
  // 45, the box, 3 high, shades x from 0.5 to 3.5, so 2.5 is dark and -2.5 is lit.
  const auto green = [&](float x, float z) {
    return ground.At(ground.width * (x + 5) / 10, ground.height * (z + 5) / 10)[1];
  };
  EXPECT_EQ(green(0, 3), 0);
  EXPECT_EQ(green(2.5f, 0), 128);
  EXPECT_EQ(green(-2.5f, 0), 255);
}

TEST(ModelStep, RebakesOnlyWhatChangedAndRemovesWhatIsGone) {
  const support::TempFolder folder;
  const std::string root = folder.Path();
  // Each call rewrites the same source file and keeps the same three folders, so a run finds what
  // the one before it left.
  const auto bake = [&](const std::string& yaml) {
    engine::WriteFile(root + "/in/models/toys.yaml", yaml);
    BakeModels({root + "/in", root + "/out", root + "/work"});
  };
  const auto mesh = [&](const char* name) { return root + "/out/models/" + name + ".mesh"; };
  const std::string models = "\nmodel a: [ball red 1]\nmodel b: [ball blue 1]";
  bake(kPalette + models + "\nmodel c: [ball red 1]");
  // Setting the times back an hour makes a rewritten file show, even if two runs fall within one
  // tick of the file clock.
  const auto before = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {"a", "b"}) std::filesystem::last_write_time(mesh(name), before);

  // Only blue changes, so b must be baked again while a, which uses red, must not, although the
  // palette differs and a has moved up a line. Model c is gone from the source.
  const std::string changed = "palette: {red: '#f00', blue: '#08f'}" + models;
  bake(changed);
  EXPECT_EQ(std::filesystem::last_write_time(mesh("a")), before);
  EXPECT_NE(std::filesystem::last_write_time(mesh("b")), before);
  EXPECT_FALSE(std::filesystem::exists(root + "/out/models/c.doc"));

  // A mesh that is not the one its model was baked into, as a failed build leaves it, is baked again.
  engine::WriteFile(mesh("a"), "old");
  bake(changed);
  EXPECT_NE(engine::ReadFile(mesh("a")), "old");
}

}  // namespace
}  // namespace bake::model
