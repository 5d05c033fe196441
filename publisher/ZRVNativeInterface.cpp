/*
 * Keeps the one bridge to the SDK, choosing it on first use, and stores the init and focus
 * callbacks in statics of ZRVSDKCallback. Those statics are separate from the bridge, so the
 * callbacks remain when Replace swaps it.
 */
#include "publisher/ZRVNativeInterface.h"

#include <utility>

#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVNativeInterfaceAndroid.h"

namespace Zorva {

ZRVNativeInterface& ZRVNativeInterface::Instance() {
    if (!_instance) {
        auto android = ZRVNativeInterfaceAndroid::Create();
        if (android.ok()) {
            _instance = std::move(android).value();
        } else {
            // Start-up must not hang on the SDK: the game runs on without advertisements or reports.
            ZRVDebugger::LogError("the publisher SDK cannot be reached, so its calls do nothing this run: " +
                                  android.error().describe());
            // The neutral bridge is kept, so later calls do not try Java again unless Replace
            // clears the instance.
            _instance = std::make_unique<ZRVNativeInterfaceDefault>();
        }
    }
    return *_instance;
}

std::unique_ptr<ZRVNativeInterface> ZRVNativeInterface::Replace(std::unique_ptr<ZRVNativeInterface> bridge) {
    return std::exchange(_instance, std::move(bridge));
}

void ZRVNativeInterface::Init(platform::Callback initCallback) {
    // A repeated call overwrites the earlier callback, even with null.
    ZRVSDKCallback::mInitCallback = std::move(initCallback);
}

void ZRVNativeInterface::SetGameFocusListener(BoolCallback gameFocusAction) {
    ZRVSDKCallback::mGameFocusCallback = std::move(gameFocusAction);
}

}  // namespace Zorva
