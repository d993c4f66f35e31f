/*
 * Checks the building blocks under the game: calls handed over between threads, the order of
 * initialisation, singletons across scene loads, timers and object pools. Where order matters,
 * callbacks append to one shared trace string and the test compares it whole, so a missing,
 * repeated or misplaced call shows up alike. Frames are advanced by hand, which makes it visible
 * what happens at once and what waits for a later frame.
 */
#include <thread>

#include "core/framework/quorin_time.h"
#include "core/framework/singleton_manager.h"
#include "core/framework/template_pool.h"
#include "core/framework/timer.h"
#include "engine/base/static.h"
#include "support/engine_test.h"

namespace game {
namespace {

using Quorin::Timer;
using testing::ElementsAre;
using testing::HasSubstr;

engine::Static<std::string> trace;

// Leaves its object's name in the trace when it is initialised, so the trace gives the order of
// initialisation.
struct Phased : QuillBehaviourSync {
  bool OnInitialize() override {
    *trace += GetObject().Name();
    return true;
  }
};

struct Service : SingletonManager<Service> {};
struct TemplateService : SingletonDynamicManager<TemplateService> {};

class FrameworkTest : public support::EngineTest {
 protected:
  // The name is written before the extra work runs, so a handler that throws still leaves its
  // mark. Name and work are captured by value because the handler outlives this call.
  static SyncHandlerManager::Handler Call(
      std::string name, int priority, std::function<void()> more = [] {}) {
    const auto run = [=](SyncHandlerManager&, const SyncEventArgs&) {
      *trace += name;
      more();
    };
    return std::make_shared<SyncHandler>(run, SyncEventArgs(), priority, name);
  }
};

TEST_F(FrameworkTest, CallsFromAnotherThreadRunByPriorityThenInOrderEveryOtherFrame) {
  SyncHandlerManager& queue = Make<QuillBehaviourSync>().SyncHandlers();
  std::thread([&] {
    queue.SyncCallHandler(Call("a", 0));
    // The exception must not stop the queue: c and d still have to run after it.
    queue.SyncCallHandler(Call("b", 0, [] { throw std::runtime_error("broken"); }));
    queue.SyncCallHandler(Call("d", 5));
    queue.SyncCallHandler(Call("c", 1));
  }).join();
  // The posting thread has been joined, yet nothing has run: the calls wait for frames of the main
  // thread. Lower numbers go first and equal ones keep their order, so a, b, c, d comes out
  // although d was posted before c.
  EXPECT_EQ(*trace, "");
  Step(3);
  EXPECT_EQ(*trace, "ab");
  Step(10);
  EXPECT_EQ(*trace, "abcd");
}

TEST_F(FrameworkTest, ACallThatPostsAnotherRunsOnce) {
  SyncHandlerManager& queue = Make<QuillBehaviourSync>().SyncHandlers();
  queue.SyncCallHandler(Call("a", 0, [&] { queue.SyncCallHandler(Call("b", -1)); }));
  // Posted from the main thread, the outer call runs at once, without a Step. The one it posts
  // from inside is put off to a later frame.
  EXPECT_EQ(*trace, "a");
  Step(10);
  EXPECT_EQ(*trace, "ab");
}

TEST_F(FrameworkTest, ComponentsWaitForADesignatedManagerInOrderOfTheirLevels) {
  Make<Phased>("0");
  engine::Object& holder = engine::Object::Create("M");
  holder.SetActive(false);
  // The holder is inactive, so its component cannot initialise yet and those made from here on
  // have to wait for it. "0" was made earlier and does not wait.
  QuillBehaviourSync::waitingInitializingManager = holder.AddComponent<Phased>();
  Make<Phased>("b").waiting_Level = 2;
  Make<Phased>("c").waiting_Level = 2;
  Make<Phased>("a").waiting_Level = 1;
  Step(2);
  EXPECT_EQ(*trace, "0");
  holder.SetActive(true);
  Step(2);
  // Level 1 goes before level 2, equal levels keep the order of creation, and the manager's own
  // entry comes last.
  EXPECT_EQ(*trace, "0abcM");
}

TEST_F(FrameworkTest, OnlyKeptServicesSurviveASceneLoad) {
  engine::Register<TemplateService>();
  // Without a template to build from, the result is empty and an error is logged; TakeErrors
  // collects it.
  EXPECT_FALSE(TemplateService::SingletonAndCreate(true, true));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("[SingletonDynamicManager] Error : ")));
  AddTemplate("TemplateService", "TemplateService: {}");
  const auto kept = TemplateService::SingletonAndCreate(true, true);
  EXPECT_EQ(kept->GetObject().Parent()->Name(), "SingletonManager[KEEP]");
  EXPECT_EQ(Service::SingletonAndCreate(true, false)->GetObject().Path(), "SingletonManager/Service");
  engine::Scenes::Load(AddScene("next", "children: []"));
  Step();
  EXPECT_TRUE(kept);
  EXPECT_EQ(TemplateService::SingletonAndCreate(true, true), kept);
  EXPECT_FALSE(Service::Singleton());
  // The old instance went with its scene, so this is a new one, initialised once.
  EXPECT_EQ(Service::SingletonAndCreate(true, false)->countMethodInitializeCalled(), 1);
}

TEST_F(FrameworkTest, CountdownsFollowTheirClockAndEndWithTheirOwner) {
  QuorinTime::SetTimeScale(0);
  engine::Object& owner = engine::Object::Create("Owner");
  // Even a duration of 0 waits while the scaled clock stands still, whereas -1 completes
  // regardless, also when registered from inside a callback.
  Timer::RegisterComplete(nullptr, 0, [] { *trace += "held "; });
  Timer::RegisterComplete(nullptr, -1, [] { Timer::RegisterComplete(nullptr, -1, [] { *trace += "chained "; }); });
  Timer::RegisterUnscaledUpdateAndComplete(nullptr, 2, {}, [] { *trace += "real "; });
  Timer::RegisterUnscaledUpdateAndComplete(&owner, 1, {}, [] { *trace += "orphan "; });
  // Destroying the owner drops its timer, so "orphan" is missing from the trace although its
  // second passes.
  owner.Destroy();
  runtime.Step(10);
  EXPECT_EQ(*trace, "");
  Wait(1.9);
  EXPECT_EQ(*trace, "chained ");
  // The unscaled timer of 2 seconds is still open after 1.9 and done after 2.1, with the scaled
  // clock at 0 throughout.
  Wait(0.2);
  QuorinTime::SetTimeScale(1);
  Step(2);
  EXPECT_EQ(*trace, "chained real held ");
}

TEST_F(FrameworkTest, PooledCopiesComeBackOnceAndEffectsStayOff) {
  engine::Object& source = engine::Object::Create("Spark");
  auto& pool = Quorin::PoolCreater::GetOrCreatePool(source);
  EXPECT_EQ(&pool, &Quorin::PoolCreater::GetOrCreatePool(source));
  const auto item = pool.GetOrCreateTemp<Quorin::RecycleItem>();
  item->Recycle();
  // A second Recycle must not put the item into the pool twice, or the two requests below would
  // both hand out the same object.
  item->Recycle();
  EXPECT_EQ(&pool.GetOrCreate(), &item->GetObject());
  EXPECT_TRUE(item->GetObject().IsActive());
  EXPECT_NE(&pool.GetOrCreate(), &item->GetObject());

  // With this tag a copy comes out of the pool switched off, and the caller has to turn it on.
  item->GetObject().SetTag("FX");
  item->Recycle();
  EXPECT_FALSE(pool.GetOrCreate(source).IsActive());
  pool.GetObject().Destroy();
  Step();
  // With its pool gone the item has nowhere to return to, so recycling destroys it, and the handle
  // is empty a frame later.
  item->Recycle();
  Step();
  EXPECT_FALSE(item);
}

}  // namespace
}  // namespace game
