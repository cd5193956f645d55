#include "classroom/sqlite_store.h"

namespace classroom {

std::unique_ptr<Store> open_store(const std::string& where) { return open_sqlite_store(where); }

} // namespace classroom
