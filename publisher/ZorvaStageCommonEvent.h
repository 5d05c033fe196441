#pragma once
// The level events of the engine-side stack: "Level_Enter" at a start, "Level_Time" with the whole
// seconds played before every end, then "Level_Success", "Level_Fail", "Level_Retry" or "Level_Back".
// A retry starts the level again. The level travels as text.

#include <cstdint>
#include <string>
#include <string_view>

#include "publisher/ZorvaSingletonBehaviour.h"

namespace Zorva {

class ZorvaStageCommonEvent : public GameLogic::ZorvaSingletonBehaviour<ZorvaStageCommonEvent> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.ZorvaStageCommonEvent";

    // Game time in seconds of the current level's start.
    float stageStartedTime = 0.0f;

    void SetBeginStageTime();
    // The seconds since the start, a started second counting whole.
    std::int32_t GetStageDeltaTime();
    void StageTimeEvent(const std::string& levelId);
    void StageStartEvent(const std::string& levelId);
    void StageSuccessEvent(const std::string& levelId);
    void StageFailureEvent(const std::string& levelId);
    void StageRetryEvent(const std::string& levelId);
    void StageBackEvent(const std::string& levelId);

private:
    void SendLevelEvent(const std::string& eventName, const std::string& levelId);
};

}  // namespace Zorva
