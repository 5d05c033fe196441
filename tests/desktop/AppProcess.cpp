/*
 * Starts the executable with posix_spawn, waits for it to end and returns its exit code with all
 * it printed. Output goes to a file that is read once the child is gone, so a talkative child
 * cannot block as it would on a full pipe. The child gets a filtered copy of this process's
 * environment.
 */
#include "tests/desktop/AppProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace platform::desktop::test {
namespace {

std::vector<std::string> environment(bool withoutDisplay) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool display = entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                             entry.rfind("SDL_VIDEODRIVER=", 0) == 0;
        // An inherited library path is dropped here so that the one added below is the only entry
        // of that name.
        if (!(withoutDisplay && display) && entry.rfind("MEADOWRAID_LIBJVM=", 0) != 0) env.push_back(entry);
    }
    // The game runs on without Java, and these runs are about the window: a JVM would only slow them and
    // trip the sanitizers' leak check at exit.
    env.push_back("MEADOWRAID_LIBJVM=/nonexistent/libjvm.so");
    return env;
}

// The result points into `strings`, which must outlive it unchanged. posix_spawn finds the end of
// each list by the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

// The process id keeps test processes running side by side apart. Within one process, a second
// call with the same name deletes what the first directory held.
std::string freshDirectory(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("meadowraid-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

AppRun runApp(const std::vector<std::string>& arguments, bool withoutDisplay) {
    const std::string log = freshDirectory("app-output") + "/output.txt";
    std::vector<std::string> argv{MEADOWRAID_APP};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = environment(withoutDisplay);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so stdout must already lead to the file when
    // stderr is made a copy of it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    AppRun run;
    auto args = pointers(argv);
    auto envp = pointers(env);
    if (posix_spawn(&child, argv[0].c_str(), &files, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit code and gives -1, as does one that never started.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace platform::desktop::test
