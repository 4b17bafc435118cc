#pragma once
// A server error about a missing object (table, view, column, function) as a
// message naming that object; any other error (an unknown database names
// itself already) as the server wrote it.
#include "core/data/Db.h"

#include <QString>

namespace mirel::db {

QString DescribeDbError(const DbError& e);

} // namespace mirel::db
