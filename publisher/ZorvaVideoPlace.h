#pragma once
// Where a rewarded video was asked for; the funnel events name ClickPlace.

#include <string>
#include <utility>

struct ZorvaVideoPlace {
    ZorvaVideoPlace(std::string clickPlace, std::string showPlace, std::string rewardPlace)
        : ClickPlace(std::move(clickPlace)),
          ShowPlace(std::move(showPlace)),
          RewardPlace(std::move(rewardPlace)) {}

    std::string ClickPlace;
    std::string ShowPlace;
    std::string RewardPlace;
};
