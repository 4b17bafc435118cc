/*
 * Runs statements on the data module's connection, each tagged with the user login. exec stores
 * the statement in `last_` before running it, so logFailure reports the one that failed. tidy
 * leaves `last_` alone and logs its own failure at once.
 */
#include "core/archive/StatementRunner.h"

#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"

namespace mirel {

quint64 StatementRunner::exec(const QString& statement) {
    last_ = statement;
    return dm_.con().exec(TagStatement(dm_.session().UserLogin, statement));
}

bool StatementRunner::tidy(const QString& statement) {
    try {
        dm_.con().exec(TagStatement(dm_.session().UserLogin, statement));
        return true;
    } catch (const db::DbError& e) {
        LogSqlFailure(dm_, statement, e);
        return false;
    }
}

QString StatementRunner::table(const QString& name) const {
    return dm_.qualified(db::QuoteIdentifier(name));
}

void StatementRunner::logFailure(const db::DbError& e) { LogSqlFailure(dm_, last_, e); }

} // namespace mirel
