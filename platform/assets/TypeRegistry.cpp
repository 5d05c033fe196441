/*
 * Keeps the registered types and answers lookups by name or by C++ type. Registration blocks hand
 * finished TypeInfo objects to TypeRegistry::add, which stores them in one shared set of tables;
 * creating those tables also installs the component copier. A type merges its base's fields with
 * its own on first use and caches the result, and reading, copying and remapping all walk that
 * merged list. Lookups by name or type that find nothing give null.
 */
#include "platform/assets/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/assets/DataAsset.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace platform {
namespace {

// Copies every registered component with its fields, so instantiate copies templates and live objects
// alike; the engine core calls it for each component of the copied hierarchy.
class RegistryCopier final : public ComponentCopier {
public:
    // Null when the component's exact type is unregistered or can't be default-made. The fields
    // are filled in before attach, so the object receives a component that already holds the
    // original's values.
    Component* copy(const Component& original, Object& into) override {
        const TypeInfo* type = TypeRegistry::typeOf(original);
        if (!type) return nullptr;
        std::unique_ptr<Component> made = type->makeComponent();
        if (!made) return nullptr;
        type->copyFields(fieldOwner(*made), fieldOwner(original));
        return into.attach(std::move(made), type->hooks());
    }
    // After copy, references still point where the original's did; this pass re-points them
    // through the map. Types without reference fields are skipped.
    void remap(Component& copy, const Component&, const CloneMap& map) override {
        const TypeInfo* type = TypeRegistry::typeOf(copy);
        if (type && type->holdsReferences()) type->remapFields(fieldOwner(copy), map);
    }
};

// byName owns the types and byType borrows pointers to them, which stay valid because entries are
// never removed and the map moves only the unique_ptr. std::less<> lets find search with a
// string_view without building a string.
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    RegistryCopier copier;

    // Types register while the program starts, so the first registration also installs the copier.
    Tables() { setComponentCopier(&copier); }
};

// Built on the first call, so a registration in any source file can use it whatever order the
// static initialisers run in.
Tables& tables() {
    static Tables t;
    return t;
}

}  // namespace

std::string_view argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
    }
    return "nothing";
}

ArgKind argKind(const OperationArg& arg) {
    if (std::holds_alternative<bool>(arg)) return ArgKind::Bool;
    if (std::holds_alternative<int>(arg)) return ArgKind::Int;
    if (std::holds_alternative<float>(arg)) return ArgKind::Float;
    if (std::holds_alternative<std::string>(arg)) return ArgKind::String;
    return ArgKind::None;
}

// The only conversion is int to float: 3 is accepted for a float parameter and argAs turns it into
// 3.0f, while 3.0f is refused for an int parameter.
bool OperationInfo::accepts(const OperationArg& arg) const {
    switch (parameter_) {
        case ArgKind::None:
            return true;
        case ArgKind::Bool:
            return std::holds_alternative<bool>(arg);
        case ArgKind::Int:
            return std::holds_alternative<int>(arg);
        case ArgKind::Float:
            return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg);
    }
    return false;
}

TypeInfo::TypeInfo(std::string name, TypeFamily family, std::type_index type)
    : name_(std::move(name)), family_(family), type_(type) {}

const TypeInfo* TypeInfo::base() const {
    flatten();
    return base_;
}

// Bases may register after their subclasses (static start-up order across files), so the inherited
// parts are gathered on first use, when every type is in.
void TypeInfo::flatten() const {
    // The merge happens once, so a base or field registered after the first query would not be
    // picked up.
    if (flattened_) return;
    flattened_ = true;
    if (baseType_) {
        base_ = TypeRegistry::find(*baseType_);
        if (!base_) log::error("types: " + name_ + " inherits from a type that was never registered");
    }
    // Asking the base for its fields flattens it first, so a chain of any depth resolves from the
    // top down.
    if (base_) fields_ = base_->fields();
    for (const auto& own : ownFields_) {
        // An own field with an inherited name takes over the base's slot. With base fields speed,
        // health and own fields health, patrol, the list becomes speed, health, patrol, with
        // health read through the subclass's entry.
        auto same = std::find_if(fields_.begin(), fields_.end(),
                                 [&](const FieldInfo* f) { return f->name() == own->name(); });
        if (same != fields_.end()) {
            *same = own.get();
        } else {
            fields_.push_back(own.get());
        }
    }
    holdsReferences_ =
        std::any_of(fields_.begin(), fields_.end(), [](const FieldInfo* f) { return f->holdsReferences(); });
}

const std::vector<const FieldInfo*>& TypeInfo::fields() const {
    flatten();
    return fields_;
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
    for (const FieldInfo* f : fields()) {
        if (f->name() == name) return f;
    }
    return nullptr;
}

// Searches up the inheritance chain, so a subclass's operation hides a base's operation of the
// same name.
const OperationInfo* TypeInfo::operation(std::string_view name) const {
    for (const auto& op : operations_) {
        if (op->name() == name) return op.get();
    }
    const TypeInfo* b = base();
    return b ? b->operation(name) : nullptr;
}

bool TypeInfo::holdsReferences() const {
    flatten();
    return holdsReferences_;
}

bool TypeInfo::readFields(void* owner, const Json& fields, ContentReader& reader) const {
    if (!fields.is_object())
        return reader.fail("expected an object of fields, got " + std::string(jsonTypeName(fields)));
    bool ok = true;
    for (const auto& [key, value] : fields.items()) {
        // Kept in a named variable so that it lives until this key is finished, covering the
        // nested read as well.
        auto step = reader.at(key);
        const FieldInfo* f = field(key);
        if (!f) {
            ok = reader.fail(name_ + " has no field \"" + key + "\"");
        } else if (!f->read(owner, value, reader)) {
            ok = false;
        }
    }
    return ok;
}

// Keys ahead of the bad one have already been written to the owner, so reading whole or not at all
// depends on the owner being a scratch value, like the staged copy in MemberField::read.
bool TypeInfo::readRecord(void* owner, const Json& fields, ContentReader& reader) const {
    if (!fields.is_object())
        return reader.fail("expected an object, got " + std::string(jsonTypeName(fields)));
    for (const auto& [key, value] : fields.items()) {
        auto step = reader.at(key);
        const FieldInfo* f = field(key);
        if (!f) return reader.fail(name_ + " has no field \"" + key + "\"");
        if (!f->read(owner, value, reader)) return false;
    }
    return true;
}

// Both pointers must be family roots of objects of this type or derived from it, since each field
// casts them back unchecked.
void TypeInfo::copyFields(void* to, const void* from) const {
    for (const FieldInfo* f : fields()) f->copy(to, from);
}

void TypeInfo::remapFields(void* owner, const CloneMap& map) const {
    for (const FieldInfo* f : fields()) {
        if (f->holdsReferences()) f->remap(owner, map);
    }
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> type) {
    Tables& t = tables();
    // Either a taken name or a taken C++ type refuses the registration, and the refused TypeInfo
    // is destroyed on return.
    if (t.byName.count(type->name()) || t.byType.count(type->type())) {
        log::error("types: \"" + type->name() + "\" is registered twice; the second registration is ignored");
        return;
    }
    // The raw pointer and the name are taken out before ownership moves into byName, as the
    // unique_ptr is empty afterwards.
    t.byType.emplace(type->type(), type.get());
    std::string name = type->name();
    t.byName.emplace(std::move(name), std::move(type));
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    const Tables& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    const Tables& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

// typeid on a polymorphic reference gives the dynamic type, and the match is exact: an
// unregistered subclass of a registered type gives null, not its base.
const TypeInfo* TypeRegistry::typeOf(const Component& c) {
    return find(std::type_index(typeid(c)));
}

const TypeInfo* TypeRegistry::typeOf(const DataAsset& a) {
    return find(std::type_index(typeid(a)));
}

// The address must be that of the DataAsset part, because ownerAs casts the void pointer back to
// DataAsset before going down to the derived class.
void* fieldOwner(DataAsset& a) {
    return static_cast<void*>(&a);
}
const void* fieldOwner(const DataAsset& a) {
    return static_cast<const void*>(&a);
}

}  // namespace platform

// Every object has one; content names it in component references ("component": "Transform").
MEADOWRAID_TYPE(platform::Transform, "Transform") {}
