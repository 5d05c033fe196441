/*
 * Exercises the on-demand singleton, the plain lazily built one and the object pool. The fixture
 * tests run in the world and log that CoreTest supplies, and step the world where a destruction
 * has to be finished before the next assertion. Cache and Ledger are probes whose creation hooks
 * record what happened, and Ledger also shows that shutting Cache down leaves other types alone.
 * SingletonRuns builds its worlds by hand instead, because it needs two of them one after the
 * other.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "core/NormalSingleton.h"
#include "core/ObjectPool.h"
#include "platform/object/Object.h"
#include "platform/scene/Search.h"
#include "tests/core/CoreTest.h"

namespace {

using platform::LogSeverity;
using platform::Object;

// The counter belongs to the object, so 1 means the hook ran exactly once for this instance, and a
// later access that ran it again would show as 2.
struct Cache : Kivo::Singleton<Cache> {
    static constexpr std::string_view FullTypeName = "Kivo.Tests.Cache";
    int creations = 0;
    void onCreate() override { ++creations; }
};

struct Ledger : Kivo::Singleton<Ledger> {
    static constexpr std::string_view FullTypeName = "Kivo.Tests.Ledger";
    // Asks for itself while it is being made, as managers whose set-up reaches their own Instance do.
    Ledger* seenInCreation = nullptr;
    // Runs inside the outer Instance() call, so the nested call has to find the object that is
    // still being made. A lookup that missed it would make a second Ledger or recurse.
    void onCreate() override { seenInCreation = Instance(); }
};

// Contains Cache's FullTypeName, so a refused access to another type does not add to its count.
constexpr std::string_view kCacheGone =
    "[Singleton] Instance 'Kivo.Tests.Cache' already destroyed. Returning null.";

class SingletonTest : public core_test::CoreTest {};

TEST_F(SingletonTest, TheFirstAccessMakesOnePersistentObjectNamedAfterTheType) {
    Cache* cache = Cache::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->object().name(), "Kivo.Tests.Cache (Singleton)");
    EXPECT_TRUE(cache->object().scene().isPersistent());
    EXPECT_EQ(cache->creations, 1);
    EXPECT_EQ(Cache::Instance(), cache);
    EXPECT_EQ(platform::findAll<Cache>().size(), 1u);
}

TEST_F(SingletonTest, ACreationHookThatAsksForItsOwnInstanceGetsItself) {
    Ledger* ledger = Ledger::Instance();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->seenInCreation, ledger);
    EXPECT_EQ(platform::findAll<Ledger>().size(), 1u);
}

TEST_F(SingletonTest, AnInstanceAlreadyInASceneIsHandedOutAndStaysThere) {
    Object* placed = Object::create("Placed");
    Cache* cache = placed->addComponent<Cache>();
    // A disabled manager still counts: the boot component disables itself after its first frame.
    cache->setEnabled(false);
    // The access has to adopt the placed component. Making a persistent object instead would raise
    // the count below to 2, and moving or renaming the holder would fail the scene and name
    // checks.
    EXPECT_EQ(Cache::Instance(), cache);
    EXPECT_EQ(placed->scene(), world.firstScene());
    EXPECT_EQ(placed->name(), "Placed");
    EXPECT_EQ(platform::findAll<Cache>().size(), 1u);
}

TEST_F(SingletonTest, DestroyingAnyInstanceShutsItsTypeDownForTheRun) {
    Cache* cache = Cache::Instance();
    ASSERT_NE(cache, nullptr);
    // A stray duplicate is enough.
    Object* duplicate = Object::create("Duplicate");
    duplicate->addComponent<Cache>();
    platform::destroy(duplicate);
    // Lets the duplicate's teardown finish before Instance() is asked again.
    world.step();

    EXPECT_EQ(Cache::Instance(), nullptr);
    EXPECT_EQ(Cache::Instance(), nullptr);
    // Two refused accesses give two warnings, so this notice comes per call, while the shutdown
    // notice below comes once.
    EXPECT_EQ(log.count(LogSeverity::Warning, kCacheGone), 2);
    EXPECT_EQ(log.count(LogSeverity::Warning, "'Kivo.Tests.Cache' shut down for the rest of the run"), 1);
    EXPECT_NE(Ledger::Instance(), nullptr) << "other types are unaffected";
}

TEST_F(SingletonTest, AfterTheQuitEveryTypeGivesNull) {
    ASSERT_NE(Cache::Instance(), nullptr);
    world.shutdown();
    EXPECT_EQ(Cache::Instance(), nullptr);
    // Also a type that never had an instance: nothing is made during or after the teardown.
    EXPECT_EQ(Ledger::Instance(), nullptr);
    // One and not two: the Ledger access is refused as well, but this text names Cache.
    EXPECT_EQ(log.count(LogSeverity::Warning, kCacheGone), 1);
    EXPECT_EQ(log.count(LogSeverity::Info,
                        "'Kivo.Tests.Cache' shut down for the rest of the run: the application quits"),
              1);
}

// Reads Cache::Instance from its own teardown, as a listener unsubscribing when disabled does.
struct LateReader : platform::Behaviour {
    // Has to be set before the component is disabled, because onDisable writes through it
    // unchecked, and its target has to outlive the teardown.
    bool* out = nullptr;
    void onDisable() override { *out = Cache::Instance() == nullptr; }
};

TEST_F(SingletonTest, TeardownHooksThatReachAManagerGetNull) {
    ASSERT_NE(Cache::Instance(), nullptr);
    // Starts false so that a hook that never ran fails the test too.
    bool readNull = false;
    Object::create("Reader")->addComponent<LateReader>()->out = &readNull;
    world.shutdown();
    EXPECT_TRUE(readNull);
}

TEST(SingletonRuns, EveryRunStartsWithManagersThatWereNeverShutDown) {
    TempDirectory dataDirectory;
    core_test::PrefsIn prefs(dataDirectory);
    platform::log::Capture log;
    {
        platform::test::TestWorld first;
        ASSERT_NE(Cache::Instance(), nullptr);
        first.shutdown();
        EXPECT_EQ(Cache::Instance(), nullptr);
    }
    // Built after the first world has left its scope, so the two never overlap. The refusal seen
    // at the end of the first run must not carry over into this one.
    platform::test::TestWorld second;
    Cache* cache = Cache::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->creations, 1);
}

TEST(NormalSingleton, MadeOnceOnFirstAccess) {
    // Local to this test, so no other code can touch this instantiation's counter.
    struct Counter {
        int value = 0;
    };
    Counter& first = Kivo::NormalSingleton<Counter>::Instance();
    ++first.value;
    EXPECT_EQ(&Kivo::NormalSingleton<Counter>::Instance(), &first);
    EXPECT_EQ(Kivo::NormalSingleton<Counter>::Instance().value, 1);
}

class ObjectPoolTest : public core_test::CoreTest {
protected:
    // CoreTest's part of the fixture is constructed before this initializer runs, so its members
    // are ready when the template is made.
    Object* original = Object::create("Coin");
};

TEST_F(ObjectPoolTest, AnEmptyPoolCopiesItsTemplate) {
    Kivo::ObjectPool<Object> pool(original, 4);
    Object* copy = pool.Spawn();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Coin (copy)");
}

TEST_F(ObjectPoolTest, TheMostRecentlyReturnedObjectComesBackFirst) {
    Kivo::ObjectPool<Object> pool(original, 2);
    Object* a = pool.Spawn();
    Object* b = pool.Spawn();
    pool.Despawn(a);
    pool.Despawn(b);
    // Returned as a then b, handed out as b then a: last in, first out.
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), a);
}

TEST_F(ObjectPoolTest, ReturningNothingLeavesThePoolAsItWas) {
    Kivo::ObjectPool<Object> pool(original, 1);
    // If the null were stored, the next Spawn could hand it out instead of making a copy.
    pool.Despawn(nullptr);
    Object* spawned = pool.Spawn();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name(), "Coin (copy)");
}

TEST_F(ObjectPoolTest, AReturnedObjectDestroyedMeanwhileIsSkipped) {
    Kivo::ObjectPool<Object> pool(original, 1);
    Object* kept = pool.Spawn();
    Object* lost = pool.Spawn();
    // The order matters: lost goes back last and is therefore next in line. Returned the other way
    // round, kept would come out first and the skip would go untested.
    pool.Despawn(kept);
    pool.Despawn(lost);
    platform::destroy(lost);
    world.step();
    EXPECT_EQ(pool.Spawn(), kept);
}

}  // namespace
