/*
 * Runs the SQL that turns a condition over a form's table into Findings appended to the shared
 * ValidationResult. `keySelect` supplies the first two result columns (key text, office) for every
 * finding query. `rowsWhere` and `columnsWhere` stream rows ordered by office then key. They add
 * findings up to kRowsShownPerCheck, and `addRowsBeyond` reports any remainder as one extra
 * finding.
 */
#include "core/validation/CheckContext.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/RecordStatements.h"

#include <QHash>

namespace mirel::validation {

using forms::ColumnDecl;
using forms::FormDecl;

QString CheckContext::table(const FormDecl& form) const {
    return forms::QualifiedTable(form, dm_.session().NamaDatabase);
}

// `&DB` becomes the quoted session database name and `&TGL` the report date as an SQL date
// literal.
QString CheckContext::expand(const char* sql) const {
    return ExpandMacros(QString::fromUtf8(sql), {{QStringLiteral("DB"), db::QuoteIdentifier(dm_.session().NamaDatabase)},
                                                  {QStringLiteral("TGL"), SqlDate(reportDate_)}});
}

// sandi_kantor wins when a form declares both names.
QString CheckContext::OfficeColumn(const FormDecl& form) {
    for (const char* name : {"sandi_kantor", "kode_kantor"})
        if (form.findColumn(name))
            return QString::fromLatin1(name);
    return {};
}

// CONCAT_WS skips NULL key parts. A form without key columns uses `id` when it has row ids,
// otherwise the literal '' for every row. The office becomes '' when the form has no office
// column.
QString CheckContext::keySelect(const FormDecl& form) const {
    QStringList key;
    for (const char* c : form.keyColumns)
        key << QStringLiteral("t.") + db::QuoteIdentifier(QString::fromUtf8(c));
    if (key.isEmpty())
        key << (form.rowId ? QStringLiteral("t.`id`") : QStringLiteral("''"));
    const QString office = OfficeColumn(form);
    return QStringLiteral("CONCAT_WS('/', ") + key.join(QStringLiteral(", ")) + QStringLiteral("), ") +
           (office.isEmpty() ? QStringLiteral("''") : QStringLiteral("t.") + db::QuoteIdentifier(office));
}

// A zero count adds nothing. The extra finding carries no office, key or column.
void CheckContext::addRowsBeyond(const FormDecl& form, const QString& rule, Severity severity, qint64 beyond) {
    if (beyond > 0)
        add({severity, QString::fromUtf8(form.code), {}, {}, {}, rule,
             QStringLiteral("... dan %1 baris lain dengan aturan yang sama").arg(beyond)});
}

// The condition must refer to the table as alias `t`. Rows past the limit are still read from the
// stream so they can be counted: 1003 matching rows give 1000 findings and one saying 3 more.
void CheckContext::rowsWhere(const FormDecl& form, const QString& condition, const RowFinding& finding) {
    db::Result r = dm_.con().stream(QStringLiteral("SELECT ") + keySelect(form) + QStringLiteral(" FROM ") + table(form) +
                                    QStringLiteral(" t WHERE ") + condition + QStringLiteral(" ORDER BY 2, 1"));
    qint64 shown = 0, beyond = 0;
    while (r.next()) {
        // The post-increment lets shown values 0 through 999 pass, which is exactly
        // kRowsShownPerCheck findings.
        if (shown++ >= kRowsShownPerCheck) {
            ++beyond;
            continue;
        }
        add({finding.severity, QString::fromUtf8(form.code), r.text(1), r.text(0), finding.column, finding.rule,
             finding.message});
    }
    addRowsBeyond(form, finding.rule, finding.severity, beyond);
}

// Each test becomes IF(condition, 'column', NULL). CONCAT_WS drops the NULLs, so `found` is, for
// example, "nama,alamat" for a row failing two tests. A condition that evaluates to NULL counts as
// not holding.
void CheckContext::columnsWhere(const FormDecl& form, const QList<QPair<QString, QString>>& tests, const QString& rule,
                                Severity severity, QString (*message)(const ColumnDecl& column)) {
    // No tests means no query at all; checkers pass their lists even when a form has nothing to
    // test.
    if (tests.isEmpty())
        return;
    QStringList flags;
    for (const auto& [column, condition] : tests)
        flags << QStringLiteral("IF(") + condition + QStringLiteral(", ") + QuoteSql(column) + QStringLiteral(", NULL)");
    const QString found = QStringLiteral("CONCAT_WS(',', ") + flags.join(QStringLiteral(", ")) + QLatin1Char(')');
    db::Result r = dm_.con().stream(QStringLiteral("SELECT ") + keySelect(form) + QStringLiteral(", ") + found +
                                    QStringLiteral(" AS found FROM ") + table(form) + QStringLiteral(" t HAVING found <> ''") +
                                    QStringLiteral(" ORDER BY 2, 1"));
    qint64 shown = 0, beyond = 0;
    while (r.next()) {
        // The limit counts per-column findings, not rows, so one row failing three tests uses up
        // three.
        for (const QString& column : r.text(2).split(QLatin1Char(','))) {
            if (shown++ >= kRowsShownPerCheck) {
                ++beyond;
                continue;
            }
            // A name not found among the form's columns gets an empty message rather than a call
            // to `message`.
            const ColumnDecl* c = form.findColumn(column.toUtf8().constData());
            add({severity, QString::fromUtf8(form.code), r.text(1), r.text(0), column, rule,
                 c ? message(*c) : QString()});
        }
    }
    addRowsBeyond(form, rule, severity, beyond);
}

} // namespace mirel::validation
