/*
 * Computes the ledger's cash movements for the cash-flow statement in two ways that must agree.
 * GetCashMovement runs one statement per account list. ReadCashMovements reads every account of a
 * date in one grouped statement, and CashMovementOf then sums a list from that map. Both pick
 * journals through the same cashJournals subquery, so a journal with several cash lines is still
 * counted once.
 */
#include "core/common/CashMovements.h"

#include "core/base/SqlText.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

#include <QSet>

namespace mirel {

namespace {

// The journals of the date's year up to the date that have a line on cash.
QString cashJournals(const QString& core, const QDate& date) {
    // The quoted date serves as both bounds. MAKEDATE(YEAR(d), 1) is the first day of the date's
    // year, so the window runs from there to the date inclusive.
    const QString d = QuoteSql(date.toString(Qt::ISODate));
    return QStringLiteral("SELECT m.trans_id FROM ") + core + QStringLiteral(".transaksi_master m WHERE m.tgl_trans BETWEEN MAKEDATE(YEAR(") +
           d + QStringLiteral("), 1) AND ") + d + QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + core +
           QStringLiteral(".transaksi_detail c JOIN ") + core +
           QStringLiteral(".perkiraan p ON p.kode_perk=c.kode_perk WHERE c.master_id=m.trans_id "
                          "AND p.kode_induk IN ('101','10501','10502'))");
}

// Keeps first-seen order and drops repeats, so "4101;4101" is summed once rather than doubled.
QStringList distinctAccounts(const QString& accounts) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& a : SplitAccountList(accounts))
        if (!seen.contains(a)) {
            seen.insert(a);
            out << a;
        }
    return out;
}

} // namespace

Decimal GetCashMovement(DataModule& dm, const QString& accounts, const QDate& date) {
    const QStringList list = distinctAccounts(accounts);
    // An empty or all-blank list returns zero without a query, since "IN ()" would not be a valid
    // statement.
    if (list.isEmpty())
        return {};
    QStringList quoted;
    for (const QString& a : list)
        quoted << QuoteSql(a);
    const QString core = dm.session().NamaDatabaseCore;
    db::Result r = dm.con().query(TagStatement(
        dm.session().UserLogin,
        QStringLiteral("SELECT SUM(d.kredit-d.debet) AS hasil FROM ") + core +
            QStringLiteral(".transaksi_detail d WHERE d.kode_perk IN (") + quoted.join(QStringLiteral(", ")) +
            QStringLiteral(") AND d.master_id IN (") + cashJournals(core, date) + QLatin1Char(')')));
    return r.next() ? r.decimal(0) : Decimal();
}

AccountAmounts ReadCashMovements(DataModule& dm, const QDate& date) {
    const QString core = dm.session().NamaDatabaseCore;
    // Joins the journal subquery instead of using IN and groups by account, so one statement
    // covers every account of the date. An account missing from the result simply has no entry in
    // the map.
    db::Result r = dm.con().query(TagStatement(
        dm.session().UserLogin,
        QStringLiteral("SELECT d.kode_perk, SUM(d.kredit-d.debet) FROM ") + core +
            QStringLiteral(".transaksi_detail d JOIN (") + cashJournals(core, date) +
            QStringLiteral(") j ON j.trans_id=d.master_id GROUP BY d.kode_perk")));
    AccountAmounts out;
    while (r.next())
        out.insert(r.text(0), r.decimal(1));
    return out;
}

// A listed account absent from the map adds the map's default value, so it counts as no movement.
Decimal CashMovementOf(const AccountAmounts& movements, const QString& accounts) {
    Decimal sum;
    for (const QString& a : distinctAccounts(accounts))
        sum += movements.value(a);
    return sum;
}

} // namespace mirel
