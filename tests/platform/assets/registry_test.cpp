/*
 * Reads back what the fixture registrations left in the type registry. Types are looked up by
 * registered name and by C++ type, and both ways must lead to the same description. From there the
 * tests follow fields, operations, base links and priority. Just the last test tries to add a
 * type, and it is refused, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "tests/platform/assets/FixtureTypes.h"

namespace platform::test {
namespace {

// Keeps the order of `fields()`, so a comparison checks that inherited fields come before a type's
// own.
std::vector<std::string> fieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo* f : type.fields()) names.push_back(f->name());
    return names;
}

TEST(TypeRegistryTest, EachFieldHasTheKindOfItsType) {
    const TypeInfo* mover = TypeRegistry::find("TestMover");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover, TypeRegistry::find<TestMover>());
    EXPECT_EQ(mover->family(), TypeFamily::Component);
    // Pairs where the C++ type does not give the kind away: a quaternion counts as a vector, a
    // fixed array as a list, and text assets and shaders as asset references.
    const std::pair<const char*, FieldKind> expected[] = {
        {"speed", FieldKind::Number},        {"armed", FieldKind::Bool},
        {"label", FieldKind::String},        {"kind", FieldKind::Enum},
        {"tint", FieldKind::Color},          {"offset", FieldKind::Vector},
        {"turn", FieldKind::Vector},         {"points", FieldKind::List},
        {"pair", FieldKind::List},           {"mask", FieldKind::LayerMask},
        {"stats", FieldKind::Record},        {"buddy", FieldKind::ObjectRef},
        {"target", FieldKind::ComponentRef}, {"shotTemplate", FieldKind::ObjectRef},
        {"skin", FieldKind::AssetRef},       {"notes", FieldKind::AssetRef},
        {"onScore", FieldKind::WiredEvent},  {"ease", FieldKind::Enum},
        {"loop", FieldKind::Enum},           {"path", FieldKind::Enum},
        {"shader", FieldKind::AssetRef},
    };
    for (const auto& [name, kind] : expected) {
        SCOPED_TRACE(name);
        const FieldInfo* f = mover->field(name);
        // Stops before the pointer is used; the trace above names the field that was missing.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind(), kind);
    }
    EXPECT_FALSE(mover->field("speedAtCreate"));  // only registered fields are content
    EXPECT_TRUE(mover->holdsReferences());
    // The counter's one registered field is an int, so it has nothing to re-point.
    EXPECT_FALSE(TypeRegistry::find<TestCounter>()->holdsReferences());
}

TEST(TypeRegistryTest, SubclassesInheritFieldsAndOperations) {
    const TypeInfo* heal = TypeRegistry::find("TestHealSkill");
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->family(), TypeFamily::DataAsset);
    EXPECT_EQ(fieldNames(*heal), (std::vector<std::string>{"level", "amount"}));
    EXPECT_EQ(heal->base(), TypeRegistry::find("TestSkill"));

    const TypeInfo* doubler = TypeRegistry::find("TestDoubler");
    EXPECT_NE(doubler->operation("Double"), nullptr);
    // Compares pointers: the derived type hands out the base's own operation, not a copy.
    EXPECT_EQ(doubler->operation("Bump"), TypeRegistry::find("TestCounter")->operation("Bump"));
    // Inheritance goes one way, so the base does not see what a derived type adds.
    EXPECT_EQ(TypeRegistry::find("TestCounter")->operation("Double"), nullptr);
    EXPECT_EQ(doubler->operation("Add")->parameter(), ArgKind::Int);
    EXPECT_EQ(TypeRegistry::find("TestStats")->family(), TypeFamily::Record);
}

TEST(TypeRegistryTest, PriorityIsTheTypesExecutionOrder) {
    EXPECT_EQ(TypeRegistry::find("TestMover")->priority(), -5);
    EXPECT_EQ(ExecutionOrder::of(typeid(TestMover)), -5);
    // The counter sets no priority, so this is the default.
    EXPECT_EQ(ExecutionOrder::of(typeid(TestCounter)), 0);
}

// The first registration keeps the name. The newcomer is dropped entirely: it cannot be found by
// its C++ type either.
TEST(TypeRegistryTest, ASecondTypeUnderATakenNameIsRefused) {
    struct Impostor : Behaviour {};
    log::Capture log;
    TypeRegistry::add(std::make_unique<detail::TypeInfoOf<Impostor>>("TestMover"));
    EXPECT_EQ(log.count(LogSeverity::Error, "registered twice"), 1);
    EXPECT_EQ(TypeRegistry::find("TestMover"), TypeRegistry::find<TestMover>());
    EXPECT_EQ(TypeRegistry::find<Impostor>(), nullptr);
}

}  // namespace
}  // namespace platform::test
