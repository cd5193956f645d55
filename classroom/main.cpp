// tellora-classroom: the school's server of Tellora's classroom.
//
//   tellora-classroom [--port N] [--listen ADDRESS] [--db FILE] [--site DIR] [--cert FILE --key FILE]
//   tellora-classroom set-password [--admin] [--login NAME] [--db FILE]
//   tellora-classroom backup FILE [--db FILE]      a copy while the server runs (SQLite)
//   tellora-classroom restore FILE [--db FILE]     a backup put back
#include "classroom/backup.h"
#include "classroom/pg_store.h"
#include "classroom/server.h"
#include "classroom/sqlite_store.h"

#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

using namespace classroom;

namespace {

const char usage[] =
    "usage: tellora-classroom [--port N] [--listen ADDRESS] [--db FILE] [--site DIR] [--cert FILE --key FILE]\n"
    "       tellora-classroom set-password [--admin] [--login NAME] [--db FILE]\n"
    "       tellora-classroom backup FILE [--db FILE]\n"
    "       tellora-classroom restore FILE [--db FILE]\n";

std::string default_db()
{
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') {
        base = x;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set: name the database with --db FILE");
    }
    return base + "/tellora/classroom.db";
}

// The database as the messages name it: a connection string's password stays out.
std::string shown(const std::string& db) { return is_postgresql(db) ? pg_describe(db) : db; }

std::unique_ptr<Store> open_db(const std::string& db)
{
    if (is_postgresql(db)) return open_store(db);
    std::filesystem::path parent = std::filesystem::path(db).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) throw std::runtime_error("cannot make the folder " + parent.string() + ": " + ec.message());
    }
    // The database holds the pupils' names and results: for its owner only.
    umask(077);
    return open_store(db);
}

// One line from the terminal without echo (or from standard input when it
// is not a terminal, for scripts).
std::optional<std::string> read_secret(const char* prompt)
{
    FILE* tty = std::fopen("/dev/tty", "r+");
    bool terminal = tty && isatty(fileno(tty)) && isatty(STDIN_FILENO);
    FILE* in = terminal ? tty : stdin;
    termios old{};
    if (terminal) {
        std::fputs(prompt, tty);
        std::fflush(tty);
        tcgetattr(fileno(tty), &old);
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fileno(tty), TCSAFLUSH, &quiet);
    }
    std::string line;
    int c;
    bool any = false;
    while ((c = std::fgetc(in)) != EOF && c != '\n') {
        any = true;
        line += static_cast<char>(c);
    }
    if (terminal) {
        tcsetattr(fileno(tty), TCSAFLUSH, &old);
        std::fputs("\n", tty);
    }
    if (tty) std::fclose(tty);
    if (!any && c == EOF) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int set_password(const std::string& db, bool admin, const std::string& typed_login)
{
    std::string login = typed_login.empty() ? (admin ? admin_login : teacher_login) : checked_login(typed_login);
    auto store = open_db(db);
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    if (auto existing = store->teacher_by_login(login); existing && admin && !existing->admin) {
        std::cerr << "tellora-classroom: " << login
                  << " is a teacher's login, not the administrator's: choose another with --login; nothing changed\n";
        return 1;
    }
    std::string whose = admin ? "The administrator's (" + login + ") " : "The teacher's (" + login + ") ";
    auto first = read_secret((whose + "new password: ").c_str());
    auto second = read_secret("The same password again: ");
    if (!first || !second) {
        std::cerr << "tellora-classroom: no password was given; nothing changed\n";
        return 1;
    }
    if (*first != *second) {
        std::cerr << "tellora-classroom: the two passwords differ; nothing changed\n";
        return 1;
    }
    std::string hash;
    try {
        hash = hash_password(*first);
    } catch (const BadInput& e) {
        std::cerr << "tellora-classroom: " << e.what() << "; nothing changed\n";
        return 1;
    }
    sodium_memzero(first->data(), first->size());
    sodium_memzero(second->data(), second->size());
    store->set_password(login, hash, admin);
    std::cout << (admin ? "The administrator's" : "The") << " password of " << login << " is set (in " << shown(db)
              << "); sessions opened before end.\n";
    return 0;
}

// The SQLite database copied while the server runs, or a copy put back.
int backup_or_restore(const std::string& command, const std::string& db, const std::string& file)
{
    if (is_postgresql(db)) {
        std::cerr << "tellora-classroom: a PostgreSQL database is copied with pg_dump and put back with "
                     "pg_restore (README, \"Backups\"); nothing was done\n";
        return 2;
    }
    umask(077);
    if (command == "restore") {
        std::filesystem::path parent = std::filesystem::path(db).parent_path();
        std::error_code ec;
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    if (command == "backup") {
        backup_database(db, file);
        std::cout << "The database " << db << " is copied to " << file << ".\n";
    } else {
        restore_database(file, db);
        std::cout << "The database " << db << " holds the backup " << file << " now (what it held before is in " << db
                  << ".before-restore).\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string command;
    bool admin = false;
    std::string login;
    std::string file; // of backup and restore
    if (!args.empty() && (args[0] == "set-password" || args[0] == "backup" || args[0] == "restore")) {
        command = args[0];
        args.erase(args.begin());
        if (command != "set-password") {
            if (args.empty() || args[0].empty() || args[0][0] == '-') {
                std::cerr << "tellora-classroom: " << command << " needs a FILE\n" << usage;
                return 2;
            }
            file = args[0];
            args.erase(args.begin());
        }
    }
    std::string address = "127.0.0.1", db;
    int port = 8090;
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::cerr << "tellora-classroom: " << a << " needs a value\n" << usage;
                std::exit(2);
            }
            return args[++i];
        };
        if (a == "--db") {
            db = value();
        } else if (command == "set-password" && a == "--admin") {
            admin = true;
        } else if (command == "set-password" && a == "--login") {
            login = value();
        } else if (command.empty() && a == "--port") {
            std::string v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0 || n > 65535) {
                std::cerr << "tellora-classroom: --port takes a number from 0 to 65535\n";
                return 2;
            }
            port = static_cast<int>(n);
        } else if (command.empty() && a == "--listen") {
            address = value();
        } else if (command.empty() && a == "--site") {
            options.site = value();
        } else if (command.empty() && a == "--cert") {
            options.cert = value();
        } else if (command.empty() && a == "--key") {
            options.key = value();
        } else if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        } else {
            std::cerr << "tellora-classroom: unknown argument " << a << "\n" << usage;
            return 2;
        }
    }
    if (options.cert.empty() != options.key.empty()) {
        std::cerr << "tellora-classroom: --cert and --key go together\n";
        return 2;
    }
    try {
        if (db.empty()) db = default_db();
        if (command == "set-password") return set_password(db, admin, login);
        if (command == "backup" || command == "restore") return backup_or_restore(command, db, file);

        // SIGINT and SIGTERM stop the server in order; kill -9 loses no
        // acknowledged result either, since each was committed before its answer.
        sigset_t stop_signals;
        sigemptyset(&stop_signals);
        sigaddset(&stop_signals, SIGINT);
        sigaddset(&stop_signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
        std::signal(SIGPIPE, SIG_IGN);

        auto store = open_db(db);
        Service service(*store);
        ClassroomServer server(service, options);
        int bound = server.bind(address, port);
        if (bound < 0) {
            std::cerr << "tellora-classroom: cannot listen on " << address << " port " << port << "\n";
            return 1;
        }
        std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
        std::cout << "tellora-classroom: serving " << (server.secure() ? "https" : "http") << "://" << host << ":"
                  << bound << "/teacher/ (database " << shown(db) << ")" << std::endl;
        if (!store->any_password_set())
            std::cout << "tellora-classroom: no teacher password is set, so teacher logins are refused: "
                         "set one with  "
                      << argv[0] << " set-password"
                      << (db == default_db()  ? ""
                          : is_postgresql(db) ? " --db '...'"
                                              : " --db " + db)
                      << std::endl;
        std::thread stopper([&] {
            int sig = 0;
            sigwait(&stop_signals, &sig);
            server.stop();
        });
        stopper.detach();
        server.listen();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tellora-classroom: " << e.what() << "\n";
        return 1;
    }
}
