// The PostgreSQL engine of the classroom's store, for a district: libpq, a
// pool of connections, every statement prepared once per connection and run
// with its values as parameters. A commit is durable when it returns (the
// server's synchronous_commit, on by default). Several tellora-classroom
// processes can share one database: nothing is kept in the process.
#pragma once

#include "classroom/store.h"

namespace classroom {

// Whether a --db argument names a PostgreSQL database: a postgresql:// (or
// postgres://) URI, or a libpq connection string (host=... dbname=...).
bool is_postgresql(const std::string& where);

// The database a connection string names, to be shown: host, port, user
// and database, never the password.
std::string pg_describe(const std::string& conninfo);

// Connects with the libpq connection string or URI and brings the schema up
// to date (one server at a time, under an advisory lock).
std::unique_ptr<Store> open_pg_store(const std::string& conninfo, size_t connections = 8);

// The newest schema version this program knows.
int pg_schema_version();

} // namespace classroom
