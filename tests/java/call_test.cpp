/*
 * Checks how C++ calls reach Java methods, fields and classes, and how their results return. Most
 * tests call small static methods on the probe class, where the template argument names the
 * expected result kind and the C++ argument types decide which Java method fits. Failures of
 * lookup, of types and of the Java code itself come back as a Result that is not ok and still
 * holds a default value, so the tests check both parts.
 */
#include "platform/java/Call.h"

#include "tests/java/JavaTest.h"

using namespace java_test;
using jni::NullableString;
using platform::LogSeverity;

class JavaCall : public JavaTest {};

TEST_F(JavaCall, StaticMethodsOfEveryArgumentAndResultKind) {
    const jni::Class p = probe();
    EXPECT_EQ(jni::callStatic<std::int32_t>(p, "add", 40, 2).value(), 42);
    // 1 << 40 does not fit in 32 bits, so a narrowing on the way in or out would lose it; doubled,
    // it is 1 << 41.
    EXPECT_EQ(jni::callStatic<std::int64_t>(p, "twice", std::int64_t{1} << 40).value(),
              std::int64_t{1} << 41);
    EXPECT_EQ(jni::callStatic<bool>(p, "not", false).value(), true);
    EXPECT_EQ(jni::callStatic<NullableString>(p, "echo", "grass").value(), "grass");
    // length returns an int, but asking for void drops the result instead of failing as a
    // mismatch.
    EXPECT_TRUE(jni::callStatic<void>(p, "length", "ignored result").ok());
}

TEST_F(JavaCall, TextCrossesAsUtf16) {
    const jni::Class p = probe();
    // In UTF-16 units: four for the word, one for each space, one for the CJK character and two
    // for the plant, 9 in all. In UTF-8 the same text is 14 bytes.
    const std::string text = "caf\xc3\xa9 \xe8\x8d\x89 \xf0\x9f\x8c\xbf";  // é, a CJK character, U+1F33F
    EXPECT_EQ(jni::callStatic<NullableString>(p, "echo", text).value(), text);
    // Java counts UTF-16 units: the plant outside the BMP is two.
    EXPECT_EQ(jni::callStatic<std::int32_t>(p, "length", text).value(), 9);
    // Empty text arrives as an empty string of length 0, not as null, which the next test sees
    // answered with -1.
    EXPECT_EQ(jni::callStatic<std::int32_t>(p, "length", std::string_view("")).value(), 0);
}

TEST_F(JavaCall, NullTextBothWays) {
    const jni::Class p = probe();
    const auto nothing = jni::callStatic<NullableString>(p, "nothing");
    ASSERT_TRUE(nothing.ok());
    EXPECT_EQ(nothing.value(), std::nullopt);
    EXPECT_EQ(jni::callStatic<std::int32_t>(p, "length", NullableString()).value(), -1);
    // A null C string also crosses as Java null, and the echo returns as nullopt rather than as
    // empty text.
    EXPECT_EQ(jni::callStatic<NullableString>(p, "echo", static_cast<const char*>(nullptr)).value(),
              std::nullopt);
}

TEST_F(JavaCall, JavaExceptionBecomesAnErrorWithMessageAndStack) {
    const auto result = jni::callStatic<void>(probe(), "fail", "the meadow is on fire");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, "java.lang.IllegalStateException: the meadow is on fire");
    EXPECT_NE(result.error().stackTrace.find("at com.meadowraid.standin.Probe.fail(Probe.java"),
              std::string::npos)
        << result.error().stackTrace;
    // The exception is logged exactly once, besides being returned in the result.
    EXPECT_EQ(log_.count(LogSeverity::Warning, "the meadow is on fire"), 1);
    // Nothing stays pending: the next call works.
    EXPECT_EQ(jni::callStatic<std::int32_t>(probe(), "add", 1, 1).value(), 2);
}

TEST_F(JavaCall, MissingOrMismatchedMethodsFailSoft) {
    const jni::Class p = probe();
    struct Case {
        const char* name;
        jni::Result<std::int32_t> result;
    };
    // The calls run while the array is built; the loop only inspects their results. Types must
    // match exactly: a 64-bit 1 is refused for an int parameter even though the value would fit.
    const Case cases[] = {
        {"no such method", jni::callStatic<std::int32_t>(p, "subtract", 1, 2)},
        {"wrong argument types", jni::callStatic<std::int32_t>(p, "add", "1", 2)},
        {"wrong argument count", jni::callStatic<std::int32_t>(p, "add", 1)},
        {"wrong result kind", jni::callStatic<std::int32_t>(p, "echo", "x")},
        {"long for int", jni::callStatic<std::int32_t>(p, "add", std::int64_t{1}, 2)},
        {"instance method called statically",
         jni::callStatic<std::int32_t>(standIn("java.lang.String"), "length")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result.ok());
        EXPECT_EQ(c.result.value(), 0);
    }
    // The message lists the Java types of the arguments that were passed, here String and int. The
    // index ties this check to the second case, so it moves if the cases are reordered.
    EXPECT_NE(cases[1].result.error().message.find("Probe.add(String, int)"), std::string::npos)
        << cases[1].result.error().message;
}

TEST_F(JavaCall, MissingClassOrBadNameFailsSoft) {
    for (const char* name :
         {"com.meadowraid.Missing", "", "a/b/C", "[I", "com.meadowraid.standin.Probe$None"}) {
        SCOPED_TRACE(name);
        const auto cls = jni::findClass(name);
        EXPECT_FALSE(cls.ok());
        // A failed lookup holds a null class, which later calls accept and answer with an error.
        EXPECT_TRUE(cls.value().isNull());
    }
    EXPECT_NE(jni::findClass("com.meadowraid.Missing").error().message.find("NoClassDefFoundError"),
              std::string::npos);
    // Calls on what was not found give defaults too.
    EXPECT_FALSE(jni::callStatic<bool>(jni::Class(), "not", true).value());
    EXPECT_FALSE(jni::call<void>(jni::Object(), "toString").ok());
}

TEST_F(JavaCall, NestedClassesByDollarName) {
    const auto version = jni::findClass("android.os.Build$VERSION");
    ASSERT_TRUE(version.ok()) << version.error().describe();
    EXPECT_EQ(version.value().name(), "android.os.Build$VERSION");
    EXPECT_EQ(jni::getStaticField<std::int32_t>(version.value(), "SDK_INT").value(), 30);
}

TEST_F(JavaCall, StaticFieldsByKindAndTheirFailures) {
    const auto version = standIn("android.os.Build$VERSION");
    EXPECT_FALSE(jni::getStaticField<std::int32_t>(version, "NO_SUCH_FIELD").ok());
    // SDK_INT is an int field: reading it as another kind fails and is not converted.
    EXPECT_FALSE(jni::getStaticField<bool>(version, "SDK_INT").ok());
    EXPECT_FALSE(jni::getStaticField<jni::Object>(version, "SDK_INT").ok());
    const auto activity =
        jni::getStaticField<jni::Object>(standIn("com.meadowraid.engine.GameActivity"), "MAIN");
    ASSERT_TRUE(activity.ok());
    EXPECT_EQ(jni::call<NullableString>(activity.value(), "toString").value(), "GameActivity");
}

TEST_F(JavaCall, ParametersOfASupertypeAreFoundByAssignability) {
    // The pairs are given b first, so the sorted text below does not rest on the order of entry.
    const auto map = jni::newHashMap({{"b", "2"}, {"a", "1"}});
    ASSERT_TRUE(map.ok());
    // describe(Object) and sorted(Map): neither takes a HashMap by its exact type.
    EXPECT_EQ(jni::callStatic<NullableString>(probe(), "sorted", map.value()).value(), "{a=1, b=2}");
    EXPECT_EQ(jni::callStatic<NullableString>(probe(), "describe", "text").value(), "text");
    ASSERT_TRUE(jni::put(map.value(), "c", "3").ok());
    // put changed the Java map behind the handle: two pairs at the start and one added make 3.
    EXPECT_EQ(jni::call<std::int32_t>(map.value(), "size").value(), 3);
    // The probe is a class, not a map, so there is no fitting put and the call fails softly.
    EXPECT_FALSE(jni::put(probe(), "k", "v").ok());
}

TEST_F(JavaCall, ObjectResultsAndInstanceCalls) {
    const jni::Object instance = sdk();
    ASSERT_FALSE(instance.isNull());
    // sameAs compares the Java objects behind the handles; a null handle is not the same as a live
    // one.
    EXPECT_TRUE(instance.sameAs(sdk()));
    EXPECT_FALSE(instance.sameAs(jni::Object()));
    EXPECT_TRUE(jni::call<bool>(instance, "isRewardAdReady").value());
    EXPECT_TRUE(jni::call<void>(instance, "levelEnd", "12", 1).ok());
    // The record quotes text but not numbers, so it shows that "12" arrived as a String and 1 as
    // an integer.
    EXPECT_NE(callLog().find("ZRVProxyJava.levelEnd(\"12\", 1)"), std::string::npos) << callLog();
}
