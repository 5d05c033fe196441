#pragma once
// Starting another program with an argument vector. No shell ever sees the arguments, so text the game
// passes (a web address) cannot turn into a command.

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

class Process {
public:
    // Starts argv[0], looked up on PATH, with exactly these arguments. Null, with a warning, when it
    // cannot be started.
    static std::optional<pid_t> spawn(const std::vector<std::string>& argv);
    // Waits for it to end; its exit status, or -1 when it did not exit normally.
    static int wait(pid_t pid);
    // Starts it and reaps it in the background, for programs whose outcome nobody waits for.
    static bool spawnDetached(const std::vector<std::string>& argv);
};

}  // namespace platform
