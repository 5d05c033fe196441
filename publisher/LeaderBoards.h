#pragma once
// The placeholder of a platform leaderboard service: this platform has none, so nothing is reported.

#include <cstdint>
#include <string>
#include <string_view>

#include "publisher/ZorvaSingletonBehaviour.h"

class LeaderBoards : public Zorva::GameLogic::ZorvaSingletonBehaviour<LeaderBoards> {
public:
    static constexpr std::string_view FullTypeName = "LeaderBoards";

    bool isAuthenticatedToGameCenter = false;

    void init() {}
    void AuthenticateToGameCenter() {}
    void ReportScore(std::int64_t, const std::string&) {}
    void ShowLeaderboard() {}
};
