// The engine-side stack's analytics: level events with the seconds played, the routing of named events to
// game analytics and attribution, and the mobile-analytics forms that send nothing for missing texts.
#include <string>
#include <vector>

#include "platform/scene/Search.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/ZorvaAnalyticsManager.h"
#include "publisher/ZorvaStageCommonEvent.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using platform::LogSeverity;
using Zorva::ServiceCall;
using Zorva::ZorvaAnalyticsManager;
using Zorva::ZorvaLogType;
using Zorva::ZorvaStageCommonEvent;
using Args = std::vector<std::string>;

// Sends level events and named events through the stack's two singletons, then checks which calls
// the recorded services received and with which arguments. Level times depend on the simulated
// clock, so tests move the world on between a start and an end event. StatsEvents reads and then
// empties the recorder, so each look covers only the events since the previous one. Tests about
// the other services read their calls directly and leave the recorder as it is.
class StackAnalytics : public EngineSideTest {
protected:
    // The mobile-analytics events sent since the last look: name, then key and value of each pair.
    std::vector<Args> StatsEvents() {
        std::vector<Args> events;
        // The "stats" service also records calls that are no events, such as "start"; the filter
        // keeps those out of the result.
        for (const ServiceCall& call : services.callsTo("stats")) {
            if (call.operation == "event") events.push_back(call.args);
        }
        // This drops the calls of every service, not just "stats", so calls to game analytics or
        // attribution must be read before StatsEvents is used.
        services.clear();
        return events;
    }

    ZorvaStageCommonEvent& Stage() { return *ZorvaStageCommonEvent::Instance(); }
    ZorvaAnalyticsManager& Analytics() { return *ZorvaAnalyticsManager::Instance(); }
};

TEST_F(StackAnalytics, AWonLevelReportsItsTimeInStartedSecondsThenTheSuccess) {
    Stage().StageStartEvent("7");
    // Time is rounded up: 12.2 seconds are reported as 13, where rounding to the nearest would
    // give 12.
    world.run(12.2);
    Stage().StageSuccessEvent("7");
    EXPECT_EQ(StatsEvents(), (std::vector<Args>{{"Level_Enter", "Level", "7"},
                                                {"Level_Time", "Level", "7", "Time", "13"},
                                                {"Level_Success", "Level", "7"}}));
    // The same events reach the engine's analytics sink.
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"Level_Enter", "Level_Time", "Level_Success"}));
}

TEST_F(StackAnalytics, ARetryStartsTheLevelAgainSoTheNextTimeCountsFromIt) {
    Stage().StageStartEvent("3");
    world.run(5.5);
    Stage().StageRetryEvent("3");
    // Counted from the retry, 2.5 seconds become 3; counted from the first start it would be 5.5 +
    // 2.5 = 8.
    world.run(2.5);
    Stage().StageFailureEvent("3");
    // The failure does not reset the start time, so going back at the same moment reports 3
    // seconds again.
    Stage().StageBackEvent("3");
    EXPECT_EQ(StatsEvents(), (std::vector<Args>{{"Level_Enter", "Level", "3"},
                                                {"Level_Time", "Level", "3", "Time", "6"},
                                                {"Level_Retry", "Level", "3"},
                                                {"Level_Enter", "Level", "3"},
                                                {"Level_Time", "Level", "3", "Time", "3"},
                                                {"Level_Fail", "Level", "3"},
                                                {"Level_Time", "Level", "3", "Time", "3"},
                                                {"Level_Back", "Level", "3"}}));
}

TEST_F(StackAnalytics, MissingTextsSendNothing) {
    Analytics().LogEventByStats("x", "k", "");
    Analytics().LogEventByStats("x", "", "v");
    // One empty value drops the whole event; the complete pair k1/v1 is not sent alone.
    Analytics().LogEventByStats("x", "k1", "v1", "k2", "");
    Analytics().LogEventByStatsAdShow("");
    EXPECT_TRUE(StatsEvents().empty());

    // An empty event name is dropped too, but this form also logs an error. The count of 1 shows
    // that the calls above logged none.
    Analytics().LogEventByStats("", Zorva::StringDictionary{{"k", "v"}});
    EXPECT_TRUE(StatsEvents().empty());
    EXPECT_EQ(log.count(LogSeverity::Error, " Event Sort is Empty!"), 1);

    // An empty dictionary is not a missing text: the event goes out with its name alone.
    Analytics().LogEventByStats("bare", Zorva::StringDictionary{});
    Analytics().LogEventByStatsAdShow("shop");
    EXPECT_EQ(StatsEvents(), (std::vector<Args>{{"bare"}, {"Rv_Button_Show", "AD", "shop"}}));
}

TEST_F(StackAnalytics, NamedEventsGoToTheServicesTheirTypeNames) {
    Zorva::StaticStringsKey::ATTRIBUTION_KEY = "attr-key";
    // The types are flags, so one call can address both services.
    const ZorvaLogType both = ZorvaLogType::GameStats | ZorvaLogType::Attribution;
    Analytics().LogEvent(both, "tutorial", "done");
    Analytics().LogEvent(ZorvaLogType::GameStats, "plain");
    Analytics().LogEvent(ZorvaLogType::Attribution, "install");
    // Without an event name neither service gets a call, although the label is given; both lists
    // below therefore hold two entries.
    Analytics().LogEvent(both, "", "label");
    // Game analytics joins name and label with an underscore, "tutorial_done", while attribution
    // joins them directly, "tutorialdone".
    EXPECT_EQ(services.callsTo("gamestats"),
              (std::vector<ServiceCall>{{"gamestats", "design", {"event:tutorial_done"}},
                                        {"gamestats", "design", {"event:plain"}}}));
    EXPECT_EQ(services.callsTo("attribution"),
              (std::vector<ServiceCall>{{"attribution", "event", {"attr-key", "tutorialdone"}},
                                        {"attribution", "event", {"attr-key", "install"}}}));
}

TEST_F(StackAnalytics, StartingTheServicesKeepsTheSecretKeyOutOfTheLog) {
    using Zorva::StaticStringsKey;
    // The keys are static and are read when a service starts, so they are set before the two Init
    // calls.
    StaticStringsKey::STATS_APPKEY = "stats-app";
    StaticStringsKey::STATS_CHANNELID = "GW002";
    StaticStringsKey::GameStats_gameKey = "game-key";
    StaticStringsKey::GameStats_secretKey = "s3cr3t-value";
    // Debug lines are on so that the check for the secret key covers them too; finding "game-key"
    // in the log shows that the start did write its settings.
    StaticOtherConfig::IsDebugLog = true;
    Analytics().InitStats();
    Analytics().InitGameStats();
    EXPECT_EQ(services.callsTo("stats").front(), (ServiceCall{"stats", "start", {"stats-app", "GW002"}}));
    // The recorded call carries "(given)" in place of the secret, so the value does not get out
    // through the recorder either.
    EXPECT_EQ(services.callsTo("gamestats").back(),
              (ServiceCall{"gamestats", "init", {"game-key", "(given)"}}));
    EXPECT_TRUE(log.contains("game-key"));
    EXPECT_FALSE(log.contains("s3cr3t-value"));

    // The service's object is made once, under the manager; a second start only warns.
    ASSERT_EQ(platform::findAll<Zorva::GameStatsService>().size(), 1u);
    EXPECT_EQ(platform::findFirst<Zorva::GameStatsService>()->object().transform().parent(),
              &Analytics().object().transform());
    Analytics().InitGameStats();
    EXPECT_EQ(platform::findAll<Zorva::GameStatsService>().size(), 1u);
    // The count covers both starts, so the first one must not have warned.
    EXPECT_EQ(log.count(LogSeverity::Warning, "only one GameStats object"), 1);
}
