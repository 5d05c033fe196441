/*
 * Turns the JSON list of an event's bindings into checked WiredBinding records, and calls their
 * operations when the event is raised. readWiredBindings takes an entry through readTarget, which
 * settles the type and target, then readOperation, which looks the operation up on that type and
 * matches its parameter against a constant or the event's own argument. A mismatch fails the load
 * through the reader. raisePersistent later resolves targets afresh, so a binding can be valid at
 * load and still be skipped at a raise.
 */
#include "platform/assets/WiredEvent.h"

#include <limits>

#include "platform/log/Log.h"
#include "platform/object/Object.h"

namespace platform {
namespace {

// The JSON spelling picks the argument kind: 5 becomes an int, 5.0 a float, and nothing is
// converted here to what the operation wants. Null, arrays and objects give false and leave out
// untouched.
bool readConstant(const Json& value, OperationArg& out) {
    switch (value.type()) {
        case Json::value_t::boolean:
            out = value.get<bool>();
            return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            // Checked as long long before narrowing: 3000000000 does not fit an int, so it is
            // refused instead of being wired as another number.
            if (value.get<long long>() < std::numeric_limits<int>::min() ||
                value.get<long long>() > std::numeric_limits<int>::max())
                return false;
            out = value.get<int>();
            return true;
        case Json::value_t::number_float:
            out = value.get<float>();
            return true;
        case Json::value_t::string:
            out = value.get<std::string>();
            return true;
        default:
            return false;
    }
}

// The binding's target: a component of a named type on an object of this file, or a class's static
// instance. Fills in type and target.
bool readTarget(const Json& value, WiredBinding& binding, ContentReader& reader) {
    if (value.contains("instance")) {
        auto step = reader.at("instance");
        if (value.contains("object") || value.contains("component")) {
            return reader.fail("a binding targets an object's component or a static instance, not both");
        }
        const Json& name = value["instance"];
        if (!name.is_string())
            return reader.fail("expected a class name, got " + std::string(jsonTypeName(name)));
        // The instance itself is not looked up here, only whether the class can have one, because
        // it may not be set yet when this content loads.
        binding.type = TypeRegistry::find(name.get<std::string>());
        if (!binding.type || binding.type->family() != TypeFamily::Component) {
            return reader.fail("unknown component type " + inQuotes(name.get<std::string>()));
        }
        if (!binding.type->hasStaticInstance())
            return reader.fail(binding.type->name() + " has no static instance");
        binding.toStaticInstance = true;
        return true;
    }
    if (!value.contains("object") || !value.contains("component")) {
        return reader.fail("a binding names \"object\" and \"component\", or \"instance\"");
    }
    const Json& typeName = value["component"];
    {
        auto step = reader.at("component");
        if (!typeName.is_string())
            return reader.fail("expected a type name, got " + std::string(jsonTypeName(typeName)));
        binding.type = TypeRegistry::find(typeName.get<std::string>());
        if (!binding.type || binding.type->family() != TypeFamily::Component) {
            return reader.fail("unknown component type " + inQuotes(typeName.get<std::string>()));
        }
    }
    auto step = reader.at("object");
    const Json& path = value["object"];
    if (!path.is_string()) return reader.fail("expected a path, got " + std::string(jsonTypeName(path)));
    if (!reader.objects()) return reader.fail("this file has no objects to refer to");
    Object* object = reader.objects()->find(path.get<std::string>());
    if (!object) return reader.fail("no object " + inQuotes(path.get<std::string>()) + " in this file");
    // The first match in component order wins, so on an object with two components of the type the
    // second cannot be reached from content.
    for (int i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        if (binding.type->isInstance(*c)) {
            binding.target = Ref<Component>(c);
            return true;
        }
    }
    return reader.fail("object " + inQuotes(path.get<std::string>()) + " has no " + binding.type->name());
}

// Needs binding.type already set by readTarget. own is the kind of argument the event gives,
// ArgKind::None for an event without one.
bool readOperation(const Json& value, ArgKind own, WiredBinding& binding, ContentReader& reader) {
    {
        auto step = reader.at("operation");
        if (!value.contains("operation") || !value["operation"].is_string()) {
            return reader.fail("expected the operation's name");
        }
        const std::string& name = value["operation"].get_ref<const std::string&>();
        binding.operation = binding.type->operation(name);
        if (!binding.operation)
            return reader.fail(binding.type->name() + " has no operation " + inQuotes(name));
    }
    const OperationInfo& op = *binding.operation;
    if (!value.contains("argument")) {
        // Without a constant the kinds must agree at load: an operation with no parameter fits
        // whatever the event gives, and a float parameter takes an int event, but an int parameter
        // refuses a float event.
        const bool fits = op.parameter() == ArgKind::None || op.parameter() == own ||
                          (op.parameter() == ArgKind::Float && own == ArgKind::Int);
        if (fits) return true;
        return reader.fail(binding.type->name() + "." + op.name() + " takes " +
                           std::string(argKindName(op.parameter())) + " but the event gives " +
                           std::string(argKindName(own)) + "; add an \"argument\"");
    }
    auto step = reader.at("argument");
    // An "argument" of null is present but yields no constant, so it is an error and not the same
    // as leaving the key out.
    binding.hasConstant = readConstant(value["argument"], binding.constant);
    if (!binding.hasConstant) {
        return reader.fail("expected a bool, an int, a number or a string, got " +
                           std::string(jsonTypeName(value["argument"])));
    }
    if (op.accepts(binding.constant)) return true;
    return reader.fail(binding.type->name() + "." + op.name() + " takes " +
                       std::string(argKindName(op.parameter())) + ", got " +
                       std::string(argKindName(argKind(binding.constant))));
}

}  // namespace

void WiredEventBase::remapBindings(const CloneMap& map) {
    for (WiredBinding& b : bindings_) {
        // Static-instance bindings hold no target; theirs is found at each raise, so a copy needs
        // no change.
        if (!b.toStaticInstance) b.target = Ref<Component>(map.copyOf(b.target.get()));
    }
}

void WiredEventBase::raisePersistent(const OperationArg& own) const {
    // A called operation may rewire this very event.
    const std::vector<WiredBinding> snapshot = bindings_;
    for (const WiredBinding& b : snapshot) {
        // Looked up per binding and not before the loop, since an earlier operation in the same
        // raise may destroy a later target or replace the static instance.
        Component* target = b.toStaticInstance ? b.type->staticInstance() : b.target.get();
        if (!target) {
            log::warning("wired event: " +
                         std::string(b.toStaticInstance ? "the static instance of " : "the target ") +
                         b.type->name() + (b.toStaticInstance ? " is not set" : " is gone") + "; " +
                         b.operation->name() + " skipped");
            continue;
        }
        const OperationArg& arg = b.hasConstant ? b.constant : own;
        // readOperation has checked the bindings from content, but setBindings takes records from
        // code without a check.
        if (!b.operation->accepts(arg)) {
            log::warning("wired event: " + b.type->name() + "." + b.operation->name() + " takes " +
                         std::string(argKindName(b.operation->parameter())) + "; skipped");
            continue;
        }
        b.operation->invoke(*target, arg);
    }
}

namespace detail {

// On failure out may already hold the entries before the bad one. FieldCodec passes a local vector
// and hands it to the event only on success, so a bad list leaves the event's bindings as they
// were.
bool readWiredBindings(const Json& value, ArgKind own, std::vector<WiredBinding>& out,
                       ContentReader& reader) {
    if (!value.is_array())
        return reader.fail("expected a list of bindings, got " + std::string(jsonTypeName(value)));
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto step = reader.at(i);
        const Json& entry = value[i];
        if (!entry.is_object())
            return reader.fail("expected a binding, got " + std::string(jsonTypeName(entry)));
        if (!checkKeys(entry, {"object", "component", "instance", "operation", "argument"}, reader))
            return false;
        WiredBinding binding;
        // The order matters: readOperation dereferences binding.type, and || keeps it from running
        // when readTarget has failed.
        if (!readTarget(entry, binding, reader) || !readOperation(entry, own, binding, reader)) return false;
        out.push_back(std::move(binding));
    }
    return true;
}

}  // namespace detail
}  // namespace platform
