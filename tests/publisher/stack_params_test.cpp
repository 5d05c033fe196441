// The engine-side stack's remote parameters: a value goes from its built-in default to the one stored on
// the device to a remote one, which is stored and reported once; and the platform tools start the stack
// once.
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/ZRTools.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using Zorva::StaticOnlineParams;

// Follows a parameter's value from built-in default to stored text to remote value, using a map in
// place of the remote service. The source set in the constructor looks the map up on each request,
// so a test can change a remote value at any time by writing to the map. Stored values are
// different: a test writes them first and then calls RemoteParameters to have them read.
class StackParams : public EngineSideTest {
protected:
    StackParams() {
        ZRTools::SetRemoteConfigSource([this](const std::string& key) {
            // An empty string stands for a key without a remote value, so the stored or default
            // value applies.
            auto found = remote.find(key);
            return found == remote.end() ? std::string() : found->second;
        });
    }
    // The source holds a pointer to this fixture and must not outlive it.
    ~StackParams() override { ZRTools::SetRemoteConfigSource(nullptr); }

    StaticOnlineParams& Params() { return *StaticOnlineParams::Instance(); }
    std::vector<std::string> Stats() { return analytics.names(); }

    std::map<std::string, std::string> remote;
};

TEST_F(StackParams, AValueGoesFromItsDefaultToTheStoredOneToARemoteOne) {
    RemoteParameters();
    EXPECT_EQ(Params().GetOnlineInt("IV1_MinTimeL"), 3);

    platform::PrefStore::setString("Zorva_IV1_MinTimeL", "7");
    // The stored "7" takes effect through this call; it replaces the default 3 and is not
    // reported.
    RemoteParameters();
    EXPECT_EQ(Params().GetOnlineInt("IV1_MinTimeL"), 7);
    EXPECT_TRUE(Stats().empty());

    remote["IV1_MinTimeL"] = "9";
    // A remote value is picked up by the read itself, without another RemoteParameters call.
    EXPECT_EQ(Params().GetOnlineInt("IV1_MinTimeL"), 9);
    EXPECT_EQ(Params().GetOnlineInt("IV1_MinTimeL"), 9);
    EXPECT_EQ(Stats(), std::vector<std::string>{"IV1_MinTimeL_9"}) << "reported once, when it changed";
    EXPECT_EQ(platform::PrefStore::getString("Zorva_IV1_MinTimeL"), "9");

    // The next run starts from what was stored.
    remote.clear();
    // With the map empty again, 9 can only come from the device.
    RemoteParameters();
    EXPECT_EQ(Params().GetOnlineInt("IV1_MinTimeL"), 9);
}

TEST_F(StackParams, ARemoteValueSeenByTheParseIsStoredAndReported) {
    RemoteParameters();
    remote["NewUserPassXLevel"] = "20";
    // No getter is called for this key before the checks, so the parse alone must store and report
    // it.
    Params().parseGameOnlineConfig();
    EXPECT_EQ(Stats(), std::vector<std::string>{"NewUserPassXLevel_20"});
    EXPECT_EQ(platform::PrefStore::getString("Zorva_NewUserPassXLevel"), "20");
    EXPECT_EQ(facade.GetConfigInt(Zorva::ZorvaInnerParamKey::NewUserPassXLevel), 20);
}

TEST_F(StackParams, ValuesReadAsTextNumberAndFlag) {
    RemoteParameters();
    EXPECT_EQ(Params().GetOnlineValue("RemoveAdsShowCount"), "4");
    EXPECT_EQ(Params().GetOnlineValue("LevelList"), "1,78,72,70,64,65,4,66");
    // Text that is not a whole number gives 0; the leading 1 of the list is not taken.
    EXPECT_EQ(Params().GetOnlineInt("LevelList"), 0);
    EXPECT_EQ(Params().GetOnlineValue("IsShowAuthView"), "") << "the SDK's own key without a default";
    EXPECT_EQ(Params().GetOnlineInt("NoSuchKey"), 0);
    EXPECT_FALSE(Params().GetOnlineBool("NoSuchKey"));

    const struct {
        const char* stored;
        bool flag;
        float number;
    } cases[] = {{"1", true, 1.0f},
                 {"2", false, 2.0f},
                 {"0", false, 0.0f},
                 {"2.5", false, 2.5f},
                 {"yes", false, 0.0f}};
    // Only "1" reads as true: "2" and "2.5" are false as flags though they are valid numbers, and
    // "yes" is false and 0.
    for (const auto& c : cases) {
        platform::PrefStore::setString("Zorva_HasBlock", c.stored);
        RemoteParameters();
        EXPECT_EQ(Params().GetOnlineBool("HasBlock"), c.flag) << c.stored;
        EXPECT_FLOAT_EQ(Params().GetOnlineFloat("HasBlock"), c.number) << c.stored;
    }
}

TEST_F(StackParams, TheToolsStartTheStackOnceAndRunTheNativeHooks) {
    ZRTools& tools = *ZRTools::Instance();
    int started = 0;
    tools.OnAndroidInitSucceed = [&] { ++started; };
    tools.enterGame();
    // A second call does not run the success callback again.
    tools.enterGame();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(tools.isInit);

    int remoteActivated = 0, agreed = 0;
    // This handler is a single slot, so assigning replaces it, while onAgreeHander takes added
    // handlers.
    tools.onRemoteConfigHandler = [&] { ++remoteActivated; };
    tools.onAgreeHander.add([&] { ++agreed; });
    ZRTools::remoteConfigActivatedHandle();
    ZRTools::userAgreementAgreeHandle();
    EXPECT_EQ(remoteActivated, 1);
    EXPECT_EQ(agreed, 1);
    EXPECT_EQ(tools.object().name(), "__ZRTools");
}
