#pragma once
// Names the lookup windows take from their callers (tables, columns) are joined
// into statements, so each one is checked before use.
#include <QString>
#include <stdexcept>

namespace mirel {

// A name a caller handed over that is not a plain name; nothing was run.
class LookupError : public std::runtime_error {
public:
    explicit LookupError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The column name without one pair of enclosing backquotes ("`nama_ljk`" as the
// callers write it); throws LookupError unless it is a plain name.
QString CheckedColumn(const QString& column);
// The checked column name in backquotes, ready for a statement.
QString BackquotedColumn(const QString& column);
// A bare table name ("mirel_ref_sandi_bank"); throws LookupError unless plain.
QString CheckedBareTable(const QString& table);
// "db.table" or "table", each part plain (backquotes around a part are accepted);
// gives the parts backquoted, ready for a statement. Throws LookupError otherwise.
QString CheckedTable(const QString& table);

} // namespace mirel
