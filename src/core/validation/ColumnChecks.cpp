/*
 * Checks each value of one form's table against what the form declares: regulator code lists, text
 * limits, required and date columns, computed columns and digit-only numbers, duplicate keys,
 * unmapped position lines, and the form's own declared row conditions. Most checks collect column
 * conditions and hand them to CheckContext, which scans the table once per list. The code, key and
 * line checks run their own query and add findings directly, stopping at kRowsShownPerCheck with
 * no remainder finding. `CheckColumns` runs them in a fixed order; `CheckMonth` is separate and is
 * not called from there.
 */
#include "core/validation/ColumnChecks.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/CodeChecks.h"
#include "core/forms/FormChecks.h"
#include "core/forms/PositionRules.h"
#include "core/forms/RecordHooks.h"

namespace mirel::validation {

using forms::ColumnDecl;
using forms::ColumnType;
using forms::FormDecl;

namespace {

// The `t` alias matches the alias every CheckContext statement gives the form's table.
QString Col(const char* name) { return QStringLiteral("t.") + db::QuoteIdentifier(QString::fromUtf8(name)); }
// An empty caption (first byte zero) falls back to the column name; `caption` itself must not be
// null.
QString Caption(const ColumnDecl& c) { return *c.caption ? QString::fromUtf8(c.caption) : QString::fromUtf8(c.name); }

// Byte-wise comparison, so matching is case-sensitive.
bool Lists(std::span<const char* const> names, const char* name) {
    for (const char* n : names)
        if (QByteArrayView(n) == QByteArrayView(name))
            return true;
    return false;
}

// A column named in a requiredWhen rule is judged by that rule, not by the plain required check.
bool GovernedByRule(const forms::EntryRules& rules, const char* column) {
    for (const forms::RequiredWhen& r : rules.requiredWhen)
        if (QByteArrayView(r.column) == QByteArrayView(column))
            return true;
    return false;
}

// A code that is not in its list, or that the list no longer offers.
void CheckCodes(CheckContext& ctx, const FormDecl& form) {
    for (const ColumnDecl& c : form.columns) {
        if (!forms::IsRegulatorList(c))
            continue;
        const QString col = Col(c.name);
        const QString list = QString::fromUtf8(c.codeTable);
        // The result columns are key, office, code, and a flag that is 1 when the LEFT JOIN found
        // no list row. A list row whose `selectable` is not 1 gives flag 0. Empty codes are
        // skipped, and so are NULL ones, since NULL <> '' does not hold.
        db::Result r = ctx.dm().con().stream(
            QStringLiteral("SELECT %1, %2, r.`sandi` IS NULL FROM %3 t LEFT JOIN %4 r ON r.`sandi` = %2 WHERE %2 <> '' "
                           "AND (r.`sandi` IS NULL OR r.`selectable` <> 1) ORDER BY 2, 1")
                .arg(ctx.keySelect(form), col, ctx.table(form), ctx.dm().qualified(list)));
        int shown = 0;
        // Findings stop after kRowsShownPerCheck per column, and the rest are not counted.
        while (r.next() && shown++ < kRowsShownPerCheck) {
            const bool missing = r.text(3) == QLatin1String("1");
            ctx.add({Severity::Error, QString::fromUtf8(form.code), r.text(1), r.text(0), QString::fromUtf8(c.name),
                     missing ? QStringLiteral("kode") : QStringLiteral("kode-tidak-aktif"),
                     (missing ? QStringLiteral("%1: kode \"%2\" tidak ada di %3")
                              : QStringLiteral("%1: kode \"%2\" tidak dapat dipilih lagi di %3"))
                         .arg(Caption(c), r.text(2), list)});
        }
    }
}

void CheckTexts(CheckContext& ctx, const FormDecl& form) {
    QList<QPair<QString, QString>> longer, separators, codePage;
    for (const ColumnDecl& c : form.columns) {
        if (c.type != ColumnType::Text)
            continue;
        const QString col = Col(c.name);
        const QString name = QString::fromUtf8(c.name);
        // A width of 0 or less means no length limit is checked.
        if (c.width > 0)
            longer.append({name, QStringLiteral("CHAR_LENGTH(%1) > %2").arg(col).arg(c.width)});
        // The separator test looks for '|', carriage return and line feed in the value.
        separators.append({name, QStringLiteral("(LOCATE('|', %1) > 0 OR LOCATE(CHAR(13), %1) > 0 OR LOCATE(CHAR(10), %1) > 0)").arg(col)});
        // What Windows-1252 cannot hold comes back from it changed.
        codePage.append({name, QStringLiteral("BINARY CONVERT(CONVERT(%1 USING latin1) USING utf8mb4) <> BINARY %1").arg(col)});
    }
    ctx.columnsWhere(form, longer, QStringLiteral("panjang"), Severity::Error, [](const ColumnDecl& c) {
        return QStringLiteral("%1 lebih panjang dari %2 karakter").arg(Caption(c)).arg(c.width);
    });
    ctx.columnsWhere(form, separators, QStringLiteral("pemisah"), Severity::Error, [](const ColumnDecl& c) {
        return QStringLiteral("%1 berisi \"|\" atau ganti baris, yang di file menjadi \"?\"").arg(Caption(c));
    });
    ctx.columnsWhere(form, codePage, QStringLiteral("karakter"), Severity::Error, [](const ColumnDecl& c) {
        return QStringLiteral("%1 berisi karakter yang tidak dapat ditulis ke file (menjadi \"?\")").arg(Caption(c));
    });
}

void CheckRequiredAndDates(CheckContext& ctx, const FormDecl& form) {
    const forms::EntryRules& rules = forms::RecordHooksOf(form).entry;
    QList<QPair<QString, QString>> blank, emptyDate, odd, after, negative;
    const forms::FormChecks* declared = form.checks;
    for (const ColumnDecl& c : form.columns) {
        const QString col = Col(c.name);
        const QString name = QString::fromUtf8(c.name);
        // Read-only, computed and rule-governed columns are never checked as required here.
        const bool required = c.required && !c.readOnly && !c.computedAs && !GovernedByRule(rules, c.name);
        if (c.type == ColumnType::Date) {
            if (required)
                emptyDate.append({name, QStringLiteral("(%1 IS NULL OR %1 = '1899-12-30')").arg(col)});
            // Dates before 1900 are only warnings, and the 1899-12-30 empty marker is excluded so
            // it is not reported twice.
            odd.append({name, QStringLiteral("(%1 < '1900-01-01' AND %1 <> '1899-12-30')").arg(col)});
            // Only columns the form lists as not after the report date are compared with the
            // report date.
            if (declared && Lists(declared->notAfterReport, c.name))
                after.append({name, col + QStringLiteral(" > ") + SqlDate(ctx.reportDate())});
        } else if (required) {
            // A text value of only spaces counts as blank. For other types only NULL does, so 0
            // counts as filled.
            blank.append({name, c.type == ColumnType::Text ? QStringLiteral("(%1 IS NULL OR TRIM(%1) = '')").arg(col)
                                                           : col + QStringLiteral(" IS NULL")});
        }
        // Any column type may be listed as non-negative.
        if (declared && Lists(declared->nonNegative, c.name))
            negative.append({name, col + QStringLiteral(" < 0")});
    }
    ctx.columnsWhere(form, blank, QStringLiteral("wajib"), Severity::Error,
                     [](const ColumnDecl& c) { return QStringLiteral("%1 wajib diisi").arg(Caption(c)); });
    ctx.columnsWhere(form, emptyDate, QStringLiteral("tanggal-kosong"), Severity::Error, [](const ColumnDecl& c) {
        return QStringLiteral("%1 wajib diisi (tanggal kosong)").arg(Caption(c));
    });
    ctx.columnsWhere(form, odd, QStringLiteral("tanggal-tidak-wajar"), Severity::Warning, [](const ColumnDecl& c) {
        return QStringLiteral("%1 sebelum tahun 1900").arg(Caption(c));
    });
    ctx.columnsWhere(form, after, QStringLiteral("tanggal-setelah-laporan"), Severity::Error, [](const ColumnDecl& c) {
        return QStringLiteral("%1 sesudah tanggal laporan").arg(Caption(c));
    });
    ctx.columnsWhere(form, negative, QStringLiteral("negatif"), Severity::Error,
                     [](const ColumnDecl& c) { return QStringLiteral("%1 bernilai negatif").arg(Caption(c)); });
}

// Computed columns as the entry window and the imports compute them, and
// numbers typed as digits only.
void CheckEntryRules(CheckContext& ctx, const FormDecl& form) {
    const forms::EntryRules& rules = forms::RecordHooksOf(form).entry;
    QList<QPair<QString, QString>> computed, imported, digits;
    const auto importFills = [&](const char* column) { return form.checks && Lists(form.checks->filledByImport, column); };
    // NULL counts as 0 on both sides, and differences below 0.01 are tolerated: stored 100.004
    // against a computed 100 passes, 100.02 does not. Columns filled by import are only warned
    // about, under the same rule name.
    for (const forms::ComputedColumn& c : rules.computed)
        (importFills(c.column) ? imported : computed)
            .append({QString::fromUtf8(c.column), QStringLiteral("ABS(IFNULL(%1, 0) - IFNULL(%2, 0)) >= 0.01")
                                                      .arg(Col(c.column), forms::SignedSumSql(c.terms))});
    // Columns with their own SQL expression are compared the same way; text columns are left out.
    for (const ColumnDecl& c : form.columns)
        if (c.computedAs && c.type != ColumnType::Text)
            computed.append({QString::fromUtf8(c.name), QStringLiteral("ABS(IFNULL(%1, 0) - IFNULL(%2, 0)) >= 0.01")
                                                            .arg(Col(c.name), QString::fromUtf8(c.computedAs))});
    for (const forms::DigitsOnly& d : rules.digitsOnly)
        // The file drops spaces, dots, commas, dashes and slashes of such a number.
        digits.append({QString::fromUtf8(d.column),
                       QStringLiteral("(%1 <> '' AND REGEXP_REPLACE(%1, '[ .,/-]', '') NOT REGEXP '^[0-9]{1,%2}$')")
                                                        .arg(Col(d.column))
                                                        .arg(d.maxLength > 0 ? d.maxLength : 255)});
    ctx.columnsWhere(form, computed, QStringLiteral("hitungan"), Severity::Error, [](const ColumnDecl& c) {
        return QStringLiteral("%1 tidak sama dengan hasil hitungnya").arg(Caption(c));
    });
    ctx.columnsWhere(form, imported, QStringLiteral("hitungan"), Severity::Warning, [](const ColumnDecl& c) {
        return QStringLiteral("%1 dari Import tidak sama dengan hitungan isian form").arg(Caption(c));
    });
    ctx.columnsWhere(form, digits, QStringLiteral("angka"), Severity::Error,
                     [](const ColumnDecl& c) { return QStringLiteral("%1 harus berisi angka saja").arg(Caption(c)); });
}

// Rows are grouped on the key columns only, so the same key in two offices is reported as a
// duplicate. The office shown is the smallest in the group, and at most kRowsShownPerCheck keys
// are reported.
void CheckKey(CheckContext& ctx, const FormDecl& form) {
    if (form.keyColumns.empty())
        return;
    QStringList key;
    for (const char* k : form.keyColumns)
        key << Col(k);
    const QString office = CheckContext::OfficeColumn(form);
    db::Result r = ctx.dm().con().query(QStringLiteral("SELECT CONCAT_WS('/', %1), %2, COUNT(*) FROM %3 t GROUP BY %1 "
                                                       "HAVING COUNT(*) > 1 ORDER BY 1 LIMIT %4")
                                            .arg(key.join(QStringLiteral(", ")),
                                                 office.isEmpty() ? QStringLiteral("''") : QStringLiteral("MIN(") + Col(office.toUtf8().constData()) + QLatin1Char(')'),
                                                 ctx.table(form))
                                            .arg(kRowsShownPerCheck));
    while (r.next())
        ctx.add({Severity::Error, QString::fromUtf8(form.code), r.text(1), r.text(0), {}, QStringLiteral("kunci-ganda"),
                 QStringLiteral("Kunci yang sama dipakai %1 baris").arg(r.text(2))});
}

} // namespace

// Only whether the table has any row is checked. The message depends on whether the form is yearly
// (December) or quarterly.
void CheckMonth(CheckContext& ctx, const FormDecl& form) {
    db::Result r = ctx.dm().con().query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM ") + ctx.table(form) + QLatin1Char(')'));
    if (r.next() && r.text(0) == QLatin1String("1"))
        ctx.add({Severity::Warning, QString::fromUtf8(form.code), {}, {}, {}, QStringLiteral("bulan-laporan"),
                 form.months == forms::FormMonths::December
                     ? QStringLiteral("Form tahunan terisi pada bulan selain Desember")
                     : QStringLiteral("Form triwulanan terisi pada bulan selain akhir triwulan")});
}

namespace {

// A line with an amount that no ledger account feeds and that is no total.
void CheckLines(CheckContext& ctx, const FormDecl& form) {
    // The check needs position rules with mapping columns and a `sandi_pos` column on the form.
    if (!form.positions || form.positions->mappingColumns.empty() || !form.findColumn("sandi_pos"))
        return;
    // Lines with sources of their own (counts from core banking) need no account.
    if (forms::PositionRulesFor(form).lineAmounts)
        return;
    QStringList amounts, unmapped;
    for (const ColumnDecl& c : form.columns)
        if (c.type == ColumnType::Number)
            amounts << QStringLiteral("IFNULL(%1, 0) <> 0").arg(Col(c.name));
    for (const char* m : form.positions->mappingColumns)
        unmapped << QStringLiteral("IFNULL(TRIM(p.%1), '') = ''").arg(db::QuoteIdentifier(QString::fromUtf8(m)));
    // A form with no number columns has no amounts to test.
    if (amounts.isEmpty())
        return;
    // Forms whose lines are all counted some other way map none.
    QStringList mapped;
    for (const char* m : form.positions->mappingColumns)
        mapped << QStringLiteral("IFNULL(TRIM(%1), '') <> ''").arg(db::QuoteIdentifier(QString::fromUtf8(m)));
    // These conditions use no alias, because this query reads the position table directly.
    db::Result any = ctx.dm().con().query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE %2)")
                                              .arg(ctx.dm().qualified(QString::fromUtf8(form.positions->table)),
                                                   mapped.join(QStringLiteral(" OR "))));
    if (!any.next() || any.text(0) != QLatin1String("1"))
        return;
    const QString office = CheckContext::OfficeColumn(form);
    // A line is found when any number column is non-zero and every mapping column of its position
    // is blank. Total and header positions are excluded. The finding's key is the position code,
    // not the form's key.
    db::Result r = ctx.dm().con().stream(
        QStringLiteral("SELECT t.`sandi_pos`, %1 FROM %2 t JOIN %3 p ON p.`sandi` = t.`sandi_pos` WHERE (%4) AND (%5) "
                       "AND IFNULL(p.`flg_total`, 0) <> 1 AND IFNULL(p.`flg_header`, 0) <> 1 ORDER BY 2, 1")
            .arg(office.isEmpty() ? QStringLiteral("''") : Col(office.toUtf8().constData()), ctx.table(form),
                 ctx.dm().qualified(QString::fromUtf8(form.positions->table)), amounts.join(QStringLiteral(" OR ")),
                 unmapped.join(QStringLiteral(" AND "))));
    int shown = 0;
    while (r.next() && shown++ < kRowsShownPerCheck)
        ctx.add({Severity::Warning, QString::fromUtf8(form.code), r.text(1), r.text(0), {}, QStringLiteral("pos-tanpa-pemetaan"),
                 QStringLiteral("Pos %1 bernilai tetapi tidak dipetakan ke perkiraan").arg(r.text(0))});
}

// Each declared condition has `&DB` and `&TGL` expanded before it goes to `rowsWhere`.
void CheckDeclaredRows(CheckContext& ctx, const FormDecl& form) {
    if (!form.checks)
        return;
    for (const forms::RowCheck& c : form.checks->rows)
        ctx.rowsWhere(form, QLatin1Char('(') + ctx.expand(c.condition) + QLatin1Char(')'),
                      {QString::fromUtf8(c.rule), QString::fromUtf8(c.column), QString::fromUtf8(c.message), c.severity});
}

} // namespace

// Findings are appended in the order of these calls.
void CheckColumns(CheckContext& ctx, const FormDecl& form) {
    CheckCodes(ctx, form);
    CheckTexts(ctx, form);
    CheckRequiredAndDates(ctx, form);
    CheckEntryRules(ctx, form);
    CheckKey(ctx, form);
    CheckLines(ctx, form);
    CheckDeclaredRows(ctx, form);
}

} // namespace mirel::validation
