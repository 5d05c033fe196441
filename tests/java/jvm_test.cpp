/*
 * Checks where the Java library is looked for, how text is converted between UTF-8 and UTF-16, and
 * that a running VM keeps its settings. The first two are plain functions tested without Java;
 * only the last uses the Java fixture.
 */
#include "platform/java/Jvm.h"

#include "platform/java/detail/Utf16.h"
#include "tests/java/JavaTest.h"

using namespace java_test;
using platform::jni::libjvmCandidates;

TEST(JvmLocation, ANamedLibjvmIsUsedAlone) {
    using V = std::vector<std::string>;
    const std::string jdk = "/usr/lib/jvm/default-java/lib/server/libjvm.so";
    EXPECT_EQ(libjvmCandidates("/opt/j/libjvm.so", "/env/libjvm.so", "/home/jdk"), V{"/opt/j/libjvm.so"});
    EXPECT_EQ(libjvmCandidates("", "/env/libjvm.so", "/home/jdk"), V{"/env/libjvm.so"});
    // Null and empty both count as not given. The JDK home is only a first candidate, with the
    // default path after it.
    EXPECT_EQ(libjvmCandidates("", nullptr, "/home/jdk"), (V{"/home/jdk/lib/server/libjvm.so", jdk}));
    EXPECT_EQ(libjvmCandidates("", "", nullptr), V{jdk});
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    using platform::jni::detail::utf16ToUtf8;
    using platform::jni::detail::utf8ToUtf16;
    struct Case {
        const char* name;
        std::string in;
        std::u16string out;
    };
    // Each bad byte gives one replacement character: the two bytes left of a cut three-byte
    // sequence give two, an encoded surrogate gives three.
    const Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"outside the BMP", "\xf0\x9f\x8c\xbf", u"\U0001F33F"},
        {"cut short", "a\xe8\x8d", u"a\uFFFD\uFFFD"},
        {"stray continuation", "\x80z", u"\uFFFDz"},
        {"overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.in), c.out);
    }
    EXPECT_EQ(utf16ToUtf8(u"\U0001F33F\u00e9"), "\xf0\x9f\x8c\xbf\xc3\xa9");
    // An unpaired surrogate becomes U+FFFD, and the x after it is kept.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xef\xbf\xbdx");
}

class JavaVm : public JavaTest {};

TEST_F(JavaVm, SettingsAfterTheFirstUseAreRefused) {
    // The fixture has already used the VM.
    EXPECT_FALSE(platform::jni::configure({}));
    EXPECT_EQ(log_.count(platform::LogSeverity::Warning, "ignored"), 1);
    EXPECT_TRUE(platform::jni::unavailableReason().empty());
}
