#pragma once
// How a rewarded advertisement ended, as the game's callers see it. Closed is never reported: an
// advertisement closed without a reward gives no answer at all.

namespace Kivo {

enum class RewardedVideoState { Closed = 0, Failed = 1, Watched = 2 };

}  // namespace Kivo
