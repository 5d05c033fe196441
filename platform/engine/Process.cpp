/*
 * Starts child processes through posix_spawnp and collects their exit status with waitpid;
 * spawnDetached joins the two by waiting on a background thread.
 */
#include "platform/engine/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace platform {

std::optional<pid_t> Process::spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        log::warning("Process::spawn: nothing to start");
        return std::nullopt;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers borrow the strings in argv, which outlive the call; the null added next marks
    // the end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        log::warning("Process::spawn: cannot start " + argv[0] + ": " + std::strerror(error));
        return std::nullopt;
    }
    return pid;
}

int Process::wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so only other errors give
        // up.
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Process::spawnDetached(const std::vector<std::string>& argv) {
    std::optional<pid_t> pid = spawn(argv);
    if (!pid) return false;
    // Without this wait an ended child would stay a zombie.
    std::thread([p = *pid] { wait(p); }).detach();
    return true;
}

}  // namespace platform
