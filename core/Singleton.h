#pragma once
// The base of every persistent manager. Instance() hands out the live manager of type T: the one handed
// out before, else the first one found in the loaded scenes (it stays in its scene), else a new one on an
// object of its own that survives scene loads, named after T plus " (Singleton)".
//
// Once the application quits, or any instance of T is destroyed (a stray duplicate included), T is shut
// down for the rest of the run: Instance() then warns and gives null every time, so code that may run
// during teardown (listeners unsubscribing when disabled) tests the result. A run is one engine's life, so
// every test starts with managers that were never shut down.
//
// T names itself with a constant, never with RTTI:
//     class Profile : public Singleton<Profile> {
//         static constexpr std::string_view FullTypeName = "Kivo.Profile";
//     };

#include <concepts>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/scene/Search.h"

namespace Kivo {

template <class T>
concept NamedManager = requires {
    { T::FullTypeName } -> std::convertible_to<std::string_view>;
};

template <class T>
class Singleton : public platform::Behaviour {
public:
    // Main thread only; the lock serialises the find-or-create steps of one T, and creating another
    // manager from T's creation hook takes that manager's own lock.
    static T* Instance();

    // Both shut T down; managers keep these reactions as they are.
    void onApplicationQuit() final { ShutDown("the application quits", platform::LogSeverity::Info); }
    // Outside teardown this is almost always a duplicate manager in the content, hence the warning.
    void onDestroy() final {
        ShutDown("an instance was destroyed", platform::Application::isQuitting()
                                                  ? platform::LogSeverity::Info
                                                  : platform::LogSeverity::Warning);
    }

private:
    // Everything that lives for one run (one engine), kept by the running engine.
    struct RunState {
        bool m_ShuttingDown = false;
        platform::Ref<T> m_Instance;
    };

    // Says why once; later causes change nothing.
    static void ShutDown(std::string_view cause, platform::LogSeverity severity);
    static std::string TypeName() { return std::string(T::FullTypeName); }

    static inline std::recursive_mutex m_Lock;
};

// ---- template definitions ----

template <class T>
T* Singleton<T>::Instance() {
    static_assert(NamedManager<T>,
                  "a manager names itself with `static constexpr std::string_view FullTypeName`");
    platform::Engine* engine = platform::Engine::current();
    if (!engine) {
        platform::log::error("[Singleton] Instance '" + TypeName() + "' asked for while no engine runs.");
        return nullptr;
    }
    // During and after teardown every manager counts as gone, also one that never had an instance, so
    // nothing is made while the scenes are being destroyed.
    if (platform::Application::isQuitting() || engine->facility<RunState>().m_ShuttingDown) {
        platform::log::warning("[Singleton] Instance '" + TypeName() +
                               "' already destroyed. Returning null.");
        return nullptr;
    }

    std::lock_guard lock(m_Lock);
    RunState& state = engine->facility<RunState>();
    if (!state.m_Instance) state.m_Instance = platform::findFirst<T>();
    if (!state.m_Instance) {
        platform::Object* holder = platform::Object::create({});
        if (!holder) return nullptr;
        // T's creation hook runs in here; if it asks for its own Instance, the search above finds it.
        state.m_Instance = holder->addComponent<T>();
        holder->setName(TypeName() + " (Singleton)");
        holder->markPersistent();
    }
    return state.m_Instance.get();
}

template <class T>
void Singleton<T>::ShutDown(std::string_view cause, platform::LogSeverity severity) {
    platform::Engine* engine = platform::Engine::current();
    if (!engine) return;
    RunState& state = engine->facility<RunState>();
    if (state.m_ShuttingDown) return;
    state.m_ShuttingDown = true;
    platform::log::write(severity, "[Singleton] '" + TypeName() +
                                       "' shut down for the rest of the run: " + std::string(cause) + ".");
}

}  // namespace Kivo
