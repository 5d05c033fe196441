#pragma once
// The publisher's privacy policy and terms of use on the desktop. On a phone the Java SDK shows these pages
// itself; its desktop stand-in only takes note of the call, so the native SDK also opens the page's
// address from the publisher configuration (the CN file the native SDK reads, "Configs/CN/
// zrv_config.properties") through the platform's open-link call: the system browser in the window, a log
// line headless.

#include <string>
#include <string_view>

namespace Zorva {

class ZRVDesktopPages {
public:
    ZRVDesktopPages() = delete;

    // The configuration's address under `configKey`; empty when the file or the key is missing.
    static std::string Address(std::string_view configKey);
    // Opens that address; a missing one is logged as an error and nothing opens.
    static void Open(std::string_view configKey);
};

}  // namespace Zorva
