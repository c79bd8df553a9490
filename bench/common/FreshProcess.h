#pragma once
// A figure taken in a fresh process: this program is run again (its own executable) with the given arguments, each
// line the child writes to its standard output is handed to `line`, and the child is waited for. Memory figures read
// there start from a process that has freed nothing yet.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace benchfresh {

// True when the child ran and exited with 0. `inChild` runs in the child before it starts again (its cores, its
// environment).
inline bool RunFreshProcess(const std::vector<std::string> &args, const std::function<void(const char *line)> &line,
                            const std::function<void()> &inChild = {}) {
    int fromChild[2];
    if (::pipe(fromChild) != 0) return false;
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::close(fromChild[0]);
        if (inChild) inChild();
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(fromChild[1]);
    if (pid < 0) {
        ::close(fromChild[0]);
        return false;
    }
    FILE *out = ::fdopen(fromChild[0], "r");
    char text[4096];
    while (out && std::fgets(text, sizeof text, out))
        line(text);
    if (out) std::fclose(out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace benchfresh
