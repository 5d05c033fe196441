// The engine-side stack's own Java calls, against the stand-in jar: the publisher's analytics object,
// through which remote values are read, and the start notification to the publisher's activity.
#include <string>

#include "publisher/ZRAndroidAnalytics.h"
#include "publisher/ZRTools.h"
#include "tests/java/publisher/PublisherJavaTest.h"

namespace {

using namespace java_test;

// Adds to the base fixture a clean set of remote values: resetValues runs before each test body,
// so the "3" and "false" that one test stores do not decide what another reads.
class StackJava : public publisher_java_test::PublisherJava {
protected:
    void SetUp() override {
        // The base set-up goes first because the next line already calls into Java. If that call
        // fails, the fatal assertion keeps the test body from running.
        PublisherJava::SetUp();
        ASSERT_TRUE(jni::callStatic<void>(Analytics(), "resetValues").ok());
    }
    static jni::Class Analytics() { return standIn("com.zorvagames.common.event.AnalyticsManager"); }
};

TEST_F(StackJava, TheAnalyticsObjectTakesEveryEventForm) {
    ZRAndroidAnalytics* analytics = ZRAndroidAnalytics::Instance();
    ASSERT_NE(analytics, nullptr);
    analytics->onEvent("one");
    analytics->onEvent("two", "value");
    // The entries are given b first and expected a first, so the check does not rest on the order
    // written here.
    analytics->onEvent("map", Zorva::StringDictionary{{"b", "2"}, {"a", "1"}});
    analytics->onEvent("five", "k1", "v1", "k2", "v2");
    const std::string calls = callLog();
    // Each line is searched for rather than the whole log compared, so other calls in the log do
    // no harm.
    for (const char* line :
         {"AnalyticsManager.onEvent(\"one\")\n", "AnalyticsManager.onEvent(\"two\", \"value\")\n",
          "AnalyticsManager.onEvent(\"map\", {a=1, b=2})\n",
          "AnalyticsManager.onEvent(\"five\", \"k1\", \"v1\", \"k2\", \"v2\")\n"}) {
        EXPECT_NE(calls.find(line), std::string::npos) << line << calls;
    }
}

TEST_F(StackJava, RemoteValuesComeFromTheAnalyticsObjectWithTheDefaultsGiven) {
    ZRAndroidAnalytics& analytics = *ZRAndroidAnalytics::Instance();
    EXPECT_EQ(analytics.getInt("IV1_PerM", 5), 5);
    EXPECT_EQ(analytics.getString("LevelList", "x"), "x");
    EXPECT_TRUE(analytics.getBool("HasBlock", true));
    // Values are stored as text and converted on reading: "3" wins over the default 5, and "false"
    // over the default true.
    ASSERT_TRUE(jni::callStatic<void>(Analytics(), "setValue", "IV1_PerM", "3").ok());
    ASSERT_TRUE(jni::callStatic<void>(Analytics(), "setValue", "HasBlock", "false").ok());
    EXPECT_EQ(analytics.getInt("IV1_PerM", 5), 3);
    EXPECT_FALSE(analytics.getBool("HasBlock", true));
    EXPECT_EQ(ZRTools::Instance()->configValueForKeyAndroid("IV1_PerM"), "3");
    EXPECT_EQ(ZRTools::Instance()->configValueForKeyAndroid("Missing"), "");
}

TEST_F(StackJava, AFailingCallIsLoggedAndGivesTheNeutralValue) {
    FailOn("AnalyticsManager.getInt");
    // The default covers a missing value, not a failed call: when getInt throws, the caller gets 0
    // and not 5.
    EXPECT_EQ(ZRAndroidAnalytics::Instance()->getInt("IV1_PerM", 5), 0);
    EXPECT_EQ(log_.count(platform::LogSeverity::Error, "stand-in failure in AnalyticsManager.getInt"), 1);
}

TEST_F(StackJava, TheActivityIsToldOfTheStartAndAFailureIsAnException) {
    ZRTools::Instance()->Ini();
    EXPECT_NE(callLog().find("ZorvaActivity.initSuccess()"), std::string::npos);
    // Set only after Ini, so the first notification goes through and the second one throws.
    FailOn("ZorvaActivity.initSuccess");
    ZRTools::Instance()->InitSuccess();
    EXPECT_EQ(log_.count(platform::LogSeverity::Exception, "stand-in failure in ZorvaActivity.initSuccess"),
              1);
    EXPECT_FALSE(ZRTools::Context().isNull());
}

}  // namespace
