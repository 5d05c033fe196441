/*
 * Walks a snapshot of an object's components, looks the name up in each one's registered type and
 * invokes the operation where the argument fits.
 */
#include "platform/assets/NamedMessage.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Object.h"

namespace platform {

bool sendNamedMessage(Object& object, std::string_view name, const OperationArg& arg, bool requireReceiver) {
    // An inactive object returns here, before the requireReceiver check, so it does not cause the
    // error line.
    if (!object.activeInHierarchy()) return false;
    // A receiver may add or remove components; the call goes to those present when it was sent.
    std::vector<Ref<Component>> components;
    components.reserve(static_cast<std::size_t>(object.componentCount()));
    for (int i = 0; i < object.componentCount(); ++i) components.emplace_back(object.componentAt(i));

    bool delivered = false;
    // An earlier receiver may have destroyed a later component; its Ref then reads as null and is
    // skipped.
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        const TypeInfo* type = c ? TypeRegistry::typeOf(*c) : nullptr;
        const OperationInfo* op = type ? type->operation(name) : nullptr;
        if (!op) continue;
        // A misfit does not count as delivered: if nothing else takes the call and requireReceiver
        // is set, the error follows the warning.
        if (!op->accepts(arg)) {
            log::warning("sendNamedMessage: " + type->name() + "." + op->name() + " on '" + object.name() +
                         "' takes " + std::string(argKindName(op->parameter())) + ", not " +
                         std::string(argKindName(argKind(arg))));
            continue;
        }
        op->invoke(*c, arg);
        delivered = true;
    }
    if (!delivered && requireReceiver) {
        log::error("sendNamedMessage: nothing on '" + object.name() + "' takes \"" + std::string(name) +
                   "\"");
    }
    return delivered;
}

}  // namespace platform
