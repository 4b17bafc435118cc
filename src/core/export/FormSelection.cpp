/*
 * Builds the SQL that selects a form table's rows for its file, and a count query over that
 * statement for the records gauge. A table with no catalogue form is selected whole.
 */
#include "core/export/FormSelection.h"

#include "core/base/SqlText.h"
#include "core/forms/FormCatalog.h"

namespace mirel::exports {

QString FormSelectionSql(const QString& database, const QString& coreDatabase, const QString& table,
                         const QDate& period) {
    QString sql = QStringLiteral("SELECT * FROM ") + database + QLatin1Char('.') + table;
    const forms::FormDecl* form = forms::FindFormByTable(table);
    if (!form)
        return sql;
    // Outside the months it is reported in, a form's file holds its header only.
    if (!forms::ReportedInMonth(form->months, period.month()))
        return sql + QStringLiteral(" WHERE FALSE");
    if (!form->selection)
        return sql;
    QString part = QString::fromUtf8(form->selection->sql);
    // Placeholders are filled in the form's own selection. A replacing selection is the whole
    // statement; otherwise it is appended after the table name.
    part.replace(QStringLiteral("{db}"), database)
        .replace(QStringLiteral("{core}"), coreDatabase)
        .replace(QStringLiteral("{period}"), SqlDate(period));
    return form->selection->replaces ? part : sql + QLatin1Char(' ') + part;
}

QString FormSelectionCountSql(const QString& selection) {
    return QStringLiteral("SELECT COUNT(*) FROM (") + selection + QStringLiteral(") AS counted");
}

} // namespace mirel::exports
