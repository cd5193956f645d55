#include "classroom/pg_store.h"
#include "classroom/sqlite_store.h"

namespace classroom {

std::unique_ptr<Store> open_store(const std::string& where)
{
    if (is_postgresql(where)) return open_pg_store(where);
    return open_sqlite_store(where);
}

} // namespace classroom
