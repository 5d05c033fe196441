#pragma once
// Java objects held from C++. A copy shares the same global reference, released with the last copy, on
// whatever thread that is. A default Object, or one made from a Java null, is null.

#include <memory>
#include <string>

namespace platform::jni {

namespace detail {
struct GlobalRef;
struct Access;
}  // namespace detail

class Object {
public:
    Object() = default;
    bool isNull() const { return !ref_; }
    // Java identity (==), not equals(). Two nulls are the same.
    bool sameAs(const Object& other) const;

private:
    friend struct detail::Access;
    std::shared_ptr<const detail::GlobalRef> ref_;
};

// A Java class, with the dotted name it was found by ("android.os.Build$VERSION").
class Class : public Object {
public:
    Class() = default;
    const std::string& name() const { return name_; }

private:
    friend struct detail::Access;
    std::string name_;
};

}  // namespace platform::jni
