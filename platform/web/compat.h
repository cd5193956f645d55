// What the web edition's C library lacks of the desktop's: renameat2 with
// its two flags, done on the browser's file system (one thread, so the test
// and the rename cannot be split).
#pragma once

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
#endif
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE 2
#endif

extern "C" int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned flags);

#include <string>

namespace pc {
// The user's files as they now stand in the data directory are made durable
// by the browser; false (with the reason) when its storage refused them.
bool web_files_changed(std::string* error);
} // namespace pc
