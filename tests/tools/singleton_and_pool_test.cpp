/*
 * Checks how singletons find, replace and remove their instances, and how object pools hand out
 * copies and take them back. Destruction and scene changes take effect during a frame, so tests
 * step once before they look at what is left. Live references turn false when their object is
 * gone, which is how most removals are observed.
 */
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "tools/behaviour/quill_helper.h"
#include "tools/pools/object_pool.h"
#include "tools/singletons/qk_singleton.h"
#include "tools/singletons/quill_singleton.h"

namespace tools {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The counters belong to the class and not to an instance, so they can still be read after the
// instance is destroyed.
struct Counted : QuillSingleton<Counted> {
  void InternalInit() override { ++*inits; }
  void InternalOnDestroy() override { ++*teardowns; }
  static inline engine::Static<int> inits, teardowns;
};

struct Lasting : QKSingleton<Lasting> {
  // Set in the constructor, the flag is in place before any later set-up step of the base could
  // read it.
  Lasting() { LiveAcrossScenes = true; }
};

using SingletonTest = support::EngineTest;

TEST_F(SingletonTest, IsFoundAndSetUpOnceEvenWhileInactive) {
  EXPECT_FALSE(Counted::instance());
  engine::Object& holder = engine::Object::Create("Holder");
  holder.SetActive(false);
  Counted& manager = holder.AddComponent<Counted>();
  // The lookup finds the component on an inactive object. Activating it afterwards must not run
  // the set-up again, hence the count of 1.
  EXPECT_EQ(Counted::instance(), &manager);
  holder.SetActive(true);
  EXPECT_EQ(*Counted::inits, 1);
  holder.Destroy();
  Step();
  EXPECT_EQ(*Counted::teardowns, 1);
  EXPECT_FALSE(Counted::instance());
}

TEST_F(SingletonTest, ADuplicateLosesOnlyItsComponentAndIsNotTornDown) {
  Counted& first = Make<Counted>();
  const engine::Ref<engine::Object> second = Make<Counted>().GetObject();
  Step();
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Another instance of Counted already exist! Destroying self..."));
  // The duplicate's object stays, empty of components. Its teardown hook is not called, since it
  // was never the instance.
  EXPECT_TRUE(second->Components().empty());
  EXPECT_EQ(Counted::instance(), &first);
  EXPECT_EQ(*Counted::teardowns, 0);
}

TEST_F(SingletonTest, KeptOnesSurviveASceneLoadAndRemoveTheirDuplicates) {
  const engine::Ref<Lasting> first = Make<Lasting>();
  const engine::Ref<engine::Object> duplicate = Make<Lasting>().GetObject();
  Make<Counted>();
  int loads = 0;
  QKQuillHelper::HelperObject().LevelWasLoaded.Subscribe(nullptr, [&] { ++loads; });
  engine::Scenes::Load(AddScene("next", "children: []"));
  Step();
  EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("Found duplicate of Lasting")));
  // Here the whole object of the duplicate goes, unlike with the other singleton base. Counted is
  // not kept across scenes and disappears with the old one.
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(first);
  EXPECT_EQ(Lasting::Instance(), first);
  EXPECT_FALSE(Counted::instance());
  EXPECT_EQ(loads, 1);
}

class PoolTest : public support::EngineTest {
 protected:
  using Pool = ObjectPool<SimplePoolableObject>;
  engine::Ref<SimplePoolableObject> coin = Make<SimplePoolableObject>("Coin");
};

TEST_F(PoolTest, ReusesCopiesAndIgnoresASecondRecycle) {
  const auto pool = Pool::GetOrCreatePool(coin, 1);
  EXPECT_EQ(pool->Container()->Name(), "Coin object pool");
  const auto copy = pool->Get();
  EXPECT_TRUE(copy->GetObject().IsActive());
  copy->Recycle();
  // If the second Recycle stored the copy again, both calls to Get below would return the same
  // object and the used count would be wrong.
  copy->Recycle();
  EXPECT_FALSE(copy->GetObject().IsActive());
  EXPECT_EQ(pool->UsedInstanceCount(), 0);
  EXPECT_EQ(pool->Get(), copy);
  EXPECT_NE(pool->Get(), copy);
  EXPECT_EQ(pool->UsedInstanceCount(), 2);
}

TEST_F(PoolTest, EndsWithItsLastOwner) {
  // Owners are told apart by address, so two distinct variables are needed even though their
  // values are equal.
  const int first = 0, second = 0;
  const auto pool = Pool::GetOrCreatePool(coin, 0, 0, false, &first);
  // While a pool for this prefab exists it is returned as it is, whatever the sizes asked for.
  EXPECT_EQ(Pool::GetOrCreatePool(coin, 9, 1, true, &second), pool);
  pool->RemoveOwner(&first);
  const auto copy = pool->Get();
  EXPECT_TRUE(copy);
  // Without owners the pool stops handing out copies and destroys those in use by the next frame.
  // A later request for the same prefab starts a new, working pool.
  pool->RemoveOwner(&second);
  EXPECT_FALSE(pool->Get());
  Step();
  EXPECT_FALSE(copy);
  EXPECT_TRUE(Pool::GetOrCreatePool(coin)->Get());
}

TEST_F(PoolTest, ReportsMisuse) {
  EXPECT_FALSE(Pool::GetOrCreatePool(coin, 6, 5));
  const auto pool = Pool::GetOrCreatePool(coin, 1);
  // This destroys the one copy made in advance behind the pool's back. Recycling the prefab, which
  // came from no pool, destroys that too, so Get has nothing to return and logs an error.
  pool->Container()->Child(0).Destroy();
  coin->Recycle();
  Step();
  EXPECT_FALSE(coin);
  EXPECT_FALSE(pool->Get());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Invalid pool parameters.", HasSubstr("container name: Coin object pool")));
}

}  // namespace
}  // namespace tools
