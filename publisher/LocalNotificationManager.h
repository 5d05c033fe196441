#pragma once
// Seven reminders planned whenever the application loses the focus (one for the next day, six for the
// following week), each with one of three texts in the device's language, and all cleared whenever it
// gains or loses the focus. This platform has no reminder service: LocalNotificationService keeps what
// it was handed, which is what a real service would be given.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/DateTime.h"
#include "publisher/ZorvaSingletonBehaviour.h"

struct PlannedReminder {
    std::string text;
    std::string fireDate;  // "yyyy-MM-dd HH:mm:ss", local time

    bool operator==(const PlannedReminder&) const = default;
};

// The platform's local-notification service, as far as this platform has one.
class LocalNotificationService {
public:
    LocalNotificationService() = delete;
    static void Schedule(PlannedReminder reminder);
    static void ClearAll();
    // What is planned now, in the order it was handed over.
    static std::vector<PlannedReminder> Planned();
};

class LocalNotificationManager : public Zorva::GameLogic::ZorvaSingletonBehaviour<LocalNotificationManager> {
public:
    static constexpr std::string_view FullTypeName = "LocalNotificationManager";

    void onCreate() override { RegisterLocalNotification(); }
    void onApplicationFocus(bool focused) override;

    void Init() {}
    void RegisterLocalNotification();
    void ClearAllLocalNotifications();
    // Now = the device's local date and time.
    void LocalAddCommonLocalNotifications();
    // One of the three texts of a set (0 next day, 1 days 2, 4 and 6, 2 days 3, 5 and 7); the empty text
    // for any other set.
    std::string getRandomString(int indexFlg);
    void AddLocalNotification(const std::string& pushInfo, const platform::DateTime& time);
    // Chinese in any of its forms.
    bool isChinese();
};
