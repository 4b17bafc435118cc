#pragma once
// What every check of one run shares: the connection, the report date, the
// findings so far, and the statements that turn a condition over a form's
// rows into findings (one statement per check, never one per row).
#include "core/forms/FormDecl.h"
#include "core/validation/Finding.h"

#include <QDate>

namespace mirel {
class DataModule;
}

namespace mirel::validation {

// Rows found by one check beyond this many are counted in one more finding.
inline constexpr int kRowsShownPerCheck = 1000;

class CheckContext {
public:
    CheckContext(DataModule& dm, const QDate& reportDate, ValidationResult& result)
        : dm_(dm), reportDate_(reportDate), result_(result) {}

    DataModule& dm() { return dm_; }
    const QDate& reportDate() const { return reportDate_; }
    void add(Finding finding) { result_.findings.append(std::move(finding)); }

    // The form's table as the statements name it.
    QString table(const forms::FormDecl& form) const;
    // `&DB` and `&TGL` of a declared statement replaced.
    QString expand(const char* sql) const;
    // The office column of the form's rows, "" when it has none.
    static QString OfficeColumn(const forms::FormDecl& form);

    struct RowFinding {
        QString rule, column, message;
        Severity severity = Severity::Error;
    };
    // A finding for every row of the form (alias `t`) where `condition` holds.
    void rowsWhere(const forms::FormDecl& form, const QString& condition, const RowFinding& finding);
    // One scan for checks of many columns: `tests` maps a column to its
    // condition; a row is found once per column whose condition holds, the
    // message made from the column by `message`.
    void columnsWhere(const forms::FormDecl& form, const QList<QPair<QString, QString>>& tests, const QString& rule,
                      Severity severity, QString (*message)(const forms::ColumnDecl& column));

    // "CONCAT_WS('/', t.key...), t.office": the two first columns of every finding's statement.
    QString keySelect(const forms::FormDecl& form) const;

private:
    // Counts what passed the shown limit.
    void addRowsBeyond(const forms::FormDecl& form, const QString& rule, Severity severity, qint64 beyond);

    DataModule& dm_;
    QDate reportDate_;
    ValidationResult& result_;
};

} // namespace mirel::validation
