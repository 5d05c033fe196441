#pragma once
// A lazily made plain object, one per type for the process. No lock: it is meant for main-thread helpers.

#include <memory>

namespace Kivo {

template <class T>
class NormalSingleton {
public:
    static T& Instance() {
        if (!mInstance) mInstance = std::make_unique<T>();
        return *mInstance;
    }

private:
    static inline std::unique_ptr<T> mInstance;
};

}  // namespace Kivo
