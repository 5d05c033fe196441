#pragma once
// A callable that an event keeps, with the two notions of sameness the game relies on:
//
// - identity: a handler made once and copied around is one handler; `isSameInstance` tells copies of it
//   apart from a handler made separately. The bus refuses to register the same instance twice.
// - equality (`==`): handlers made with `bind(target, &T::method)` are equal when they name the same
//   target object and the same member function, however often they were made; `remove` compares this
//   way, so a behaviour can unsubscribe with a handler built afresh. A lambda or other callable is equal
//   only to its own copies; a plain function pointer is equal to any handler of the same function.
//
// A bound handler holds its target through a Ref: once the target is gone it reads as expired and
// calling it does nothing.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/object/Ref.h"

namespace platform {

template <class... Args>
class Handler;

namespace detail {

// How an event argument reaches its handlers: values by const reference (one copy for all handlers),
// reference arguments as they are.
template <class A>
using EventParam = std::conditional_t<std::is_reference_v<A>, A, const A&>;

template <class... Args>
class HandlerBody {
public:
    virtual ~HandlerBody() = default;
    virtual void invoke(EventParam<Args>... args) const = 0;
    // By default a body is equal only to itself: copies of a handler share their body.
    virtual bool equals(const HandlerBody& other) const { return this == &other; }
    virtual bool expired() const { return false; }
};

template <class F, class... Args>
class CallableBody final : public HandlerBody<Args...> {
public:
    explicit CallableBody(F fn) : fn_(std::move(fn)) {}
    void invoke(EventParam<Args>... args) const override { std::invoke(fn_, args...); }

private:
    mutable F fn_;  // a lambda with `mutable` state still runs through a const handler
};

template <class Fp, class... Args>
class FunctionBody final : public HandlerBody<Args...> {
public:
    explicit FunctionBody(Fp fn) : fn_(fn) {}
    void invoke(EventParam<Args>... args) const override { fn_(args...); }
    bool equals(const HandlerBody<Args...>& other) const override {
        auto* same = dynamic_cast<const FunctionBody*>(&other);
        return same && same->fn_ == fn_;
    }

private:
    Fp fn_;
};

template <class M>
struct MemberClass;
template <class F, class C>
struct MemberClass<F C::*> {
    using type = C;
};
template <class M>
using TargetOf = typename MemberClass<M>::type;
template <class M>
using TargetRef = TargetOf<M>&;

template <class T>
inline constexpr bool isHandler = false;
template <class... A>
inline constexpr bool isHandler<Handler<A...>> = true;

// A handler is copied, never wrapped: wrapping would give the copy an identity of its own.
template <class F, class... Args>
concept CallableFor =
    !isHandler<std::remove_cvref_t<F>> && std::invocable<std::decay_t<F>&, EventParam<Args>...>;

template <class M>
concept MemberFunction = std::is_member_function_pointer_v<M>;

template <class M, class... Args>
concept MethodFor = MemberFunction<M> && std::invocable<M, TargetRef<M>, EventParam<Args>...>;

// The target is kept as a Ref to the class that declares the method, so `bind(derivedRef, &Base::m)` and
// `bind(baseRef, &Base::m)` on one object compare equal.
template <class M, class... Args>
class MethodBody final : public HandlerBody<Args...> {
public:
    using Target = TargetOf<M>;
    MethodBody(Ref<Target> target, M method) : target_(target), method_(method) {}
    void invoke(EventParam<Args>... args) const override {
        if (Target* target = target_.get()) std::invoke(method_, *target, args...);
    }
    bool equals(const HandlerBody<Args...>& other) const override {
        auto* same = dynamic_cast<const MethodBody*>(&other);
        return same && same->method_ == method_ && same->target_ == target_;
    }
    bool expired() const override { return !target_; }

private:
    Ref<Target> target_;
    M method_;
};

}  // namespace detail

template <class... Args>
class Handler {
public:
    // An empty handler: calling it does nothing, and events refuse to add it.
    Handler() = default;

    // Any callable taking the event's arguments; its result, if any, is dropped.
    template <detail::CallableFor<Args...> F>
    Handler(F&& fn) : body_(makeBody(std::forward<F>(fn))) {}

    // A member function of a Ref-tracked target. A null target gives an empty handler.
    template <class T, detail::MethodFor<Args...> M>
    static Handler bind(Ref<T> target, M method) {
        Handler h;
        if (!target.isSet() || !method) return h;
        h.body_ = std::make_shared<detail::MethodBody<M, Args...>>(Ref<detail::TargetOf<M>>(target), method);
        return h;
    }
    template <std::derived_from<RefTarget> T, detail::MethodFor<Args...> M>
    static Handler bind(T* target, M method) {
        return bind(Ref<T>(target), method);
    }

    explicit operator bool() const { return body_ != nullptr; }

    void operator()(detail::EventParam<Args>... args) const {
        if (body_) body_->invoke(args...);
    }

    bool operator==(const Handler& other) const {
        if (!body_ || !other.body_) return body_ == other.body_;
        return body_->equals(*other.body_);
    }

    // Copies of one handler, as opposed to equal handlers made separately.
    bool isSameInstance(const Handler& other) const { return body_ == other.body_; }

    // Bound to a target that has been destroyed.
    bool isExpired() const { return body_ && body_->expired(); }

private:
    template <class F>
    static std::shared_ptr<const detail::HandlerBody<Args...>> makeBody(F&& fn) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>) {
            if (!fn) return nullptr;
            return std::make_shared<detail::FunctionBody<Fn, Args...>>(fn);
        } else {
            return std::make_shared<detail::CallableBody<Fn, Args...>>(std::forward<F>(fn));
        }
    }

    std::shared_ptr<const detail::HandlerBody<Args...>> body_;
};

namespace detail {

// The handler type a member function naturally belongs to: `void onHit(const Hit&, int&)` gives
// Handler<Hit, int&>, so a bound method fits the Multicast whose arguments it reads.
template <class P>
using HandlerArg =
    std::conditional_t<std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>,
                       std::remove_cvref_t<P>, P>;

template <class M>
struct HandlerOf;
template <class R, class C, class... P>
struct HandlerOf<R (C::*)(P...)> {
    using type = Handler<HandlerArg<P>...>;
};
template <class R, class C, class... P>
struct HandlerOf<R (C::*)(P...) const> {
    using type = Handler<HandlerArg<P>...>;
};
template <class R, class C, class... P>
struct HandlerOf<R (C::*)(P...) noexcept> {
    using type = Handler<HandlerArg<P>...>;
};
template <class R, class C, class... P>
struct HandlerOf<R (C::*)(P...) const noexcept> {
    using type = Handler<HandlerArg<P>...>;
};

}  // namespace detail

// `bind(ref, &Guard::onAlarm)`: the handler type follows from the method's parameters. Use
// `Handler<Args...>::bind` to pick the argument types explicitly. The target is taken by value so that
// these overloads beat std::bind, which argument-dependent lookup also finds for methods taking std types.
template <class T, detail::MemberFunction M>
typename detail::HandlerOf<M>::type bind(Ref<T> target, M method) {
    return detail::HandlerOf<M>::type::bind(target, method);
}
template <std::derived_from<RefTarget> T, detail::MemberFunction M>
typename detail::HandlerOf<M>::type bind(T* target, M method) {
    return detail::HandlerOf<M>::type::bind(Ref<T>(target), method);
}

}  // namespace platform
