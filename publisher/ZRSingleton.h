#pragma once
// The base of the SDK tools that must never be made twice in a run (ZRTools, AutoIntersititialManager):
// the first Instance() finds an active T in the loaded scenes or makes one on an object named "__" + T's
// full type name that survives scene loads. Once handed out, that manager stays the answer for the rest
// of the run, even after its object is destroyed: Instance() then gives null instead of making a second
// one, so callers test the result. There is no lock: the stack lives on the main thread.
//
// T names itself with `static constexpr std::string_view FullTypeName`.

#include <string>

#include "platform/engine/Engine.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/scene/Search.h"

template <class T>
class ZRSingleton : public platform::Behaviour {
public:
    // Null when no engine runs, and once this run's manager has been destroyed.
    static T* Instance();

    // Runs when the component is created, before Instance() hands it out.
    virtual void Initialize() {}

    void onCreate() override { Initialize(); }

private:
    // One run is one engine's life, so a new engine starts without a manager.
    struct RunState {
        bool handedOut = false;
        platform::Ref<T> _instance;
    };
};

template <class T>
T* ZRSingleton<T>::Instance() {
    platform::Engine* engine = platform::Engine::current();
    if (!engine) return nullptr;
    RunState& state = engine->facility<RunState>();
    if (state.handedOut) return state._instance.get();
    state._instance = platform::findFirst<T>();
    if (!state._instance) {
        platform::Object* holder = platform::Object::create("__" + std::string(T::FullTypeName));
        if (!holder) return nullptr;
        state._instance = holder->addComponent<T>();
        holder->markPersistent();
    }
    state.handedOut = true;
    return state._instance.get();
}
