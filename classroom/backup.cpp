#include "classroom/backup.h"

#include "classroom/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace classroom {

namespace {

class Db {
public:
    Db(const std::string& path, int flags)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StoreError("cannot open " + path + ": " + msg);
        }
        sqlite3_busy_timeout(db_, 10000);
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    sqlite3* get() { return db_; }
    // The first column of the first row, or empty.
    std::string value(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::string msg = sqlite3_errmsg(db_);
            throw StoreError(msg);
        }
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW && sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// All of from into to, in one step: a reader's snapshot of from.
void copy(Db& from, Db& to, const std::string& what)
{
    sqlite3_backup* b = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!b) throw StoreError(what + ": " + sqlite3_errmsg(to.get()));
    int rc;
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) throw StoreError(what + ": " + sqlite3_errstr(rc));
}

void sync_file(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) ::close(fd);
        throw StoreError("cannot sync " + path);
    }
    ::close(fd);
}

void sync_folder_of(const std::string& path)
{
    std::string dir = std::filesystem::path(path).parent_path().string();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A copy of db into file (through file.tmp), in the rollback journal's mode
// so that the copy is one file.
void copy_to_file(const std::string& db, const std::string& file)
{
    Db from(db, SQLITE_OPEN_READONLY);
    std::string tmp = file + ".tmp";
    std::remove(tmp.c_str());
    {
        Db to(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        copy(from, to, "the backup failed");
        to.value("PRAGMA journal_mode = DELETE");
    }
    sync_file(tmp);
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw StoreError("cannot write " + file);
    }
    sync_folder_of(file);
}

} // namespace

void backup_database(const std::string& db, const std::string& file)
{
    if (!std::filesystem::exists(db)) throw StoreError("there is no database " + db);
    copy_to_file(db, file);
}

void restore_database(const std::string& file, const std::string& db)
{
    const std::string refused = file + " is not a backup of tellora-classroom: ";
    if (!std::filesystem::is_regular_file(file)) throw StoreError(refused + "there is no such file");
    {
        // SQLite's header first: anything else is not opened at all.
        char head[16] = {};
        FILE* f = std::fopen(file.c_str(), "rb");
        size_t n = f ? std::fread(head, 1, sizeof head, f) : 0;
        if (f) std::fclose(f);
        if (n != sizeof head || std::string(head, 15) != "SQLite format 3")
            throw StoreError(refused + "it is no SQLite database");
        Db backup(file, SQLITE_OPEN_READONLY);
        std::string check;
        try {
            check = backup.value("PRAGMA integrity_check");
        } catch (const StoreError& e) {
            throw StoreError(refused + e.what());
        }
        if (check != "ok") throw StoreError(refused + "it is damaged (" + check + ")");
        std::string version;
        try {
            version = backup.value("SELECT max(version) FROM schema_migrations");
            backup.value("SELECT count(*) FROM results");
            backup.value("SELECT count(*) FROM teachers");
        } catch (const StoreError&) {
            throw StoreError(refused + "its tables are not tellora-classroom's");
        }
        if (version.empty() || std::stoi(version) > sqlite_schema_version())
            throw StoreError(refused + "its schema is " + (version.empty() ? "missing" : "newer than this program's"));
    }
    if (std::filesystem::exists(db)) copy_to_file(db, db + ".before-restore");
    {
        Db from(file, SQLITE_OPEN_READONLY);
        Db to(db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        copy(from, to, "the restore failed");
        to.value("PRAGMA journal_mode = WAL");
    }
    // Brings an older backup's schema up to date.
    open_sqlite_store(db);
}

} // namespace classroom
