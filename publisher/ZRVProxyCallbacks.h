#pragma once
// The game's halves of the SDK's Java callback interfaces. The SDK calls them on its own threads. The
// init, focus and advertisement answers are handed to the main-thread queue, where the pending callback
// runs once and its slot is emptied after it returns; the common and install-source answers run their
// callback on the delivering thread. Everything else only writes a debug line.
//
// Each Java method is also a plain member function of the same name, which is what the Java calls reach.

#include <cstdint>
#include <string>

#include "platform/java/Proxy.h"

namespace Zorva {

// com.zorva.zrv.idal.IZRVProxyCallback, handed to the SDK's init.
class AndroidProxyCallback : public platform::jni::Proxy {
public:
    AndroidProxyCallback();
    void onInitSuccess();
    void onInitFail();
    void onPause();
    void onResume();
    void pauseGame();
    void resumeGame();
};

// com.zorva.zrv.idal.IZRVAdCallback for interstitials: closing and a show failure both end the pending
// interstitial.
class AndroidInterADZRVAdCallback : public platform::jni::Proxy {
public:
    AndroidInterADZRVAdCallback();
    void onClosed();
    void onClicked();
    void onSkip();
    void onLoaded();
    void onLoadFail(std::int32_t code, const std::string& msg);
    void onShow();
    void onShowFail(std::int32_t code, const std::string& msg);
};

// com.zorva.zrv.idal.IZRVRewardADCallback: the reward answer and a show failure each run and empty only
// their own slot; closing runs nothing.
class AndroidRewardADZRVAdCallback : public platform::jni::Proxy {
public:
    AndroidRewardADZRVAdCallback();
    void onClosed();
    void onClicked();
    void onSkip();
    void onLoaded();
    void onLoadFail(std::int32_t code, const std::string& msg);
    void onShow();
    void onShowFail(std::int32_t code, const std::string& msg);
    void onReward(const std::string& msg, std::int32_t code, bool isReward);
};

// com.zorva.zrv.idal.IZRVAdCallback for the banner, which the game only logs.
class AndroidBannerADZRVAdCallback : public platform::jni::Proxy {
public:
    AndroidBannerADZRVAdCallback();
    void onClosed();
    void onClicked();
    void onSkip();
    void onLoaded();
    void onLoadFail(std::int32_t code, const std::string& msg);
    void onShow();
    void onShowFail(std::int32_t code, const std::string& msg);
};

// com.zorva.zrv.idal.ZRVCalllback.
class AndroidZRVCommonCalllback : public platform::jni::Proxy {
public:
    AndroidZRVCommonCalllback();
    void onCall(std::int32_t code, const std::string& msg);
};

// com.zorva.zrv.idal.UserSourceCallback.
class AndroidZRVUserSourceCalllback : public platform::jni::Proxy {
public:
    AndroidZRVUserSourceCalllback();
    void onResult(bool isOrganic, const std::string& userSource);
};

}  // namespace Zorva
