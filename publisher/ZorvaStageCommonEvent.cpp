/*
 * Times a level and reports its events through ZorvaSDKManager. StageStartEvent() stores the game
 * time that the end events later subtract, so a start has to come first; without one the time
 * counts from 0. Only one start is held, and a new one replaces it.
 */
#include "publisher/ZorvaStageCommonEvent.h"

#include <cmath>

#include "platform/time/Time.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZorvaSDKManager.h"

namespace Zorva {

void ZorvaStageCommonEvent::SetBeginStageTime() {
    stageStartedTime = platform::Time::time();
}

std::int32_t ZorvaStageCommonEvent::GetStageDeltaTime() {
    const float elapsed = platform::Time::time() - stageStartedTime;
    // Rounds up: 12.1 seconds give 13, exactly 12 give 12, and an end at the very moment of the
    // start gives 0.
    const auto seconds = static_cast<std::int32_t>(std::ceil(elapsed));
    ZRVDebugger::LogDebug("StageDeltaTime : " + std::to_string(seconds));
    return seconds;
}

void ZorvaStageCommonEvent::StageTimeEvent(const std::string& levelId) {
    if (ZorvaSDKManager* sdk = ZorvaSDKManager::Instance()) {
        sdk->LogEventByStats("Level_Time", "Level", levelId, "Time", std::to_string(GetStageDeltaTime()));
    }
}

void ZorvaStageCommonEvent::StageStartEvent(const std::string& levelId) {
    SetBeginStageTime();
    SendLevelEvent("Level_Enter", levelId);
}

void ZorvaStageCommonEvent::StageSuccessEvent(const std::string& levelId) {
    StageTimeEvent(levelId);
    SendLevelEvent("Level_Success", levelId);
}

void ZorvaStageCommonEvent::StageFailureEvent(const std::string& levelId) {
    StageTimeEvent(levelId);
    SendLevelEvent("Level_Fail", levelId);
}

void ZorvaStageCommonEvent::StageRetryEvent(const std::string& levelId) {
    StageTimeEvent(levelId);
    SendLevelEvent("Level_Retry", levelId);
    // Has to come last, since it overwrites the start time that StageTimeEvent() reads. A retry
    // sends Level_Time, Level_Retry, Level_Enter.
    StageStartEvent(levelId);
}

void ZorvaStageCommonEvent::StageBackEvent(const std::string& levelId) {
    StageTimeEvent(levelId);
    SendLevelEvent("Level_Back", levelId);
}

void ZorvaStageCommonEvent::SendLevelEvent(const std::string& eventName, const std::string& levelId) {
    if (ZorvaSDKManager* sdk = ZorvaSDKManager::Instance()) sdk->LogEventByStats(eventName, "Level", levelId);
}

}  // namespace Zorva
