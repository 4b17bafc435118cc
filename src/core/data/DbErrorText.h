#pragma once
// A server error about a missing object (table, view, column, function,
// database) as a message naming that object; any other error as the server
// wrote it.
#include "core/data/Db.h"

#include <QString>

namespace mirel::db {

QString DescribeDbError(const DbError& e);

} // namespace mirel::db
