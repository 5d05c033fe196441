#pragma once
// The publisher SDK's test screen: each button calls one facade operation with fixed arguments and logs
// what happens. At its first frame it switches the SDK's debug lines on and starts the SDK. No screen of
// the game opens it.

#include <string>

#include "platform/object/Component.h"
#include "publisher/ZRVEnums.h"

class ZorvaSDKDemo : public platform::Behaviour {
public:
    void onStart() override { InitSDK(); }

    void InitSDK();

    void OnButton_Init();
    void OnButton_SetLogEnable();
    void OnButton_ShowInterstitialAd();
    void OnButton_ShowRewardAd();
    void OnButton_IsReadyIV();
    void OnButton_IsReadyRV();
    void OnButton_ShowBanner();
    void OnButton_HideBanner();
    void OnButton_LevelStart();
    void OnButton_LevelSucc();
    void OnButton_LevelFailed();
    void OnButton_LevelRetry();
    void OnButton_LevelBack();
    void OnButton_LogEventClick();
    void OnButton_GetConfigInt();
    void OnButton_GetConfigStr();
    void OnButton_GetConfigBool();
    void OnButton_OpenPrivacyUrl();
    void OnButton_OpenUserTermBtn();
    void OnButton_OpenMoreGame();
    void OnButton_ReviewBtn();
    void OnButton_SetGameFocusListener();
    void OnButton_OpenLocalPush();
    void OnButton_UserSource();
    void OnButton_CommonCallback();
    void OnButton_GetChannel();

    void PauseGame();
    void ResumeGame();
    void IVCallback();
    void RewardResult(bool pSucceed);
    void RvShowFailed();
    void initCallback();

private:
    // The focus listener the focus button sets.
    void OnGameFocus(bool focused);
};
