/*
 * Computes ledger and product balances by sending SQL through DataModule's connection and summing
 * the returned decimals. GetLedgerBalance expands a branch into its offices and a ";"-separated
 * list into single accounts. GetOfficeLedgerBalance expands an account that has sub-accounts into
 * its detail accounts and, for each one, adds the balance up to the date to the amount given by
 * ClosingAddBack for "CLS" journal rows on that date. Savings, deposit and loan balances share
 * productBalance, which sums one transaction table up to a date. UpdateTotalRow sets a table's
 * '000' office rows to the sum of the other offices' rows with the same uraian.
 */
#include "core/common/Balances.h"

#include "core/common/Offices.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"

#include <QCoreApplication>

namespace mirel {

namespace {

// Long sums keep the window responsive.
void serveEvents() {
    // Events are processed only when an application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

Decimal productBalance(DataModule& dm, const QString& sumExpr, const QString& table, const QString& account,
                       const QDate& date) {
    // sumExpr and table come only from the literal expressions of the three product functions
    // below; account and date go in as quoted literals.
    db::Result r = dm.con().query(QStringLiteral("select ") + sumExpr + QStringLiteral(" as hasil from ") +
                                  dm.qualified(table) + QStringLiteral(" where no_rekening=") + QuoteSql(account) +
                                  QStringLiteral(" and tgl_trans <= ") + SqlDate(date));
    // No row gives zero.
    return r.next() ? r.decimal(0) : Decimal();
}

} // namespace

QStringList SplitAccountList(const QString& list) {
    QStringList out;
    // Blank entries are dropped and the rest trimmed: "101; ;102;" gives "101" and "102".
    for (const QString& a : list.split(QLatin1Char(';')))
        if (!IsBlank(a))
            out << a.trimmed();
    return out;
}

bool AccountHasSubAccounts(DataModule& dm, const QString& account) {
    db::Result sub = dm.con().query(QStringLiteral("select ") + dm.session().NamaDatabase +
                                    QStringLiteral(".AccPerkiraanIsHaveSub(") + QuoteSql(account) +
                                    QStringLiteral(") as hasil"));
    // Any result other than the text "0" counts as having sub-accounts; no row counts as none.
    return sub.next() && sub.text(0) != QLatin1String("0");
}

QStringList DetailAccountsOf(DataModule& dm, const QString& account) {
    QStringList details;
    // A prefix match: codes starting with account, the account itself included, that are flagged
    // G_OR_D = "D".
    db::Result d = dm.con().query(QStringLiteral("select kode_perk from ") + dm.session().NamaDatabase +
                                  QStringLiteral(".perkiraan where kode_perk like ") +
                                  QuoteSql(account + QLatin1Char('%')) + QStringLiteral(" and G_OR_D=\"D\" "));
    while (d.next())
        details << d.text(0);
    return details;
}

QStringList OfficesOfBranch(DataModule& dm, const QString& branch) {
    OfficeQuery query;
    // A branch of "*" keeps the default query; any other branch filters by OfBranch with that
    // code.
    if (branch.trimmed() != QLatin1String("*"))
        query = {.filter = OfficeFilter::OfBranch, .code = branch};
    QStringList offices;
    for (const Office& o : Offices(dm, query))
        offices << o.kodeKantor;
    return offices;
}

Decimal GetAccountBalance(DataModule& dm, const QString& account, const QString& office, const QDate& date) {
    const QString db = dm.session().NamaDatabase;
    QString sql = QStringLiteral("select sum(debet) as debet, sum(kredit) as kredit, d_or_k, transaksi_detail.kode_perk "
                                 "from ") +
                  db + QStringLiteral(".transaksi_detail, ") + db +
                  QStringLiteral(".perkiraan where transaksi_detail.kode_perk=perkiraan.kode_perk ");
    // An empty office leaves out the kode_kantor condition; otherwise only masters of that exact
    // office are summed.
    if (office.isEmpty())
        sql += QStringLiteral("and transaksi_detail.kode_perk=") + QuoteSql(account) +
               QStringLiteral(" and master_id in (select trans_id from ") + db +
               QStringLiteral(".transaksi_master where tgl_trans<=") + SqlDate(date) +
               QStringLiteral(") group by kode_perk ");
    else
        sql += QStringLiteral("   and transaksi_detail.kode_perk=") + QuoteSql(account) +
               QStringLiteral(" and master_id in (select trans_id      from ") + db +
               QStringLiteral(".transaksi_master where kode_kantor=") + QuoteSql(office) +
               QStringLiteral("     and tgl_trans<=") + SqlDate(date) + QStringLiteral(") group by kode_perk ");
    db::Result r = dm.con().query(sql);
    // With one account filtered and grouped by code, at most one row comes back; none gives zero.
    if (!r.next())
        return {};
    const Decimal debet = r.decimal(0), kredit = r.decimal(1);
    // The row's d_or_k picks the sign: "D" gives debet minus kredit, anything else kredit minus
    // debet. Debet 500 and kredit 200 give 300 for "D" and -300 otherwise.
    return r.text(2) == QLatin1String("D") ? debet - kredit : kredit - debet;
}

Decimal GetClosingJournalAmount(DataModule& dm, const QString& account, const QString& office, const QDate& date) {
    const QString db = dm.session().NamaDatabase;
    QString sql = QStringLiteral("select sum(debet) as debet, sum(kredit) as kredit, d_or_k from ") + db +
                  QStringLiteral(".transaksi_master, ") + db + QStringLiteral(".transaksi_detail, ") + db +
                  QStringLiteral(".perkiraan where transaksi_master.trans_id=transaksi_detail.master_id and "
                                 "transaksi_detail.kode_perk=perkiraan.kode_perk and kode_jurnal=\"CLS\" and "
                                 "tgl_trans=") +
                  SqlDate(date) + QStringLiteral(" and perkiraan.kode_perk=") + QuoteSql(account) +
                  QLatin1Char(' ');
    if (!office.isEmpty())
        sql += QStringLiteral("and ") + QuoteSql(office) + QStringLiteral(" like concat(concat(\"%\",kode_kantor),\"%\") ");
    sql += QStringLiteral("group by perkiraan.kode_perk ");
    db::Result r = dm.con().query(sql);
    if (!r.next())
        return {};
    return ClosingAddBack(r.text(2), r.decimal(0), r.decimal(1));
}

Decimal ClosingAddBack(const QString& normalSide, const Decimal& debet, const Decimal& kredit) {
    // The journal's effect, read on the account's normal side, taken back out.
    return normalSide == QLatin1String("D") ? kredit - debet : debet - kredit;
}

Decimal GetOfficeLedgerBalance(DataModule& dm, const QString& accounts, const QString& office, const QDate& date) {
    // "*" becomes an empty office, so the queries drop their office condition.
    const QString o = office.trimmed() == QLatin1String("*") ? QString() : office;
    Decimal total;
    for (const QString& account : SplitAccountList(accounts)) {
        if (!AccountHasSubAccounts(dm, account)) {
            // The account balance plus the closing add-back; events are served after each detail
            // account and after each listed account.
            total += GetAccountBalance(dm, account, o, date) + GetClosingJournalAmount(dm, account, o, date);
        } else {
            for (const QString& detail : DetailAccountsOf(dm, account)) {
                total += GetAccountBalance(dm, detail, o, date) + GetClosingJournalAmount(dm, detail, o, date);
                serveEvents();
            }
        }
        serveEvents();
    }
    return total;
}

Decimal GetLedgerBalance(DataModule& dm, const QString& branch, const QString& accounts, const QDate& date) {
    if (IsBlank(accounts))
        return {};
    const QStringList offices = OfficesOfBranch(dm, branch);
    Decimal total;
    for (const QString& account : SplitAccountList(accounts)) {
        // When the branch yields no offices, the branch text itself is passed as the office, and
        // "*" then means no office condition.
        if (offices.isEmpty())
            total += GetOfficeLedgerBalance(dm, account, branch, date);
        for (const QString& office : offices)
            total += GetOfficeLedgerBalance(dm, account, office, date);
    }
    return total;
}

Decimal GetSavingsBalance(DataModule& dm, const QString& account, const QDate& date) {
    // Adds pokok for rows whose my_kode_trans has hundreds digit 1 and subtracts it for digit 2:
    // rows 101 with 500 and 201 with 200 give 300.
    return productBalance(dm,
                          QStringLiteral("sum(if(floor(my_kode_trans/100)=1,pokok,0)) - "
                                         "sum(if(floor(my_kode_trans/100)=2,pokok,0))"),
                          QStringLiteral("tabtrans"), account, date);
}

Decimal GetDepositBalance(DataModule& dm, const QString& account, const QDate& date) {
    return productBalance(dm,
                          QStringLiteral("sum(if(floor(my_kode_trans/100)=1,IFNULL(pokok_trans,0),0)) - "
                                         "sum(if(floor(my_kode_trans/100)=2,IFNULL(pokok_trans,0),0))"),
                          QStringLiteral("deptrans"), account, date);
}

Decimal GetLoanBalance(DataModule& dm, const QString& account, const QDate& date) {
    // Within my_kode_trans 7xx, only kode_trans "385" adds and "710" and "711" subtract; other
    // codes do not count.
    return productBalance(dm,
                          QStringLiteral("sum(if(floor(my_kode_trans/100)=7 and kode_trans=\"385\",pokok,0)) - "
                                         "sum(if(floor(my_kode_trans/100)=7 and kode_trans=\"710\",pokok,0)) - "
                                         "sum(if(floor(my_kode_trans/100)=7 and kode_trans=\"711\",pokok,0))"),
                          QStringLiteral("kretrans"), account, date);
}

// Items are quoted and the table is joined as given. For table "neraca" and item "Kas", the
// statement ends WHERE c.`sandi_kantor` = '000' AND c.`uraian` IN ('Kas'); IFNULL makes the total
// 0 when there are no other office rows.
QString TotalRowsStatement(const QString& table, const QStringList& items) {
    QStringList quoted;
    for (const QString& item : items)
        quoted << QuoteSql(item);
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" c SET c.`jumlah` = (SELECT IFNULL(SUM(b.`jumlah`), 0) FROM ") +
           table + QStringLiteral(" b WHERE b.`sandi_kantor` <> '000' AND b.`uraian` = c.`uraian`) "
                                  "WHERE c.`sandi_kantor` = '000' AND c.`uraian` IN (") +
           quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

bool UpdateTotalRow(DataModule& dm, const QString& table, const QString& item) {
    // The table name is joined into the statement: only plain [db.]table names.
    const QStringList parts = table.split(QLatin1Char('.'));
    // More than one dot is refused, and each part must pass db::IsPlainName before the name goes
    // into the statement.
    for (const QString& p : parts)
        if (parts.size() > 2 || !db::IsPlainName(p))
            return false;
    // Only db::DbError becomes false; any other exception passes through.
    try {
        dm.con().exec(TotalRowsStatement(table, {item}));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace mirel
