#pragma once
// The one-shot callback slots through which the SDK's answers reach the game. A request stores its
// callback (replacing a pending one, which then never runs; storing null empties the slot); the answer
// runs the stored callback once and empties the slot.
//
// Most answers are handed to the main thread and touch their slots there, so those slots are plain. The
// common and install-source answers run on the Java thread that delivers them while the game may store on
// the main thread: those two slots are guarded, and an answer takes the callback out under the lock
// before it runs it, so a callback runs at most once however the threads interleave.

#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "platform/engine/MainThread.h"
#include "publisher/ZRVEnums.h"

namespace Zorva {

using BoolCallback = std::function<void(bool)>;
using UserSourceHandler = std::function<void(bool isOrganic, const std::string& userSource)>;
using CommonCallbackHandler = std::function<void(CommonCallbackCode code, const std::string& message)>;

// A slot that two threads touch.
template <class F>
class GuardedSlot {
public:
    void Store(F callback) {
        F replaced;  // destroyed outside the lock, whatever its captures do then
        std::lock_guard lock(mutex_);
        replaced = std::exchange(callback_, std::move(callback));
    }
    // Empties the slot and hands over what it held (possibly nothing).
    F Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(callback_, nullptr);
    }
    bool IsPending() const {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(callback_);
    }

private:
    mutable std::mutex mutex_;
    F callback_;
};

class ZRVSDKCallback {
public:
    ZRVSDKCallback() = delete;

    // Answered on the main thread.
    static inline platform::Callback mInitCallback;
    static inline BoolCallback mGameFocusCallback;
    static inline platform::Callback mInterAdCallback;
    static inline BoolCallback mRewardCallback;
    static inline platform::Callback mRewardShowFailedCallback;
    // Answered on the delivering Java thread.
    static inline GuardedSlot<UserSourceHandler> mZRVUserSourceCallback;
    static inline GuardedSlot<CommonCallbackHandler> mZRVCommonCallback;

    static void SetInitCallback(platform::Callback callback) { mInitCallback = std::move(callback); }
    static void SetGameFocusCallback(BoolCallback callback) { mGameFocusCallback = std::move(callback); }
    static void SetZRVCommonCallback(CommonCallbackHandler callback) {
        mZRVCommonCallback.Store(std::move(callback));
    }
    static void SetZRVUserSourceCallback(UserSourceHandler callback) {
        mZRVUserSourceCallback.Store(std::move(callback));
    }
};

// Per-platform homes of the callbacks; neither platform needs anything of its own.
class ZRVSDKCallbackAndroid {};
class ZRVSDKCallbackIOS {};

}  // namespace Zorva
