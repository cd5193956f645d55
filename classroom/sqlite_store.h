// The SQLite engine of the classroom's store: one database file in WAL mode,
// synchronous=FULL (a commit is on the disk, the write-ahead log synced,
// before the call that made it returns), foreign keys on. A small pool of
// connections lets readers run beside the one writer.
#pragma once

#include "classroom/store.h"

namespace classroom {

// Opens (or creates) the database at path and brings its schema up to date.
std::unique_ptr<Store> open_sqlite_store(const std::string& path);

// The newest schema version this program knows.
int sqlite_schema_version();

} // namespace classroom
