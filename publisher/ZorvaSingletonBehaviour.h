#pragma once
// The base of the SDK stack's managers (ZorvaSDKManager, ZorvaAdManager, ZorvaInterstitialTimer, ...):
// a component reached through ZorvaSingleton<T>.

#include "platform/object/Component.h"
#include "publisher/ZorvaSingleton.h"

namespace Zorva::GameLogic {

template <class T>
class ZorvaSingletonBehaviour : public platform::Behaviour {
public:
    static T* Instance() { return ZorvaSingleton<T>::GetInstance(); }
    static T* GetInstance() { return ZorvaSingleton<T>::GetInstance(); }

    virtual void Dispose() {}
};

}  // namespace Zorva::GameLogic
