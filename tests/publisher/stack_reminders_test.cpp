// Local reminders: seven planned whenever the application loses the focus, at fixed times of the day
// after the next one, each with a text in the device's language.
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/text/WallClock.h"
#include "publisher/LocalNotificationManager.h"
#include "publisher/StaticOtherConfig.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using platform::DateTime;

namespace {

// Whether `text` is one of the three variants of `texts`.
bool IsVariantOf(const std::string& text, std::string_view texts) {
    // Separators at both ends let the first and last variants match like the middle one, while a
    // mere piece of a variant does not.
    const std::string all = "|||" + std::string(texts) + "|||";
    // Empty text is refused separately: with empty `texts` the search for six bars would succeed.
    return !text.empty() && all.find("|||" + text + "|||") != std::string::npos;
}

}  // namespace

// Tests tell the manager directly that the focus was lost or regained, then read the plan from the
// static notification service. The clock is fixed, so each planned date can be written out in
// full.
class StackReminders : public EngineSideTest {
protected:
    // The service's plan is static and would otherwise carry reminders over from an earlier test.
    StackReminders() { LocalNotificationService::ClearAll(); }

    std::vector<std::string> PlannedDates() {
        std::vector<std::string> dates;
        for (const PlannedReminder& reminder : LocalNotificationService::Planned())
            dates.push_back(reminder.fireDate);
        return dates;
    }

    LocalNotificationManager& Reminders() { return *LocalNotificationManager::Instance(); }
    platform::FakeWallClock clock{DateTime{2026, 3, 10, 12, 0, 0}};
};

TEST_F(StackReminders, TheNextDayReminderComesAtTenInTheEveningAfterANightLoss) {
    const struct {
        DateTime lost;
        const char* nextDay;
    } cases[] = {
        {{2026, 3, 10, 23, 30, 0}, "2026-03-11 22:00:00"},  {{2026, 3, 10, 5, 59, 0}, "2026-03-11 22:00:00"},
        {{2026, 3, 10, 22, 59, 0}, "2026-03-11 22:59:00"},  {{2026, 3, 10, 6, 0, 0}, "2026-03-11 06:00:00"},
        {{2026, 12, 31, 23, 30, 0}, "2027-01-01 22:00:00"},
    };
    // Losses at 23:30 and 05:59 move the reminder to 22:00, while 22:59 and 06:00 keep their own
    // time. The date is always the day after the loss, even for 05:59, and 31 December rolls into
    // the next year.
    for (const auto& c : cases) {
        clock.set(c.lost);
        // The focus is not regained between the cases, so each loss must replace the previous plan
        // for the size to stay 7.
        Reminders().onApplicationFocus(false);
        const std::vector<std::string> dates = PlannedDates();
        // An assertion, because the next line reads the first element.
        ASSERT_EQ(dates.size(), 7u) << c.nextDay;
        EXPECT_EQ(dates[0], c.nextDay);
    }
}

TEST_F(StackReminders, TheWeekAfterHasSixRemindersInPlanOrder) {
    clock.set({2026, 3, 10, 15, 45, 0});
    Reminders().onApplicationFocus(false);
    // After the next-day reminder come days 2, 4 and 6 after the loss at 19:10, then days 3, 5 and
    // 7 at 20:05. The list keeps this planning order and is not sorted by date.
    EXPECT_EQ(PlannedDates(),
              (std::vector<std::string>{"2026-03-11 15:45:00", "2026-03-12 19:10:00", "2026-03-14 19:10:00",
                                        "2026-03-16 19:10:00", "2026-03-13 20:05:00", "2026-03-15 20:05:00",
                                        "2026-03-17 20:05:00"}));
    const std::vector<PlannedReminder> planned = LocalNotificationService::Planned();
    EXPECT_TRUE(IsVariantOf(planned[0].text, StaticOtherConfig::MorrowMsgEN));
    // Plan positions decide the text: 0 takes the next-day set, 1 to 3 the second and 4 to 6 the
    // third.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(IsVariantOf(planned[i].text, StaticOtherConfig::Day357MsgEN));
    for (int i = 4; i <= 6; ++i) EXPECT_TRUE(IsVariantOf(planned[i].text, StaticOtherConfig::Day468MsgEN));
}

TEST_F(StackReminders, LosingTheFocusTwicePlansOnceAndRegainingItClears) {
    Reminders().onApplicationFocus(false);
    Reminders().onApplicationFocus(false);
    // The second loss leaves 7 reminders, not 14.
    EXPECT_EQ(LocalNotificationService::Planned().size(), 7u);
    Reminders().onApplicationFocus(true);
    EXPECT_TRUE(LocalNotificationService::Planned().empty());
}

TEST_F(StackReminders, TheTextsFollowTheDeviceLanguage) {
    using platform::SystemLanguage;
    const struct {
        SystemLanguage language;
        bool chinese;
    } cases[] = {{SystemLanguage::ChineseTraditional, true},
                 {SystemLanguage::ChineseSimplified, true},
                 {SystemLanguage::Chinese, true},
                 {SystemLanguage::Japanese, false},
                 {SystemLanguage::Unknown, false}};
    for (const auto& c : cases) {
        // The language is changed under the same manager, so it has to be looked up at each call
        // rather than remembered.
        device.setLanguage(c.language);
        EXPECT_EQ(Reminders().isChinese(), c.chinese);
        // The pick is random, so the test checks that the text belongs to the right set, not which
        // variant it is.
        const std::string text = Reminders().getRandomString(0);
        EXPECT_TRUE(
            IsVariantOf(text, c.chinese ? StaticOtherConfig::MorrowMsgCN : StaticOtherConfig::MorrowMsgEN))
            << text;
    }
    // An index without a text set gives an empty string.
    EXPECT_EQ(Reminders().getRandomString(3), "");
}
