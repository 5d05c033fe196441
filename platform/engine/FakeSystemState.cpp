/*
 * The constructor hands Application two callbacks that capture this object, so the destructor must
 * clear them before the answers and counters they use are gone.
 */
#include "platform/engine/FakeSystemState.h"

namespace platform {

FakeSystemState::FakeSystemState() {
    Application::setSystemLanguageSource([this] {
        ++languageQueries_;
        return language_;
    });
    Application::setInternetReachableSource([this] {
        ++reachabilityQueries_;
        return reachable_;
    });
}

FakeSystemState::~FakeSystemState() {
    Application::setSystemLanguageSource(nullptr);
    Application::setInternetReachableSource(nullptr);
}

}  // namespace platform
