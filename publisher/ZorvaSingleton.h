#pragma once
// The lookup behind the SDK stack's managers: GetInstance() hands out the live T, else the first active T
// in the loaded scenes, else a new one on a hidden object named after T's full type name that survives
// scene loads. A destroyed manager reads as gone, so the next call looks again. No lock: main thread only.
//
// T names itself with `static constexpr std::string_view FullTypeName`.

#include <string>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/scene/Search.h"

namespace Zorva::GameLogic {

template <class T>
class ZorvaSingleton {
public:
    ZorvaSingleton() = delete;

    // Null only when no engine runs to hold the component.
    static T* GetInstance();

private:
    static inline platform::Ref<T> _instance;
};

template <class T>
T* ZorvaSingleton<T>::GetInstance() {
    if (!_instance) _instance = platform::findFirst<T>();
    if (!_instance) {
        platform::Object* holder = platform::Object::create(std::string(T::FullTypeName));
        if (!holder) return nullptr;
        holder->setHidden(true);
        _instance = holder->addComponent<T>();
        holder->markPersistent();
    }
    return _instance.get();
}

}  // namespace Zorva::GameLogic
