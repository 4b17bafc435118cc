/*
 * Checks a coded value against the code table its column names, and fetches the code's
 * description. Tables named mirel_ref_ are the regulator's lists, keyed by sandi and filtered to
 * selectable rows; any other table is a form's table keyed by sandi_kantor. CheckCode counts
 * matching rows and warns when there are none or when the query fails. CodeDescription turns a
 * database error into an empty description.
 */
#include "core/forms/CodeChecks.h"

#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/data/DbErrorText.h"

#include <QByteArrayView>

namespace mirel::forms {

bool IsRegulatorList(const ColumnDecl& column) { return QByteArrayView(column.codeTable).startsWith("mirel_ref_"); }

QString CodeKeyColumn(const ColumnDecl& column) {
    return IsRegulatorList(column) ? QStringLiteral("sandi") : QStringLiteral("sandi_kantor");
}

bool CheckCode(DataModule& dm, const ColumnDecl& column, const QString& code, const QString& within) {
    // An empty codeTable string marks a column without a code table, so nothing is looked up.
    if (code.trimmed().isEmpty() || !*column.codeTable)
        return true;
    const QString table = db::QuoteIdentifier(dm.session().NamaDatabase) + QLatin1Char('.') +
                          db::QuoteIdentifier(QString::fromUtf8(column.codeTable));
    QString sql = QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + table + QStringLiteral(" WHERE ");
    if (IsRegulatorList(column))
        sql += QStringLiteral("selectable=1 AND ");
    // `within` is pasted in as raw SQL, so the caller must already have quoted its values.
    if (!within.isEmpty())
        sql += within + QStringLiteral(" AND ");
    sql += db::QuoteIdentifier(CodeKeyColumn(column)) + QLatin1Char('=') + QuoteSql(code);
    try {
        // For example, "SELECT COUNT(*) ... WHERE selectable=1 AND `sandi`='01'" returning 2
        // passes, since codes may repeat; 0 falls through to the warning below.
        if (GetSqlValue(dm, sql).toLongLong() > 0)
            return true;
    } catch (const db::DbError& e) {
        // A list the installation lacks: the code is refused, saying which list.
        ShowMessageKind(dm.prompter(), 2,
                        QStringLiteral("Kode sandi tidak dapat diperiksa: ") + db::DescribeDbError(e));
        return false;
    }
    ShowMessageKind(dm.prompter(), 2, QStringLiteral("Kode sandi tersebut tidak ada"));
    return false;
}

namespace {

QString descriptionOf(DataModule& dm, const ColumnDecl& column, const QString& code, const QString& within) {
    // With a narrowing condition the description gets its own query, which also requires
    // selectable=1; without one, LookupText reads it by the key column alone.
    if (!within.isEmpty())
        return GetSqlValue(dm, QStringLiteral("SELECT ") + db::QuoteIdentifier(QString::fromUtf8(column.codeName)) +
                                   QStringLiteral(" AS hasil FROM ") + db::QuoteIdentifier(dm.session().NamaDatabase) +
                                   QLatin1Char('.') + db::QuoteIdentifier(QString::fromUtf8(column.codeTable)) +
                                   QStringLiteral(" WHERE selectable=1 AND ") + within + QStringLiteral(" AND ") +
                                   db::QuoteIdentifier(CodeKeyColumn(column)) + QLatin1Char('=') + QuoteSql(code));
    return LookupText(dm, dm.session().NamaDatabase + QLatin1Char('.') + QString::fromUtf8(column.codeTable),
                      CodeKeyColumn(column), code, QString::fromUtf8(column.codeName));
}

} // namespace

QString CodeDescription(DataModule& dm, const ColumnDecl& column, const QString& code, const QString& within) {
    if (code.trimmed().isEmpty() || !*column.codeTable || !*column.codeName)
        return {};
    // A missing list is named by the code's check; its description is then none.
    try {
        return descriptionOf(dm, column, code, within);
    } catch (const db::DbError&) {
        return {};
    }
}

} // namespace mirel::forms
