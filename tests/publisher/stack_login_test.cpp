// Login tracking and the stack's utilities: the login days over several calendar days, the new-user
// window, the configuration check, the new-user events and the group link's settings.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/WallClock.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/ZRVUtils.h"
#include "publisher/ZorvaInterstitialTimer.h"
#include "publisher/ZorvaUtils.h"
#include "publisher/ZorvaUtilsInner.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using platform::DateTime;
using platform::LogSeverity;
using platform::PrefStore;
using Zorva::ZorvaUtils;
using Zorva::ZorvaUtilsInner;

// Moves a fake clock over calendar days and checks what the login tracker and the utilities store,
// report and open. Start plays one launch of the game with a new tracker component, so whatever
// carries over between launches has to come from the stored preferences. Stored keys have the
// prefix "Zorva_", which tests write out when they use the store directly. Thresholds come from
// the remote parameters, so tests that depend on them call RemoteParameters first.
class StackLogin : public EngineSideTest {
protected:
    // One start of the game on the clock's day: a run's tracker starts as a fresh one.
    ZorvaUtilsInner& Start() {
        // Each launch gets its own object, so isFirstDayLogin cannot be left over from an earlier
        // tracker.
        ZorvaUtilsInner& login = *platform::Object::create("Run")->addComponent<ZorvaUtilsInner>();
        login.Check2DaysLogin();
        login.SaveFirstLoginTime();
        return login;
    }
    int NextDayEvents() {
        int sent = 0;
        for (const Zorva::ServiceCall& call : services.callsTo("attribution")) {
            // The operation is compared first, so back() is read only for events, which carry
            // their name as the last argument.
            if (call.operation == "event" && call.args.back() == "next_day_login") ++sent;
        }
        return sent;
    }
    static int LoginCount() { return PrefStore::getInt("Zorva_ZorvaLoginCount"); }

    // 31 days of January + 28 of February + 10 = 69, the number in the key "Zorva_69" below; 12
    // March is 71.
    platform::FakeWallClock clock{DateTime{2026, 3, 10, 9, 0, 0}};  // day 69 of the year
};

TEST_F(StackLogin, TheNextCalendarDayIsReportedOnceAndEndsTheCounting) {
    EXPECT_TRUE(Start().isFirstDayLogin);
    EXPECT_EQ(LoginCount(), 1);
    EXPECT_EQ(PrefStore::getInt("Zorva_69"), 1);
    EXPECT_EQ(PrefStore::getString("Zorva_FirstLoginTime"), "2026-03-10 09:00:00");

    clock.set({2026, 3, 10, 21, 0, 0});
    EXPECT_TRUE(Start().isFirstDayLogin) << "a later start on the first day";
    EXPECT_EQ(LoginCount(), 1);

    clock.set({2026, 3, 11, 8, 0, 0});
    EXPECT_FALSE(Start().isFirstDayLogin);
    // 11 March finds the login of the day before, so the event goes out and the first-day flag
    // ends.
    EXPECT_EQ(NextDayEvents(), 1);
    EXPECT_EQ(LoginCount(), 2);

    clock.set({2026, 3, 12, 8, 0, 0});
    EXPECT_FALSE(Start().isFirstDayLogin);
    // The total is still 1: after the reported return a further day sends nothing, leaves the
    // count at 2 and stores no day key.
    EXPECT_EQ(NextDayEvents(), 1);
    EXPECT_EQ(LoginCount(), 2);
    EXPECT_EQ(PrefStore::getInt("Zorva_71"), 0) << "no longer counted";
    EXPECT_EQ(PrefStore::getString("Zorva_FirstLoginTime"), "2026-03-10 09:00:00");
}

TEST_F(StackLogin, AReturnAfterAGapIsNoNextDay) {
    Start();
    clock.set({2026, 3, 14, 8, 0, 0});
    // Days 70 to 72 have no login, so day 73 is counted as a second login but not reported, and
    // the flag stays true. The flag means that no next-day return has been seen, not that today is
    // the first day.
    EXPECT_TRUE(Start().isFirstDayLogin);
    EXPECT_EQ(NextDayEvents(), 0);
    EXPECT_EQ(LoginCount(), 2);
}

TEST_F(StackLogin, TheFirstOfJanuaryHasNoYesterday) {
    clock.set({2026, 12, 31, 22, 0, 0});
    Start();
    // Day keys carry only the day of the year. From day 365 to day 1 the numbers are not
    // consecutive, so this return is not recognized as the next day.
    clock.set({2027, 1, 1, 8, 0, 0});
    EXPECT_TRUE(Start().isFirstDayLogin);
    EXPECT_EQ(NextDayEvents(), 0);
}

TEST_F(StackLogin, AUserIsNewForTwentyFourHours) {
    EXPECT_TRUE(ZorvaUtils::isNewUser()) << "nothing stored yet";
    Start();
    clock.set({2026, 3, 11, 8, 59, 0});
    EXPECT_TRUE(ZorvaUtils::isNewUser());
    // The first login was at 09:00 the day before. After 23 hours and 59 minutes the user is still
    // new, after exactly 24 hours no longer.
    clock.set({2026, 3, 11, 9, 0, 0});
    EXPECT_FALSE(ZorvaUtils::isNewUser());

    // Text in another date format falls back to 1 January 1990, which lies far outside the 24
    // hours, so the user counts as old and no error is logged.
    PrefStore::setString("Zorva_FirstLoginTime", "3/10/2026 9:00:00 AM");
    EXPECT_FALSE(ZorvaUtils::isNewUser()) << "a time that does not read back";
    EXPECT_EQ(ZorvaUtils::GetDateTimeFromPrefs("FirstLoginTime"), (DateTime{1990, 1, 1, 0, 0, 0}));
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}

TEST_F(StackLogin, TheConfigurationCheckNamesEachEmptyValue) {
    using Zorva::StaticStringsKey;
    StaticOtherConfig::IsDebugLog = true;
    ZorvaUtils::CheckBasicConfig();
    // One error for each of the 13 settings in the list below; a newly checked setting changes
    // this number and needs an entry there.
    EXPECT_EQ(log.count(LogSeverity::Error), 13);
    EXPECT_EQ(log.count(LogSeverity::Error,
                        "[Error] StaticStringsKey.GameStats_secretKey is empty. Please check the value of "
                        "gamestats_secretkey in zrv_config."),
              1);
    EXPECT_TRUE(log.contains("errorCount : 13"));

    for (std::string* slot :
         {&StaticStringsKey::AppName, &StaticStringsKey::BundleId, &StaticStringsKey::PrivacyURL,
          &StaticStringsKey::AgreementURL, &StaticStringsKey::STATS_APPKEY,
          &StaticStringsKey::GameStats_gameKey, &StaticStringsKey::GameStats_secretKey,
          &StaticStringsKey::ATTRIBUTION_KEY, &StaticStringsKey::Admob_AppID,
          &StaticStringsKey::ZORVA_SDK_APPID, &StaticStringsKey::ZORVA_SDK_APPKEY,
          &StaticStringsKey::ZORVA_SDK_INTERID, &StaticStringsKey::ZORVA_SDK_REWARDID}) {
        *slot = "set";
    }
    // Without this the 13 errors of the first check would still be counted.
    log.clear();
    ZorvaUtils::CheckBasicConfig();
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    EXPECT_TRUE(log.contains("-------- Check Basic Config End -------, errorCount : 0"));
}

TEST_F(StackLogin, TheNewUserLevelEventGoesOutOnceOnTheFirstDay) {
    RemoteParameters();
    Start();
    // The limit is inclusive: 14 sends nothing, 15 sends the event, and 16 does not send it again.
    ZorvaUtils::CheckPassLvAndAdEvent(14, false);
    EXPECT_TRUE(analytics.names().empty()) << "below NewUserPassXLevel (15)";
    ZorvaUtils::CheckPassLvAndAdEvent(15, false);
    ZorvaUtils::CheckPassLvAndAdEvent(16, false);
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"New_User_pass_level"});
    EXPECT_EQ(services.callsTo("attribution").back().args.back(), "New_User_pass_level");
}

TEST_F(StackLogin, TheLegalPagesAndTheGroupLinkOpenOnlyWhatIsSet) {
    // The opener below keeps a reference to this local list, so it must be removed before the test
    // ends.
    std::vector<std::string> opened;
    platform::Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    ZorvaUtils::OpenPrivacyURL();
    ZorvaUtils::JoinQQGroup();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.count(LogSeverity::Error, "pyx_url_privacy"), 1);
    EXPECT_EQ(log.count(LogSeverity::Error, "JoinQQGroup"), 1);

    Zorva::StaticStringsKey::AgreementURL = "https://example.test/terms";
    // The group's number and key are read from the environment, so both variables have to be set
    // before JoinQQGroup is called again.
    setenv(ZorvaUtils::kQQGroupNumberVariable, "12345", 1);
    setenv(ZorvaUtils::kQQGroupKeyVariable, std::string(64, 'a').c_str(), 1);
    // This opens AgreementURL, the only page address set here.
    ZorvaUtils::OpenUserPolicy();
    ZorvaUtils::JoinQQGroup();
    unsetenv(ZorvaUtils::kQQGroupNumberVariable);
    unsetenv(ZorvaUtils::kQQGroupKeyVariable);
    // The variables and the opener are reset before the assertion, which would leave the test at
    // once on failure and skip any cleanup after it.
    platform::Application::setUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.test/terms");
    EXPECT_NE(opened[1].find("uin=12345&key=" + std::string(64, 'a')), std::string::npos);
}

TEST_F(StackLogin, OneTimeEventsGoOutOncePerInstallation) {
    RemoteParameters();
    // Counts over the whole test, since the recorder is not cleared between the steps.
    auto attribution = [&](const std::string& operation) {
        int calls = 0;
        for (const Zorva::ServiceCall& call : services.callsTo("attribution"))
            calls += call.operation == operation;
        return calls;
    };
    ZorvaUtils::InitAttributionFirst();
    ZorvaUtils::InitAttributionFirst();
    EXPECT_EQ(attribution("connect"), 1);
    ZorvaUtils::LogFirstEvent(Zorva::ZorvaLogType::Attribution, "tutorial_done");
    ZorvaUtils::LogFirstEvent(Zorva::ZorvaLogType::Attribution, "tutorial_done");
    // The total of 1 also shows that the connect above sent no event of its own.
    EXPECT_EQ(attribution("event"), 1);

    // The two counters are added: 6 + 3 = 9 stays below the limit, and 6 + 4 = 10 reaches it. The
    // key's spelling "Intersitial" has to match the stored one exactly.
    PrefStore::setInt("Zorva_VideoShowCount", 6);
    PrefStore::setInt("Zorva_IntersitialShowCount", 3);
    ZorvaUtils::CheckAdCount();
    EXPECT_TRUE(analytics.names().empty()) << "9 shows, below NewUserAdsCount (10)";
    PrefStore::setInt("Zorva_IntersitialShowCount", 4);
    ZorvaUtils::CheckAdCount();
    ZorvaUtils::CheckAdCount();
    EXPECT_EQ(analytics.names(), std::vector<std::string>{"Passlevel&Count_Video"});
}

TEST_F(StackLogin, AskingWhetherAnInterstitialWouldPlayCountsOnlyTheStoredRequests) {
    RemoteParameters();
    EXPECT_FALSE(ZRVUtils::WillPlayInterstitial()) << "the installation's first request";
    EXPECT_EQ(PrefStore::getInt("Zorva_IV1ReachTimes"), 1);
    world.run(4.0);
    EXPECT_FALSE(ZRVUtils::WillPlayInterstitial()) << "passes the pacing, but none is ready here";
    EXPECT_EQ(PrefStore::getInt("Zorva_IV1ReachTimes"), 2);
    EXPECT_EQ(PrefStore::getInt("Zorva_HasFirstShowIV1"), 1);
    // Two requests were asked about and stored, yet this counter stays at 0: asking does not count
    // as showing.
    EXPECT_EQ(Zorva::ZorvaInterstitialTimer::Instance()->IV1Times, 0);

    ZRVUtils::ActiveAutoIV(true);
    EXPECT_TRUE(Zorva::AutoIntersititialManager::Instance()->mIsActive);
    ZRVUtils::ActiveAutoIV(false);
    EXPECT_FALSE(Zorva::AutoIntersititialManager::Instance()->mIsActive);
}
