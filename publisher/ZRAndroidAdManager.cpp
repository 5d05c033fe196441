/*
 * Creates the one relay object on first use, and again once the stored reference has gone empty
 * because the earlier relay was destroyed.
 */
#include "publisher/ZRAndroidAdManager.h"

#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

MEADOWRAID_TYPE(ZRAndroidAdManager, "ZRAndroidAdManager") {}

ZRAndroidAdManager* ZRAndroidAdManager::Instance() {
    if (!s_instance) {
        platform::Object* holder = platform::Object::create(std::string(kObjectName));
        if (!holder) return nullptr;
        s_instance = holder->addComponent<ZRAndroidAdManager>();
        holder->markPersistent();
    }
    return s_instance.get();
}
