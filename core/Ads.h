#pragma once
// The game's one door to advertisements. It forwards to the publisher facade and adds nothing of its own:
// no retry, no queue, no time-out. Answers arrive on the main thread through the facade's one-shot slots,
// so a later request replaces a pending one, whose callbacks then never run.

#include <functional>
#include <string_view>

#include "core/RewardedVideoState.h"
#include "core/Singleton.h"
#include "platform/engine/MainThread.h"
#include "publisher/ZRVEnums.h"

namespace Kivo {

class Ads : public Singleton<Ads> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.Ads";

    using RewardedCallback = std::function<void(RewardedVideoState)>;

    static bool RewardedVideoReady();

    // onFinished runs when the interstitial is over: closed, failed, or at once when the facade's
    // no-advertisement switches are on.
    void ShowInterstitial(platform::Callback onFinished, ZRVIVAdPositionName place);
    // A granted reward answers Watched, a failure to show Failed; a refused reward answers nothing, so
    // callers keep their buttons in a state that does not wait for an answer.
    void ShowRewardedVideo(ZRVRVPositionName place, RewardedCallback callback);
};

}  // namespace Kivo
