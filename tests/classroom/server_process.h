// The tellora-classroom program as a process of its own, on a free loopback
// port: started with --port 0, its first line names the port it took.
// Used by the tests that kill it and by the soak bench.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace classroom_test {

struct ServerProcess {
    pid_t pid = -1;
    int port = 0;
};

// Starts `program` on the database `db` (a SQLite file or a PostgreSQL
// address) and waits for the line that names its port.
inline ServerProcess start_server_process(const std::string& program, const std::string& db)
{
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {program, "--db", db, "--port", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ServerProcess c;
    const int spawned = posix_spawn(&c.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + program);
    }
    std::string line;
    char ch;
    while (read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
    close(out[0]); // later lines go nowhere; the program ignores SIGPIPE
    auto at = line.find("127.0.0.1:");
    if (at == std::string::npos) {
        std::string said = "the server said: ";
        said += line;
        throw std::runtime_error(said);
    }
    c.port = std::stoi(line.substr(at + 10));
    return c;
}

// Sends `signal` and waits for the process to end.
inline void stop_server_process(ServerProcess& p, int signal)
{
    if (p.pid <= 0) return;
    kill(p.pid, signal);
    int status = 0;
    waitpid(p.pid, &status, 0);
    p.pid = -1;
}

} // namespace classroom_test
