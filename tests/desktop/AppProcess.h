#pragma once
// Runs the game's executable as a child process, as a player or CI would (without Java), and collects what
// it said.

#include <string>
#include <vector>

namespace platform::desktop::test {

struct AppRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `withoutDisplay` removes every variable that points SDL at a display, so the child finds none.
AppRun runApp(const std::vector<std::string>& arguments, bool withoutDisplay = false);

// A fresh, empty directory under the system's temporary folder.
std::string freshDirectory(const std::string& name);

}  // namespace platform::desktop::test
