/*
 * Receives the publisher SDK's Java callbacks and turns them into runs of the game's pending
 * callbacks. Each constructor binds Java method names to member functions and unpacks the
 * arguments by position. The members write a debug line; those whose answer concerns the game then
 * queue a task for the main thread, or take a handler out of a guarded slot and run it at once.
 * Both paths meet the game in the static slots of ZRVSDKCallback, so a request has to store its
 * callback before the answer is processed, or the answer finds an empty slot.
 */
#include "publisher/ZRVProxyCallbacks.h"

#include "platform/engine/MainThread.h"
#include "platform/text/Text.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVEnums.h"
#include "publisher/ZRVSDKCallback.h"

namespace Zorva {

using platform::MainThread;
using platform::jni::ProxyArgs;
using platform::text::format;

namespace {

// Main thread only. Runs the pending callback, if any, and empties its slot once it has returned. The
// callback runs from a copy, so whatever it does to its own slot cannot pull its closure from under it.
template <class F, class... A>
void RunThenEmpty(F& slot, A... args) {
    // An answer with nothing stored, such as a second close after the first emptied the slot, ends
    // here; calling an empty std::function would throw.
    if (!slot) return;
    const F callback = slot;
    callback(args...);
    // Clearing comes last, so a callback stored in this slot by the one just run is cleared too.
    // If the callback throws, this line is not reached and the slot keeps it.
    slot = nullptr;
}

// The answers that carry no value, made once and queued again for every answer of their kind.
const platform::Callback kEndInit = [] { RunThenEmpty(ZRVSDKCallback::mInitCallback); };
// Both focus tasks use the same one-shot slot: once a pause has run the callback with false, the
// resume that follows finds nothing unless a callback was stored again.
const platform::Callback kFocusLost = [] { RunThenEmpty(ZRVSDKCallback::mGameFocusCallback, false); };
const platform::Callback kFocusBack = [] { RunThenEmpty(ZRVSDKCallback::mGameFocusCallback, true); };
const platform::Callback kEndInterstitial = [] { RunThenEmpty(ZRVSDKCallback::mInterAdCallback); };
// Has a slot of its own, so a failed show leaves mRewardCallback as it was.
const platform::Callback kRewardShowFailed = [] { RunThenEmpty(ZRVSDKCallback::mRewardShowFailedCallback); };

// When the arguments yield no string at this index, the answer still goes through, with empty
// text.
std::string Text(const ProxyArgs& args, std::size_t index) {
    return args.string(index).value_or("");
}

// The code only chooses a log text. Codes other than the two named cases, unknown ones included,
// get the general failure text.
const char* InterstitialFailure(std::int32_t code) {
    switch (static_cast<AdShowFailCodeType>(code)) {
        case AdShowFailCodeType::AdIsReadyCannotShow:
            return "iv show failed - AdIsReadyCannotShow";
        case AdShowFailCodeType::AdIsNotReady:
            return "iv show failed - AdIsNotReady";
        default:
            return "iv show failed - AdShowFailReal";
    }
}

}  // namespace

// ---- AndroidProxyCallback ----

AndroidProxyCallback::AndroidProxyCallback() : Proxy("com.zorva.zrv.idal.IZRVProxyCallback") {
    // The handlers capture this, so the proxy must stay alive as long as Java can call it. The
    // method names are plain text, so the compiler does not notice when one differs from the Java
    // interface.
    on("onInitSuccess", [this](const ProxyArgs&) { onInitSuccess(); });
    on("onInitFail", [this](const ProxyArgs&) { onInitFail(); });
    on("onPause", [this](const ProxyArgs&) { onPause(); });
    on("onResume", [this](const ProxyArgs&) { onResume(); });
    on("pauseGame", [this](const ProxyArgs&) { pauseGame(); });
    on("resumeGame", [this](const ProxyArgs&) { resumeGame(); });
}

void AndroidProxyCallback::onInitSuccess() {
    ZRVDebugger::LogDebug("onInitSuccess in AndroidProxyCallback");
    // Queued rather than run here, because this is the SDK's thread and the init slot has no lock.
    MainThread::enqueue(kEndInit);
}

void AndroidProxyCallback::onInitFail() {
    ZRVDebugger::LogDebug("onInitFail");
    // The same task as for success: the init callback takes no argument, so the game carries on
    // either way and cannot tell the two apart through it.
    MainThread::enqueue(kEndInit);
}

void AndroidProxyCallback::onPause() {
    ZRVDebugger::LogDebug("onPause");
    MainThread::enqueue(kFocusLost);
}

void AndroidProxyCallback::onResume() {
    ZRVDebugger::LogDebug("onResume");
    MainThread::enqueue(kFocusBack);
}

void AndroidProxyCallback::pauseGame() {
    ZRVDebugger::LogDebug("pauseGame");
    // The same task as in onPause, so whichever of the two comes first uses up the callback and
    // the other finds the slot empty.
    MainThread::enqueue(kFocusLost);
}

void AndroidProxyCallback::resumeGame() {
    ZRVDebugger::LogDebug("resumeGame");
    MainThread::enqueue(kFocusBack);
}

// ---- AndroidInterADZRVAdCallback ----

AndroidInterADZRVAdCallback::AndroidInterADZRVAdCallback() : Proxy("com.zorva.zrv.idal.IZRVAdCallback") {
    on("onClosed", [this](const ProxyArgs&) { onClosed(); });
    on("onClicked", [this](const ProxyArgs&) { onClicked(); });
    on("onSkip", [this](const ProxyArgs&) { onSkip(); });
    on("onLoaded", [this](const ProxyArgs&) { onLoaded(); });
    // The code is argument 0 and the message argument 1, here and in onShowFail.
    on("onLoadFail", [this](const ProxyArgs& a) { onLoadFail(a.integer(0), Text(a, 1)); });
    on("onShow", [this](const ProxyArgs&) { onShow(); });
    on("onShowFail", [this](const ProxyArgs& a) { onShowFail(a.integer(0), Text(a, 1)); });
}

void AndroidInterADZRVAdCallback::onClosed() {
    ZRVDebugger::LogDebug("onClosed");
    MainThread::enqueue(kEndInterstitial);
}

void AndroidInterADZRVAdCallback::onClicked() {
    ZRVDebugger::LogDebug("onClicked");
}

void AndroidInterADZRVAdCallback::onSkip() {
    ZRVDebugger::LogDebug("onSkip");
}

void AndroidInterADZRVAdCallback::onLoaded() {
    ZRVDebugger::LogDebug("onLoaded");
}

// Neither argument is used. A load failure leaves a pending interstitial callback in its slot.
void AndroidInterADZRVAdCallback::onLoadFail(std::int32_t, const std::string&) {
    ZRVDebugger::LogDebug("onLoadFail");
}

void AndroidInterADZRVAdCallback::onShow() {
    ZRVDebugger::LogDebug("onShow");
}

void AndroidInterADZRVAdCallback::onShowFail(std::int32_t code, const std::string&) {
    ZRVDebugger::LogDebug("onShowFail");
    ZRVDebugger::LogDebug(InterstitialFailure(code));
    // The same task as for closing, so the waiting game goes on whether or not the ad was shown.
    // If both answers arrive for one request, the second finds the slot empty.
    MainThread::enqueue(kEndInterstitial);
}

// ---- AndroidRewardADZRVAdCallback ----

AndroidRewardADZRVAdCallback::AndroidRewardADZRVAdCallback()
    : Proxy("com.zorva.zrv.idal.IZRVRewardADCallback") {
    on("onClosed", [this](const ProxyArgs&) { onClosed(); });
    on("onClicked", [this](const ProxyArgs&) { onClicked(); });
    on("onSkip", [this](const ProxyArgs&) { onSkip(); });
    on("onLoaded", [this](const ProxyArgs&) { onLoaded(); });
    on("onLoadFail", [this](const ProxyArgs& a) { onLoadFail(a.integer(0), Text(a, 1)); });
    on("onShow", [this](const ProxyArgs&) { onShow(); });
    on("onShowFail", [this](const ProxyArgs& a) { onShowFail(a.integer(0), Text(a, 1)); });
    // Here the message comes first and the code second, the reverse of the two failure methods
    // above.
    on("onReward", [this](const ProxyArgs& a) { onReward(Text(a, 0), a.integer(1), a.boolean(2)); });
}

// Leaves both reward slots untouched, since closing says nothing about whether the reward was
// earned; that answer comes through onReward.
void AndroidRewardADZRVAdCallback::onClosed() {
    ZRVDebugger::LogDebug("AndroidRewardADZRVAdCallback onClosed");
}

void AndroidRewardADZRVAdCallback::onClicked() {
    ZRVDebugger::LogDebug("AndroidRewardADZRVAdCallback onClicked");
}

void AndroidRewardADZRVAdCallback::onSkip() {
    ZRVDebugger::LogDebug("AndroidRewardADZRVAdCallback onSkip");
}

void AndroidRewardADZRVAdCallback::onLoaded() {
    ZRVDebugger::LogDebug("AndroidRewardADZRVAdCallback onLoaded");
}

void AndroidRewardADZRVAdCallback::onLoadFail(std::int32_t code, const std::string& msg) {
    ZRVDebugger::LogDebug(
        format("AndroidRewardADZRVAdCallback onLoadFail, code : {0} , msg : {1}", code, msg));
}

void AndroidRewardADZRVAdCallback::onShow() {
    ZRVDebugger::LogDebug("AndroidRewardADZRVAdCallback onShow");
}

void AndroidRewardADZRVAdCallback::onShowFail(std::int32_t code, const std::string& msg) {
    ZRVDebugger::LogDebug(
        format("AndroidRewardADZRVAdCallback onShowFail, code : {0} , msg : {1}", code, msg));
    MainThread::enqueue(kRewardShowFailed);
}

void AndroidRewardADZRVAdCallback::onReward(const std::string& msg, std::int32_t code, bool isReward) {
    ZRVDebugger::LogDebug(format("onReward, msg : {0} , code : {1} , isReward : {2}", msg, code, isReward));
    // The flag is captured by value because the task runs after this call may have returned. A
    // false answer also runs the callback and empties the slot.
    MainThread::enqueue([isReward] { RunThenEmpty(ZRVSDKCallback::mRewardCallback, isReward); });
}

// ---- AndroidBannerADZRVAdCallback ----

AndroidBannerADZRVAdCallback::AndroidBannerADZRVAdCallback() : Proxy("com.zorva.zrv.idal.IZRVAdCallback") {
    on("onClosed", [this](const ProxyArgs&) { onClosed(); });
    on("onClicked", [this](const ProxyArgs&) { onClicked(); });
    on("onSkip", [this](const ProxyArgs&) { onSkip(); });
    on("onLoaded", [this](const ProxyArgs&) { onLoaded(); });
    on("onLoadFail", [this](const ProxyArgs& a) { onLoadFail(a.integer(0), Text(a, 1)); });
    on("onShow", [this](const ProxyArgs&) { onShow(); });
    on("onShowFail", [this](const ProxyArgs& a) { onShowFail(a.integer(0), Text(a, 1)); });
}

void AndroidBannerADZRVAdCallback::onClosed() {
    ZRVDebugger::LogDebug("onClosed");
}

void AndroidBannerADZRVAdCallback::onClicked() {
    ZRVDebugger::LogDebug("onClicked");
}

void AndroidBannerADZRVAdCallback::onSkip() {
    ZRVDebugger::LogDebug("onSkip");
}

void AndroidBannerADZRVAdCallback::onLoaded() {
    ZRVDebugger::LogDebug("onLoaded");
}

void AndroidBannerADZRVAdCallback::onLoadFail(std::int32_t code, const std::string& msg) {
    ZRVDebugger::LogDebug(format("onLoadFail, code : {0} , msg : {1}", code, msg));
}

void AndroidBannerADZRVAdCallback::onShow() {
    ZRVDebugger::LogDebug("onShow");
}

// Reaches the log alone: ZRVSDKCallback has no banner slot, so the game is not told of a failed
// banner.
void AndroidBannerADZRVAdCallback::onShowFail(std::int32_t code, const std::string& msg) {
    ZRVDebugger::LogDebug(format("onShowFail, code : {0} , msg : {1}", code, msg));
}

// ---- AndroidZRVCommonCalllback ----

AndroidZRVCommonCalllback::AndroidZRVCommonCalllback() : Proxy("com.zorva.zrv.idal.ZRVCalllback") {
    on("onCall", [this](const ProxyArgs& a) { onCall(a.integer(0), Text(a, 1)); });
}

void AndroidZRVCommonCalllback::onCall(std::int32_t code, const std::string& msg) {
    ZRVDebugger::LogDebug(format("ZRVCallback onCall, code : {0} , msg : {1}", code, msg));
    // Take releases the lock before the handler runs, so the handler may store a successor without
    // a deadlock, and that successor stays for the next answer. An answer that finds the slot
    // empty is only logged.
    if (const CommonCallbackHandler callback = ZRVSDKCallback::mZRVCommonCallback.Take()) {
        // The number is not checked against the enum's members, so the handler must expect values
        // outside the named ones.
        callback(static_cast<CommonCallbackCode>(code), msg);
    }
}

// ---- AndroidZRVUserSourceCalllback ----

AndroidZRVUserSourceCalllback::AndroidZRVUserSourceCalllback()
    : Proxy("com.zorva.zrv.idal.UserSourceCallback") {
    on("onResult", [this](const ProxyArgs& a) { onResult(a.boolean(0), Text(a, 1)); });
}

void AndroidZRVUserSourceCalllback::onResult(bool isOrganic, const std::string& userSource) {
    ZRVDebugger::LogDebug(
        format("ZRVCallback onCall, isOrganic : {0} , userSource : {1}", isOrganic, userSource));
    // The handler runs on the SDK's thread, so work that belongs to the main thread has to be
    // queued by the handler itself.
    if (const UserSourceHandler callback = ZRVSDKCallback::mZRVUserSourceCallback.Take()) {
        callback(isOrganic, userSource);
    }
}

}  // namespace Zorva
