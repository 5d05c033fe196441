#pragma once
// Recycles copies of one template: Spawn hands back the most recently returned copy, or a fresh copy of
// the template when none is waiting. The pool neither activates, deactivates nor resets anything; that is
// the caller's business. T is platform::Object or a component type (the copy's component of that type).

#include <concepts>
#include <vector>

#include "platform/object/Clone.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo {

template <class T>
requires std::same_as<T, platform::Object> || std::derived_from<T, platform::Component>
class ObjectPool {
public:
    ObjectPool(T* templateObject, int capacity) : template_(templateObject) {
        if (capacity > 0) inactive.reserve(static_cast<std::size_t>(capacity));
    }

    // Null only when the template is gone and no copy is waiting. A returned copy that was destroyed while
    // it waited is skipped.
    T* Spawn() {
        while (!inactive.empty()) {
            platform::Ref<T> last = inactive.back();
            inactive.pop_back();
            if (last) return last.get();
        }
        return Instantiate();
    }

    void Despawn(T* obj) {
        if (obj) inactive.push_back(obj);
    }

private:
    T* Instantiate() const {
        T* original = template_.get();
        if (!original) return nullptr;
        if constexpr (std::same_as<T, platform::Object>) {
            return platform::instantiate(*original);
        } else {
            platform::Object* copy = platform::instantiate(original->object());
            return copy ? copy->template getComponent<T>() : nullptr;
        }
    }

    platform::Ref<T> template_;
    std::vector<platform::Ref<T>> inactive;  // a stack: the back is the most recently returned
};

}  // namespace Kivo
