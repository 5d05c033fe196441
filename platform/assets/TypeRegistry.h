#pragma once
// The engine's reflection substitute. Every type content can name (components, data assets and the plain
// records nested in their fields) is registered once by name, with ONE list of its editor-set fields and
// its named operations. That list drives loading from JSON, copying a live object or a template (each
// reference into the copied hierarchy re-pointed at the copy) and the content validator.
//
// Registration sits in the type's .cpp:
//
//     MEADOWRAID_TYPE(level::Guard, "Guard") {
//         type.inherits<level::Enemy>();          // the base's fields and operations come along
//         type.field("speed", &level::Guard::speed);
//         type.field("patrol", &level::Guard::patrol);
//         type.operation("Alert", &level::Guard::Alert);
//         type.priority(-10);                     // runs before priority-0 types
//         type.staticInstance(&level::Guard::Instance);
//     }
//
// A field's kind follows from its C++ type (see FieldCodec.h). Operations take nothing or one bool, int,
// float or string.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/assets/ContentReader.h"
#include "platform/object/Clone.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {

class DataAsset;

enum class FieldKind {
    Number,
    Bool,
    String,
    Enum,
    Color,
    Vector,
    LayerMask,
    List,
    Record,
    ObjectRef,
    ComponentRef,
    AssetRef,
    WiredEvent,
};

enum class TypeFamily { Component, DataAsset, Record };

// The argument of a named operation: nothing, or a constant or event value.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };
std::string_view argKindName(ArgKind kind);
ArgKind argKind(const OperationArg& arg);

// One editor-set field. `owner` points at the value's family root: the Component, the DataAsset, or the
// record itself.
class FieldInfo {
public:
    FieldInfo(std::string name, FieldKind kind, bool holdsReferences)
        : name_(std::move(name)), kind_(kind), holdsReferences_(holdsReferences) {}
    virtual ~FieldInfo() = default;

    const std::string& name() const { return name_; }
    FieldKind kind() const { return kind_; }
    // Whether remap can change anything (object, component or event references inside).
    bool holdsReferences() const { return holdsReferences_; }

    // All or nothing: on failure (one error line) the field keeps its value.
    virtual bool read(void* owner, const Json& value, ContentReader& reader) const = 0;
    virtual void copy(void* to, const void* from) const = 0;
    virtual void remap(void* owner, const CloneMap& map) const = 0;

private:
    std::string name_;
    FieldKind kind_;
    bool holdsReferences_;
};

// A named operation, for wired events, named messages and animation events.
class OperationInfo {
public:
    OperationInfo(std::string name, ArgKind parameter) : name_(std::move(name)), parameter_(parameter) {}
    virtual ~OperationInfo() = default;

    const std::string& name() const { return name_; }
    ArgKind parameter() const { return parameter_; }
    // A parameterless operation accepts anything (and ignores it); a float takes an int too.
    bool accepts(const OperationArg& arg) const;
    // `target` must be an instance of the registering type; `arg` must be accepted.
    virtual void invoke(Component& target, const OperationArg& arg) const = 0;

private:
    std::string name_;
    ArgKind parameter_;
};

class TypeInfo {
public:
    TypeInfo(std::string name, TypeFamily family, std::type_index type);
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& name() const { return name_; }
    TypeFamily family() const { return family_; }
    std::type_index type() const { return type_; }
    // The registered type it inherits fields and operations from; null if none.
    const TypeInfo* base() const;

    // Base fields first, then its own, each name once.
    const std::vector<const FieldInfo*>& fields() const;
    const FieldInfo* field(std::string_view name) const;
    // Its own first, then the base's.
    const OperationInfo* operation(std::string_view name) const;
    int priority() const { return priority_; }

    // Components: whether `c` is this type (or derives from it), a fresh default instance (null for
    // abstract types and Transform) and the hooks the type overrides.
    virtual bool isInstance(const Component& c) const = 0;
    virtual std::unique_ptr<Component> makeComponent() const = 0;
    virtual HookMask hooks() const = 0;
    // Data assets likewise.
    virtual bool isInstance(const DataAsset& a) const = 0;
    virtual std::shared_ptr<DataAsset> makeAsset() const = 0;
    // The class's static instance, read when a wired event targets it; null while unset or dead.
    Component* staticInstance() const { return instance_ ? instance_() : nullptr; }
    bool hasStaticInstance() const { return static_cast<bool>(instance_); }

    // Each key of a "fields" object onto `owner`; every bad key is one error line and is skipped. False
    // if any was bad.
    bool readFields(void* owner, const Json& fields, ContentReader& reader) const;
    // Stops at the first bad key, for records inside a field, which must read whole or not at all.
    bool readRecord(void* owner, const Json& fields, ContentReader& reader) const;
    void copyFields(void* to, const void* from) const;
    void remapFields(void* owner, const CloneMap& map) const;
    bool holdsReferences() const;

protected:
    template <class T>
    friend class TypeBuilder;

    std::vector<std::unique_ptr<FieldInfo>> ownFields_;
    std::vector<std::unique_ptr<OperationInfo>> operations_;
    std::optional<std::type_index> baseType_;
    int priority_ = 0;
    std::function<Component*()> instance_;

private:
    void flatten() const;

    std::string name_;
    TypeFamily family_;
    std::type_index type_;
    mutable bool flattened_ = false;
    mutable const TypeInfo* base_ = nullptr;
    mutable std::vector<const FieldInfo*> fields_;
    mutable bool holdsReferences_ = false;
};

class TypeRegistry {
public:
    // A second type under a taken name is refused with an error.
    static void add(std::unique_ptr<TypeInfo> type);
    // Null when not registered.
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index type);
    template <class T>
    static const TypeInfo* find() {
        return find(std::type_index(typeid(T)));
    }
    // The registered type of the value's dynamic type; null when that type was never registered.
    static const TypeInfo* typeOf(const Component& c);
    static const TypeInfo* typeOf(const DataAsset& a);
};

// Family roots as `void*`, the form FieldInfo and TypeInfo take.
inline void* fieldOwner(Component& c) {
    return static_cast<void*>(&c);
}
inline const void* fieldOwner(const Component& c) {
    return static_cast<const void*>(&c);
}
void* fieldOwner(DataAsset& a);
const void* fieldOwner(const DataAsset& a);

namespace detail {

template <class T>
constexpr TypeFamily familyOf() {
    if constexpr (std::is_base_of_v<Component, T>) {
        return TypeFamily::Component;
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        return TypeFamily::DataAsset;
    } else {
        return TypeFamily::Record;
    }
}

// `owner` (a family root, see FieldInfo) as the class that declares the member; Void is void or const void.
template <class Owner, class Void>
auto ownerAs(Void* owner) {
    constexpr bool kConst = std::is_const_v<Void>;
    using Target = std::conditional_t<kConst, const Owner, Owner>;
    if constexpr (std::is_base_of_v<Component, Owner>) {
        return static_cast<Target*>(
            static_cast<std::conditional_t<kConst, const Component, Component>*>(owner));
    } else if constexpr (std::is_base_of_v<DataAsset, Owner>) {
        return static_cast<Target*>(
            static_cast<std::conditional_t<kConst, const DataAsset, DataAsset>*>(owner));
    } else {
        return static_cast<Target*>(owner);
    }
}

template <class P>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_same_v<D, int>) {
        return ArgKind::Int;
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<D, std::string>) {
        return ArgKind::String;
    } else {
        static_assert(sizeof(D) == 0, "an operation takes nothing, or one bool, int, float or std::string");
    }
}

// The accepted argument as the parameter type (see OperationInfo::accepts).
template <class P>
std::remove_cvref_t<P> argAs(const OperationArg& arg) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, float>) {
        if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    }
    return std::get<D>(arg);
}

template <class F>
concept MemberFunctionPointer = std::is_member_function_pointer_v<F>;
template <class F, class... Args>
concept CallableOn = !MemberFunctionPointer<F> && std::invocable<F, Args...>;

template <class F>
struct MemberFunctionTraits;
template <class R, class C>
struct MemberFunctionTraits<R (C::*)()> {
    using Owner = C;
    static constexpr int kArity = 0;
};
template <class R, class C>
struct MemberFunctionTraits<R (C::*)() const> : MemberFunctionTraits<R (C::*)()> {};
template <class R, class C, class P>
struct MemberFunctionTraits<R (C::*)(P)> {
    using Owner = C;
    using Param = P;
    static constexpr int kArity = 1;
};
template <class R, class C, class P>
struct MemberFunctionTraits<R (C::*)(P) const> : MemberFunctionTraits<R (C::*)(P)> {};

template <class T, class F>
class OperationOf final : public OperationInfo {
public:
    OperationOf(std::string name, ArgKind parameter, F fn)
        : OperationInfo(std::move(name), parameter), fn_(fn) {}
    void invoke(Component& target, const OperationArg& arg) const override {
        fn_(static_cast<T&>(target), arg);
    }

private:
    F fn_;
};

template <class T>
class TypeInfoOf final : public TypeInfo {
public:
    explicit TypeInfoOf(std::string name)
        : TypeInfo(std::move(name), familyOf<T>(), std::type_index(typeid(T))) {}

    bool isInstance(const Component& c) const override {
        if constexpr (std::is_base_of_v<Component, T>) {
            return dynamic_cast<const T*>(&c) != nullptr;
        } else {
            return false;
        }
    }
    std::unique_ptr<Component> makeComponent() const override {
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> &&
                      !std::is_abstract_v<T>) {
            return std::make_unique<T>();
        } else {
            return nullptr;
        }
    }
    HookMask hooks() const override { return hookMaskOf<T>(); }
    bool isInstance(const DataAsset& a) const override {
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            return dynamic_cast<const T*>(&a) != nullptr;
        } else {
            return false;
        }
    }
    std::shared_ptr<DataAsset> makeAsset() const override {
        if constexpr (std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T> &&
                      !std::is_abstract_v<T>) {
            return std::make_shared<T>();
        } else {
            return nullptr;
        }
    }
};

}  // namespace detail

template <class V>
struct FieldCodec;

namespace detail {

template <class V>
concept Remappable = requires(V& v, const CloneMap& map) {
    FieldCodec<V>::remap(v, map);
};

template <class Owner, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V Owner::*member)
        : FieldInfo(std::move(name), FieldCodec<V>::kind, Remappable<V>), member_(member) {}

    bool read(void* owner, const Json& value, ContentReader& reader) const override {
        V& slot = ownerAs<Owner>(owner)->*member_;
        // Starts from the current value, so an override of a nested record changes only the keys it names.
        V staged = slot;
        if (!FieldCodec<V>::read(value, staged, reader)) return false;
        slot = std::move(staged);
        return true;
    }
    void copy(void* to, const void* from) const override {
        ownerAs<Owner>(to)->*member_ = ownerAs<Owner>(from)->*member_;
    }
    void remap(void* owner, const CloneMap& map) const override {
        if constexpr (Remappable<V>) FieldCodec<V>::remap(ownerAs<Owner>(owner)->*member_, map);
    }

private:
    V Owner::*member_;
};

}  // namespace detail

// What a registration block fills in; see the top of this file.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(detail::TypeInfoOf<T>& info) : info_(info) {}

    // Fields and operations of the registered base B come first.
    template <class B>
    TypeBuilder& inherits() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "inherits names a base class of T");
        info_.baseType_ = std::type_index(typeid(B));
        return *this;
    }

    // `member` may belong to a base class of T.
    template <class V, class Owner>
    TypeBuilder& field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field belongs to another class");
        info_.ownFields_.push_back(std::make_unique<detail::MemberField<Owner, V>>(std::move(name), member));
        return *this;
    }

    // A member function of T (or of a base), const or not, taking nothing or one argument.
    template <detail::MemberFunctionPointer F>
    TypeBuilder& operation(std::string name, F fn) {
        using Traits = detail::MemberFunctionTraits<F>;
        static_assert(std::is_base_of_v<typename Traits::Owner, T>, "the operation belongs to another class");
        if constexpr (Traits::kArity == 0) {
            return addOperation(std::move(name), ArgKind::None,
                                [fn](T& t, const OperationArg&) { (t.*fn)(); });
        } else {
            using P = typename Traits::Param;
            return addOperation(std::move(name), detail::argKindOf<P>(),
                                [fn](T& t, const OperationArg& arg) { (t.*fn)(detail::argAs<P>(arg)); });
        }
    }
    // Any callable taking (T&), or (T&, P) with P named: `type.operation<bool>("State", fn)`.
    template <detail::CallableOn<T&> F>
    TypeBuilder& operation(std::string name, F fn) {
        return addOperation(std::move(name), ArgKind::None, [fn](T& t, const OperationArg&) { fn(t); });
    }
    template <class P, detail::CallableOn<T&, P> F>
    TypeBuilder& operation(std::string name, F fn) {
        return addOperation(std::move(name), detail::argKindOf<P>(),
                            [fn](T& t, const OperationArg& arg) { fn(t, detail::argAs<P>(arg)); });
    }

    // Execution order of T: lower runs first; the default is 0.
    TypeBuilder& priority(int value) {
        info_.priority_ = value;
        if constexpr (std::is_base_of_v<Component, T>) ExecutionOrder::set<T>(value);
        return *this;
    }

    // The class's static `Instance` handle, for wired events that target the class by name.
    template <class U>
    TypeBuilder& staticInstance(Ref<U>* instance) {
        static_assert(std::is_base_of_v<T, U> && std::is_base_of_v<Component, T>,
                      "a component's static instance is a Ref to that component's type");
        info_.instance_ = [instance]() -> Component* { return instance->get(); };
        return *this;
    }

private:
    template <class F>
    TypeBuilder& addOperation(std::string name, ArgKind parameter, F fn) {
        static_assert(std::is_base_of_v<Component, T>, "only components have named operations");
        info_.operations_.push_back(
            std::make_unique<detail::OperationOf<T, F>>(std::move(name), parameter, std::move(fn)));
        return *this;
    }

    detail::TypeInfoOf<T>& info_;
};

namespace detail {

template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        auto info = std::make_unique<TypeInfoOf<T>>(name);
        TypeBuilder<T> builder(*info);
        describe(builder);
        TypeRegistry::add(std::move(info));
    }
};

}  // namespace detail

}  // namespace platform

#define MEADOWRAID_TYPE_CAT2(a, b) a##b
#define MEADOWRAID_TYPE_CAT(a, b) MEADOWRAID_TYPE_CAT2(a, b)

// Registers T under NAME at start-up; the block that follows fills in `type` (a TypeBuilder<T>&).
#define MEADOWRAID_TYPE(T, NAME)                                                                          \
    static void MEADOWRAID_TYPE_CAT(meadowraidDescribe, __LINE__)(::platform::TypeBuilder<T>&);           \
    static const ::platform::detail::TypeRegistrar<T> MEADOWRAID_TYPE_CAT(meadowraidRegistrar, __LINE__){ \
        NAME, &MEADOWRAID_TYPE_CAT(meadowraidDescribe, __LINE__)};                                        \
    static void MEADOWRAID_TYPE_CAT(meadowraidDescribe,                                                   \
                                    __LINE__)([[maybe_unused]] ::platform::TypeBuilder<T> & type)
