#pragma once
// The base of the publisher facade: one live component per type, found in the loaded scenes or made on
// first use on a hidden object that survives scene loads. T names its object with a constant
// `static constexpr std::string_view FullTypeName`. There is no lock: the facade lives on the main thread.

#include <string>
#include <string_view>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/scene/Search.h"

namespace Zorva {

template <class T>
class ZRVSingleton : public platform::Behaviour {
public:
    // Null only when no engine runs to hold the component.
    static T* Instance();

    // Runs when the component is created, before Instance() hands it out.
    virtual void OnInstanceCreate() {}

    void onCreate() override { OnInstanceCreate(); }

private:
    // A destroyed component reads as empty, so the next Instance() looks again.
    static inline platform::Ref<T> _instance;
};

template <class T>
T* ZRVSingleton<T>::Instance() {
    if (!_instance) _instance = platform::findFirst<T>();
    if (!_instance) {
        // One found in a scene keeps its scene; only one made here is made to outlive scene loads.
        platform::Object* holder = platform::Object::create(std::string(T::FullTypeName));
        if (!holder) return nullptr;
        holder->setHidden(true);
        _instance = holder->addComponent<T>();
        holder->markPersistent();
    }
    return _instance.get();
}

}  // namespace Zorva
