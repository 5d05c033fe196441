#pragma once
// A test double for what the device tells the game about itself: while one lives,
// Application::systemLanguage() and Application::internetReachable() answer what it was set to, and it
// counts how often each was asked. The device's own answers come back when it goes.

#include "platform/engine/Application.h"

namespace platform {

class FakeSystemState {
public:
    // English and online until set otherwise.
    FakeSystemState();
    ~FakeSystemState();
    FakeSystemState(const FakeSystemState&) = delete;
    FakeSystemState& operator=(const FakeSystemState&) = delete;

    void setLanguage(SystemLanguage language) { language_ = language; }
    void setInternetReachable(bool reachable) { reachable_ = reachable; }

    int languageQueries() const { return languageQueries_; }
    int reachabilityQueries() const { return reachabilityQueries_; }

private:
    SystemLanguage language_ = SystemLanguage::English;
    bool reachable_ = true;
    int languageQueries_ = 0;
    int reachabilityQueries_ = 0;
};

}  // namespace platform
