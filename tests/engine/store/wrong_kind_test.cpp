/*
 * Checks what the store does when a getter meets a value whose kind or size it cannot return. The
 * fallback comes back, the value stays under its key, and one copy goes under the first free
 * numbered key with one logged line that names it. The first test takes a table of such values
 * through seeding, reading, saving and reopening, while the second calls KeepCopy and DescribeCopy
 * directly and covers what is not worth keeping.
 */
#include "tests/engine/store/store_test.h"

namespace engine::store_test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using WrongKindTest = StoreTest;

enum class Getter { String, Int, Float };

struct Unusable {
  Getter getter;
  StoredValue stored;
  std::string problem;
};

/// Whether the getter gives its fallback for "key".
bool GivesFallback(KeyValueStore& store, Getter getter) {
  // No case stores -5, so getting it back can only mean that the fallback was used.
  constexpr int kFallback = -5;
  switch (getter) {
    case Getter::String:
      return store.GetString("key", "fallback") == "fallback";
    case Getter::Int:
      return store.GetInt("key", kFallback) == kFallback;
    case Getter::Float:
      return store.GetFloat("key", kFallback) == kFallback;
  }
  return false;
}

TEST_F(WrongKindTest, WhatAGetterCannotGiveStaysAndIsKeptOnceUnderANumberWithOneLineThatSaysWhere) {
  // The length is spelled out because the text begins with a zero byte, at which a plain C string
  // would end and leave nothing to keep.
  const StoredValue bytes = StoredBytes{std::string("\0\xff{", 3)};
  // The out of range rows have the right kind but not the size: 4'000'000'000 is above the largest
  // int, -2'147'483'649 is one below the smallest, and 1e300 is far above the largest float.
  const Unusable cases[] = {
      {Getter::String, std::int64_t{42}, "it holds a whole number, not text"},
      {Getter::String, 2.5, "it holds a real number, not text"},
      {Getter::String, bytes, "it holds bytes, not text"},
      {Getter::Int, std::string("12"), "it holds text, not a whole number"},
      {Getter::Int, 1.0, "it holds a real number, not a whole number"},
      {Getter::Int, bytes, "it holds bytes, not a whole number"},
      {Getter::Int, std::int64_t{4'000'000'000}, "it holds 4000000000, a whole number out of range"},
      {Getter::Int, std::int64_t{-2'147'483'649}, "it holds -2147483649, a whole number out of range"},
      {Getter::Float, std::int64_t{3}, "it holds a whole number, not a real number"},
      {Getter::Float, std::string("2.5"), "it holds text, not a real number"},
      {Getter::Float, bytes, "it holds bytes, not a real number"},
      {Getter::Float, 1e300, "it holds 1e+300, a real number out of range"},
  };
  for (const auto& [getter, stored, problem] : cases) {
    SCOPED_TRACE(problem);
    fs::remove(file);
    // Number 1 is taken by a different value, so the copy has to go to number 2.
    Seed({{"key", stored}, {"key.corrupt-1", StoredValue("from an older game")}});
    auto store = Open();
    EXPECT_TRUE(GivesFallback(*store, getter));
    EXPECT_THAT(TakeLines(), ElementsAre(AllOf(HasSubstr("key"), HasSubstr(problem),
                                               HasSubstr("under the key key.corrupt-2 in " + file))));
    EXPECT_EQ(store->GetValue("key"), stored) << "left where it was";
    EXPECT_EQ(store->GetValue("key.corrupt-2"), stored);
    EXPECT_TRUE(GivesFallback(*store, getter));
    EXPECT_THAT(TakeLines(), IsEmpty()) << "kept once";
    ASSERT_TRUE(store->Save());

    // Nor again at the next start.
    store.reset();
    store = Open();
    // The new store has no memory of the first read, so silence here shows that it recognises the
    // copy in the file.
    EXPECT_TRUE(GivesFallback(*store, getter));
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_FALSE(store->HasKey("key.corrupt-3"));
    EXPECT_EQ(store->GetValue("key.corrupt-2"), stored);
  }
}

TEST_F(WrongKindTest, OnlyAGetterKeepsAndOnlyWhatThereIsToKeep) {
  // 3.4e38 is just below the largest float, about 3.403e38, so GetFloat has to return it and not a
  // fallback.
  Seed({{"number", std::int64_t{7}}, {"empty", StoredValue("")}, {"none", StoredBytes{}}, {"edge", 3.4e38}});
  auto store = Open();
  EXPECT_EQ(store->GetValue("number"), StoredValue(std::int64_t{7}));
  EXPECT_TRUE(store->HasKey("number"));
  EXPECT_FALSE(store->HasUnsavedChanges()) << "reading any kind changes nothing";
  EXPECT_EQ(store->GetInt("empty", 3), 3);
  EXPECT_EQ(store->GetString("none", "x"), "x");
  EXPECT_EQ(store->GetInt("absent", 4), 4);
  EXPECT_FLOAT_EQ(store->GetFloat("edge"), 3.4e38f);
  EXPECT_FALSE(store->HasUnsavedChanges()) << "no bytes and an empty text are nothing to keep";
  EXPECT_THAT(TakeLines(), IsEmpty());

  // A copy is an exact one, of the same kind, under the first number free.
  EXPECT_EQ(store->KeepCopy("number"), "number.corrupt-1");
  // Now that the value is 8, the copy of 7 no longer matches and a second one is due; the call
  // after that finds 8 already kept.
  store->SetInt("number", 8);
  EXPECT_EQ(store->KeepCopy("number"), "number.corrupt-2");
  EXPECT_EQ(store->KeepCopy("number"), std::nullopt) << "kept already";
  EXPECT_EQ(store->GetValue("number.corrupt-1"), StoredValue(std::int64_t{7}));
  EXPECT_EQ(store->KeepCopy("absent"), std::nullopt);
  EXPECT_EQ(store->DescribeCopy("number.corrupt-2"), "under the key number.corrupt-2 in " + file);
  EXPECT_EQ(KeyValueStore().DescribeCopy("x.corrupt-1"), "under the key x.corrupt-1");
}

}  // namespace
}  // namespace engine::store_test
