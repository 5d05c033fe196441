/*
 * Turns focus changes into a fresh reminder plan. On a loss of focus,
 * LocalAddCommonLocalNotifications works out the dates, draws a text for each through
 * getRandomString and hands the pairs to LocalNotificationService. The service keeps them in one
 * process-wide list behind a mutex, so scheduling, clearing and reading may come from different
 * threads.
 */
#include "publisher/LocalNotificationManager.h"

#include <mutex>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/math/Random.h"
#include "platform/text/WallClock.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/ZRVDebugger.h"

namespace {

std::mutex& plannedMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold plannedMutex while they use the returned reference; the list itself does no
// locking.
std::vector<PlannedReminder>& planned() {
    static std::vector<PlannedReminder> reminders;
    return reminders;
}

// The three variants of a text, split at "|||".
std::vector<std::string> Variants(std::string_view texts) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        // For "a|||b" the first search gives end 1 and the piece "a", start moves to 4, and the
        // next search gives npos, for which substr clips the length to the rest, "b". An empty
        // text gives one empty piece, so the result is never empty.
        const std::size_t end = texts.find("|||", start);
        pieces.emplace_back(texts.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 3;
    }
}

}  // namespace

void LocalNotificationService::Schedule(PlannedReminder reminder) {
    std::lock_guard lock(plannedMutex());
    planned().push_back(std::move(reminder));
}

void LocalNotificationService::ClearAll() {
    std::lock_guard lock(plannedMutex());
    planned().clear();
}

std::vector<PlannedReminder> LocalNotificationService::Planned() {
    std::lock_guard lock(plannedMutex());
    return planned();
}

void LocalNotificationManager::onApplicationFocus(bool focused) {
    // Clearing comes first because Schedule only appends: without it, repeated losses of focus
    // would pile up further sets of seven.
    ClearAllLocalNotifications();
    if (!focused) LocalAddCommonLocalNotifications();
}

void LocalNotificationManager::RegisterLocalNotification() {
    Zorva::ZRVDebugger::LogDebug("register apns first");
}

void LocalNotificationManager::ClearAllLocalNotifications() {
    Zorva::ZRVDebugger::LogDebug("Clear all local notifications");
    LocalNotificationService::ClearAll();
}

void LocalNotificationManager::LocalAddCommonLocalNotifications() {
    using Config = StaticOtherConfig;
    const platform::DateTime now = platform::WallClock::now();
    // Night means hour 23 and hours 0 to 5; hour 22 is not included. Left at 15:20, the first
    // reminder falls at 15:20 the next day; left at 23:30, it moves to 22:00 the next day.
    const bool night = now.hourOfDay() < 6 || now.hourOfDay() > 22;
    const platform::DateTime tomorrow =
        night ? now.addDays(1).withTimeOfDay(Config::MorrowHourNum, Config::MorrowMinuteNum) : now.addDays(1);
    AddLocalNotification(getRandomString(0), tomorrow);
    // Counting today as day 1, offsets 2, 4 and 6 are days 3, 5 and 7, which is how the Day357
    // names fit; the next loop matches Day468 the same way.
    for (int days : {2, 4, 6}) {
        AddLocalNotification(getRandomString(1),
                             now.addDays(days).withTimeOfDay(Config::Day357HourNum, Config::Day357MinuteNum));
    }
    for (int days : {3, 5, 7}) {
        AddLocalNotification(getRandomString(2),
                             now.addDays(days).withTimeOfDay(Config::Day468HourNum, Config::Day468MinuteNum));
    }
}

std::string LocalNotificationManager::getRandomString(int indexFlg) {
    using Config = StaticOtherConfig;
    const bool chinese = isChinese();
    std::string_view texts;
    switch (indexFlg) {
        case 0:
            texts = chinese ? Config::MorrowMsgCN : Config::MorrowMsgEN;
            break;
        case 1:
            texts = chinese ? Config::Day357MsgCN : Config::Day357MsgEN;
            break;
        case 2:
            texts = chinese ? Config::Day468MsgCN : Config::Day468MsgEN;
            break;
        default:
            return {};
    }
    const std::vector<std::string> variants = Variants(texts);
    // Relies on range leaving out its upper bound: three variants allow indexes 0 to 2.
    return variants[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(variants.size())))];
}

void LocalNotificationManager::AddLocalNotification(const std::string& pushInfo,
                                                    const platform::DateTime& time) {
    LocalNotificationService::Schedule({pushInfo, time.toText()});
}

bool LocalNotificationManager::isChinese() {
    using platform::SystemLanguage;
    const SystemLanguage language = platform::Application::systemLanguage();
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}
