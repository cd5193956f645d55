// Backups of a school's SQLite database: a consistent copy taken while the
// server runs (SQLite's online backup), and putting one back. (A district's
// PostgreSQL database is copied with pg_dump and pg_restore: README.)
#pragma once

#include <string>

namespace classroom {

// Copies the database at db into file, as it was at one moment: written to
// file.tmp, synced, then renamed over file. Throws StoreError.
void backup_database(const std::string& db, const std::string& file);

// Checks that file is a backup of ours (an SQLite database that opens whole,
// with tellora-classroom's schema at a version this program knows) and puts
// it in place of db's content; the content before is kept first beside db
// as db.before-restore. Throws StoreError, db unchanged, when file is not one.
void restore_database(const std::string& file, const std::string& db);

} // namespace classroom
