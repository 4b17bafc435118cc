/*
 * Compares a form's figures four ways and adds an Error or Warning finding for each mismatch. It
 * checks pairs of list totals per office, list figures against the ledger where the form has a
 * reconciliation, the emphasised totals of a position form per branch, and declared pairs of SQL
 * statements summed per office. CheckFigures runs the four in that order against one CheckContext,
 * which supplies the connection, the report date, the table name and the findings list. Amounts
 * are compared as their text with two decimals.
 */
#include "core/validation/FigureChecks.h"

#include "core/base/Decimal.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/Corrections.h"
#include "core/forms/FormChecks.h"
#include "core/forms/PositionList.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/RecordList.h"

#include <QMap>
#include <algorithm>

namespace mirel::validation {

using forms::FormDecl;

namespace {

QString Amount(const Decimal& d) { return d.toString(2); }

// Two amounts count as equal when they print the same to two decimals, so 10.004 and 10.001 both
// read 10.00 and raise nothing.
bool Differ(const Decimal& a, const Decimal& b) { return a.toString(2) != b.toString(2); }

// The offices of the form's office box, with consolidated ones dropped. The list is empty when the
// form has no office box or the box has no offices function.
QList<Office> ListOffices(CheckContext& ctx, const forms::RecordHooks& hooks) {
    QList<Office> out;
    if (hooks.officeBox && hooks.officeBox->offices)
        for (const Office& o : hooks.officeBox->offices(ctx.dm()))
            if (!o.consolidated())
                out << o;
    return out;
}

// The totals a list draws bold while they differ, office by office.
void CheckListTotals(CheckContext& ctx, const FormDecl& form) {
    const forms::RecordHooks& hooks = forms::RecordHooksOf(form);
    QList<QPair<int, int>> pairs;
    for (std::size_t i = 0; i < hooks.totals.size(); ++i)
        if (hooks.totals[i].boldUnlessEqualTo >= 0 && hooks.totals[i].differenceOf < 0)
            pairs.append({int(i), hooks.totals[i].boldUnlessEqualTo});
    if (hooks.totalsMatch)
        pairs.append({hooks.totalsMatch->first, hooks.totalsMatch->second});
    if (pairs.isEmpty())
        return;
    forms::RecordList list(ctx.dm(), form, ctx.reportDate());
    QList<Office> offices = ListOffices(ctx, hooks);
    // Without separate offices the totals are checked once, for the consolidated office, and those
    // findings carry an empty office code.
    if (offices.isEmpty())
        offices << ConsolidatedOffice();
    for (const Office& office : offices) {
        // The list is switched to an office only when the form has an office box.
        if (hooks.officeBox)
            list.chooseOffice(office);
        for (const auto& [a, b] : pairs) {
            const Decimal left = list.totalAmount(a), right = list.totalAmount(b);
            if (Differ(left, right))
                ctx.add({Severity::Error, QString::fromUtf8(form.code), office.consolidated() ? QString() : office.sandiCabang,
                         {}, {}, QStringLiteral("total"),
                         QStringLiteral("%1 (%2) tidak sama dengan %3 (%4)")
                             .arg(QString::fromUtf8(hooks.totals[std::size_t(a)].caption), Amount(left),
                                  QString::fromUtf8(hooks.totals[std::size_t(b)].caption), Amount(right))});
        }
    }
}

// The list's figures beside the ledger, office by office (where a correction runs).
void CheckReconciliation(CheckContext& ctx, const FormDecl& form) {
    if (!forms::ReconciliationOf(form))
        return;
    // Only non-consolidated offices are reconciled, so a form without an office box yields no
    // findings here.
    for (const Office& office : ListOffices(ctx, forms::RecordHooksOf(form))) {
        const forms::Reconciliation r = forms::Reconcile(ctx.dm(), form, office);
        // The list rounds each row to the rupiah: up to half a rupiah a row apart is that rounding.
        const Decimal rounding = Decimal::fromMillionths(std::max<qint64>(1, r.rows) * 500000);
        for (const forms::ReconFigure& f : r.figures)
            if (f.differs())
                ctx.add({(f.nominative - f.ledger).abs() <= rounding ? Severity::Warning : Severity::Error, QString::fromUtf8(form.code), office.sandiCabang, {}, {}, QStringLiteral("rekonsiliasi"),
                         QStringLiteral("%1: Nominatif %2, Neraca %3, selisih %4")
                             .arg(f.caption, Amount(f.nominative), Amount(f.ledger), Amount(f.nominative - f.ledger))});
    }
}

// A position form's totals and check per branch held, drawn bold where they differ.
void CheckPositionTotals(CheckContext& ctx, const FormDecl& form) {
    if (form.shape != forms::FormShape::PositionList)
        return;
    const forms::PositionRules& rules = forms::PositionRulesFor(form);
    // There is nothing to check when the rules declare neither totals nor a check with figures.
    if (!rules.totals && !(rules.check && rules.check->figures))
        return;
    QStringList branches;
    // Branches are the distinct sandi_kantor values stored in the form's table, sorted. A form
    // without that column is checked once, with an empty branch.
    if (form.findColumn("sandi_kantor")) {
        db::Result r = ctx.dm().con().query(QStringLiteral("SELECT DISTINCT `sandi_kantor` FROM ") + ctx.table(form) +
                                            QStringLiteral(" ORDER BY 1"));
        while (r.next())
            branches << r.text(0);
    } else {
        branches << QString();
    }
    forms::PositionList list(ctx.dm(), form, ctx.reportDate());
    for (const QString& branch : branches) {
        QList<forms::PositionTotal> figures = list.totalsOf(branch);
        // The check looks at one branch's own rows, as its window does.
        if (!branch.isEmpty() && branch != QLatin1String("000"))
            figures += list.checkOf(branch).figures;
        for (const forms::PositionTotal& t : figures)
            if (t.emphasised)
                ctx.add({Severity::Error, QString::fromUtf8(form.code), branch, {}, {}, QStringLiteral("selisih"),
                         QStringLiteral("%1: %2").arg(t.caption, Amount(t.value))});
    }
}

// Runs the expanded statement and sums column 1 per value of column 0, so a repeated key adds to
// its sum instead of replacing it.
QMap<QString, Decimal> ByOffice(CheckContext& ctx, const char* sql) {
    QMap<QString, Decimal> out;
    db::Result r = ctx.dm().con().query(ctx.expand(sql));
    while (r.next())
        out[r.text(0)] += r.decimal(1);
    return out;
}

void CheckDeclaredFigures(CheckContext& ctx, const FormDecl& form) {
    if (!form.checks)
        return;
    for (const forms::FigureCheck& c : form.checks->figures) {
        const QMap<QString, Decimal> left = ByOffice(ctx, c.left), right = ByOffice(ctx, c.right);
        // Offices from both sides are compared. An office missing from one side is compared
        // against the default-constructed Decimal that value() returns.
        QStringList offices = left.keys() + right.keys();
        offices.removeDuplicates();
        offices.sort();
        for (const QString& office : offices)
            if (Differ(left.value(office), right.value(office)))
                ctx.add({c.severity, QString::fromUtf8(form.code), office, {}, {}, QString::fromUtf8(c.rule),
                         QStringLiteral("%1: %2 <> %3")
                             .arg(QString::fromUtf8(c.message), Amount(left.value(office)), Amount(right.value(office)))});
    }
}

} // namespace

void CheckFigures(CheckContext& ctx, const FormDecl& form) {
    CheckListTotals(ctx, form);
    CheckReconciliation(ctx, form);
    CheckPositionTotals(ctx, form);
    CheckDeclaredFigures(ctx, form);
}

} // namespace mirel::validation
