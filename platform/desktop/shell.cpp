#include "platform/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/internal.h"

namespace pc {

void detach_child_from_run()
{
    for (const char* var : {"TELLORA_MACHINE_FD", "TELLORA_RUN_FD", "TELLORA_SCRIPT_FD"}) {
        if (const char* v = std::getenv(var)) ::close(std::atoi(v));
        ::unsetenv(var);
    }
}

int run_shell_command(const std::string& command)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "tellora: cannot run \"%s\": no pipe for its output (%s)\n", command.c_str(),
                     std::strerror(errno));
        return -1;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        int err = errno;
        ::close(out[0]);
        ::close(out[1]);
        std::fprintf(stderr, "tellora: cannot run \"%s\": %s\n", command.c_str(), std::strerror(err));
        return -1;
    }
    if (pid == 0) {
        detach_child_from_run();
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        int null_in = ::open("/dev/null", O_RDONLY);
        if (null_in >= 0) ::dup2(null_in, 0);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char buf[512];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf - 1)) > 0) {
        buf[n] = 0;
        console_write(buf);
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace pc
