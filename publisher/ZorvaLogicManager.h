#pragma once
// A placeholder manager of the SDK stack: the analytics start makes sure it exists, and it does nothing.

#include <string_view>

#include "publisher/ZorvaSingletonBehaviour.h"

class ZorvaLogicManager : public Zorva::GameLogic::ZorvaSingletonBehaviour<ZorvaLogicManager> {
public:
    static constexpr std::string_view FullTypeName = "ZorvaLogicManager";

    void Init() {}
};
