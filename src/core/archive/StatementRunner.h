#pragma once
// The statements of a month operation: each tagged with the user, thrown on
// failure, and the one that failed kept for the error log.
#include <QString>

namespace mirel {

class DataModule;
namespace db {
class DbError;
}

class StatementRunner {
public:
    explicit StatementRunner(DataModule& dm) : dm_(dm) {}

    DataModule& dm() { return dm_; }
    // Affected rows; throws db::DbError.
    quint64 exec(const QString& statement);
    // Putting things back after a failure: never throws, keeps the failed
    // statement as the one to report; its own failure is logged. False then.
    bool tidy(const QString& statement);
    // A working-database table, qualified and backquoted (a plain name only).
    QString table(const QString& name) const;
    // The last statement's row in `rakit_logbin`, with the reason.
    void logFailure(const db::DbError& e);
    const QString& last() const { return last_; }
    // What a failure is reported against ("Form 0600 (mirel_f0600)").
    void setContext(const QString& context) { context_ = context; }
    const QString& context() const { return context_; }

private:
    DataModule& dm_;
    QString last_;
    QString context_;
};

} // namespace mirel
