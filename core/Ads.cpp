/*
 * Passes ad requests to ZRVSDKManager, which is looked up at each call; when there is none, no
 * video counts as ready and a request is dropped without running its callback.
 */
#include "core/Ads.h"

#include "publisher/ZRVSDKManager.h"

namespace Kivo {

bool Ads::RewardedVideoReady() {
    ZRVSDKManager* sdk = ZRVSDKManager::Instance();
    return sdk && sdk->IsReadyRewardAd();
}

void Ads::ShowInterstitial(platform::Callback onFinished, ZRVIVAdPositionName place) {
    if (ZRVSDKManager* sdk = ZRVSDKManager::Instance()) {
        sdk->ShowInterstitialAd(place, std::move(onFinished), Zorva::IVADType::IV1);
    }
}

void Ads::ShowRewardedVideo(ZRVRVPositionName place, RewardedCallback callback) {
    ZRVSDKManager* sdk = ZRVSDKManager::Instance();
    if (!sdk) return;
    // Holds its own copy of the callback, as the answer can come after this call has returned, and
    // skips an empty one, which would throw if called.
    auto answer = [callback](RewardedVideoState state) {
        if (callback) callback(state);
    };
    sdk->ShowRewardAd(
        place,
        [answer](bool granted) {
            if (granted) answer(RewardedVideoState::Watched);
        },
        [answer] { answer(RewardedVideoState::Failed); });
}

}  // namespace Kivo
