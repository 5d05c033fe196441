#pragma once
// UTF-8 <-> UTF-16 for Java strings. JNI's own "modified UTF-8" mangles characters outside the BMP, so
// text crosses as UTF-16. Malformed input never fails: each bad sequence becomes U+FFFD.

#include <string>
#include <string_view>

namespace platform::jni::detail {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace platform::jni::detail
