/*
 * Caches ledger balances and cash movements so bulk statements read many accounts and offices
 * through a few grouped queries. In Mode::PerAccount every call goes straight to the per-account
 * reference functions instead. Otherwise officeAmounts keeps, per date, each office's normal-side
 * balances plus the closing-journal add-back. Offices of the office table are filled together by
 * readAllOffices; any other office text is filled alone by readOne. detailAccounts and officesOf
 * memoise chart and branch lookups. No cache expires on its own; clear() empties all of them at
 * once.
 */
#include "core/common/LedgerBalances.h"

#include "core/common/Balances.h"
#include "core/common/CashMovements.h"
#include "core/common/Offices.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"

namespace mirel {

namespace {

// Sums per account (and per office where `office` names a column) of the
// journal lines the condition selects, as GetAccountBalance and
// GetClosingJournalAmount read them: lines of accounts of the chart only.
// The lines are summed per journal office and account first, so the chart
// and the office table are joined to a few hundred sums, not to every line.
// `wholeJournal`: most lines qualify, so the lines are read in one pass and
// each finds its journal by key.
QString sumsStatement(const QString& db, const QString& officeColumn, const QString& officeJoin, const QString& where,
                      bool wholeJournal) {
    // When given, the office column leads both the select list and the GROUP BY. Rows then read
    // office, account, side, debit sum, credit sum; without it they start at the account.
    const QString office = officeColumn.isEmpty() ? QString() : officeColumn + QStringLiteral(", ");
    // STRAIGHT_JOIN makes MySQL read the detail lines first and look up each line's journal by
    // key. Otherwise journals are filtered first and their lines joined.
    const QString lines = wholeJournal ? db + QStringLiteral(".transaksi_detail d STRAIGHT_JOIN ") + db +
                                             QStringLiteral(".transaksi_master m ON m.trans_id=d.master_id")
                                       : db + QStringLiteral(".transaksi_master m JOIN ") + db +
                                             QStringLiteral(".transaksi_detail d ON d.master_id=m.trans_id");
    return QStringLiteral("SELECT ") + office + QStringLiteral("p.kode_perk, p.d_or_k, SUM(s.debet), SUM(s.kredit) FROM ") +
           QStringLiteral("(SELECT m.kode_kantor, d.kode_perk, SUM(d.debet) AS debet, SUM(d.kredit) AS kredit FROM ") +
           lines + QStringLiteral(" WHERE ") + where + QStringLiteral(" GROUP BY m.kode_kantor, d.kode_perk) s JOIN ") + db +
           QStringLiteral(".perkiraan p ON p.kode_perk=s.kode_perk ") + officeJoin + QStringLiteral(" GROUP BY ") + office +
           QStringLiteral("p.kode_perk, p.d_or_k");
}

Decimal normalBalance(const QString& side, const Decimal& debet, const Decimal& kredit) {
    // Any side other than "D" is treated as credit-normal. For example, debit 100 and credit 30
    // give 70 for a "D" account and -70 otherwise.
    return side == QLatin1String("D") ? debet - kredit : kredit - debet;
}

// Selects the date's closing journal. Each use appends the date with SqlDate.
const QString kClosing = QStringLiteral("m.kode_jurnal='CLS' AND m.tgl_trans=");

} // namespace

void LedgerBalances::clear() {
    officeTable_.reset();
    officesOfBranch_.clear();
    details_.clear();
    byOffice_.clear();
    others_.clear();
    cash_.clear();
}

Decimal LedgerBalances::cashMovement(const QString& accounts, const QDate& date) {
    if (mode_ == Mode::PerAccount)
        return GetCashMovement(dm_, accounts, date);
    auto it = cash_.find(date);
    if (it == cash_.end())
        it = cash_.insert(date, ReadCashMovements(dm_, date));
    return CashMovementOf(*it, accounts);
}

Decimal LedgerBalances::ledgerBalance(const QString& branch, const QString& accounts, const QDate& date) {
    if (mode_ == Mode::PerAccount)
        return GetLedgerBalance(dm_, branch, accounts, date);
    // A blank list returns zero before any branch lookup.
    if (IsBlank(accounts))
        return {};
    const QStringList offices = officesOf(branch);
    Decimal total;
    for (const QString& account : SplitAccountList(accounts)) {
        // A branch that resolves to no offices is summed under its own text as the office. That
        // text then goes through officeAmounts like any other office text.
        if (offices.isEmpty())
            total += officeLedgerBalance(account, branch, date);
        for (const QString& office : offices)
            total += officeLedgerBalance(account, office, date);
    }
    return total;
}

Decimal LedgerBalances::officeLedgerBalance(const QString& accounts, const QString& office, const QDate& date) {
    if (mode_ == Mode::PerAccount)
        return GetOfficeLedgerBalance(dm_, accounts, office, date);
    // "*", even with surrounding spaces, becomes the empty office, which readOne treats as every
    // office.
    const Amounts& amounts = officeAmounts(office.trimmed() == QLatin1String("*") ? QString() : office, date);
    Decimal total;
    for (const QString& account : SplitAccountList(accounts))
        for (const QString& code : detailAccounts(account))
            total += amounts.value(code);
    return total;
}

const QStringList& LedgerBalances::detailAccounts(const QString& account) {
    auto found = details_.constFind(account);
    if (found != details_.constEnd())
        return *found;
    QStringList codes;
    // Accounts with sub-accounts expand to their detail accounts, so a parent code sums its
    // children's balances.
    if (AccountHasSubAccounts(dm_, account)) {
        codes = DetailAccountsOf(dm_, account);
    } else {
        // The chart's own spelling of the code, which the grouped sums carry.
        db::Result r = dm_.con().query(QStringLiteral("SELECT kode_perk FROM ") + dm_.session().NamaDatabase +
                                       QStringLiteral(".perkiraan WHERE kode_perk=") + QuoteSql(account));
        while (r.next())
            codes << r.text(0);
    }
    // The result is cached even when empty, so an unknown account is queried only once.
    return *details_.insert(account, codes);
}

const QStringList& LedgerBalances::officesOf(const QString& branch) {
    auto found = officesOfBranch_.constFind(branch);
    if (found != officesOfBranch_.constEnd())
        return *found;
    return *officesOfBranch_.insert(branch, OfficesOfBranch(dm_, branch));
}

void LedgerBalances::readOfficeTable() {
    // The list is set before it is filled, so an empty office table still counts as read and is
    // not queried again.
    officeTable_ = QStringList();
    for (const Office& o : Offices(dm_, {.filter = OfficeFilter::All}))
        *officeTable_ << o.kodeKantor;
}

const LedgerBalances::Amounts& LedgerBalances::officeAmounts(const QString& office, const QDate& date) {
    static const Amounts kNone;
    if (!officeTable_)
        readOfficeTable();
    // Offices of the office table share one all-offices read per date. An office with no journal
    // lines gets the shared empty map.
    if (!office.isEmpty() && officeTable_->contains(office)) {
        if (!byOffice_.contains(date))
            readAllOffices(date);
        const auto& offices = byOffice_[date];
        auto found = offices.constFind(office);
        return found == offices.constEnd() ? kNone : *found;
    }
    // Any other text, including "" for every office, gets its own two queries, cached per date and
    // text.
    auto& others = others_[date];
    auto found = others.constFind(office);
    if (found != others.constEnd())
        return *found;
    return *others.insert(office, readOne(office, date));
}

// Every office of the office table at once: the journal up to the date per
// office, and the date's closing journal per office that matches it the way
// GetClosingJournalAmount does (the office code contains the journal's).
void LedgerBalances::readAllOffices(const QDate& date) {
    const QString db = dm_.session().NamaDatabase;
    QHash<QString, Amounts>& offices = byOffice_[date];
    const QString office = QStringLiteral("a.kode_kantor");
    {
        // First pass: every journal line up to the date, attributed to the office-table row with
        // the same code and summed per office and account.
        db::Result r = dm_.con().query(
            sumsStatement(db, office, QStringLiteral("JOIN ") + db + QStringLiteral(".app_kode_kantor a ON a.kode_kantor=s.kode_kantor"),
                          QStringLiteral("m.tgl_trans<=") + SqlDate(date), true));
        while (r.next())
            offices[r.text(0)][r.text(1)] += normalBalance(r.text(2), r.decimal(3), r.decimal(4));
    }
    // Second pass: the date's closing journal is added to every office whose code contains the
    // journal's office code. For example, journal office "01" reaches offices "01" and "101".
    db::Result r = dm_.con().query(sumsStatement(
        db, office,
        QStringLiteral("JOIN ") + db +
            QStringLiteral(".app_kode_kantor a ON a.kode_kantor LIKE CONCAT(CONCAT('%',s.kode_kantor),'%')"),
        kClosing + SqlDate(date), false));
    // Closing sums go through ClosingAddBack for their normal side and add onto the first pass's
    // balances.
    while (r.next())
        offices[r.text(0)][r.text(1)] += ClosingAddBack(r.text(2), r.decimal(3), r.decimal(4));
}

// One office text that is not in the office table ("" = every office).
LedgerBalances::Amounts LedgerBalances::readOne(const QString& office, const QDate& date) {
    const QString db = dm_.session().NamaDatabase;
    Amounts amounts;
    // An empty office adds no office condition, so journals of every office count.
    const QString ownOffice = office.isEmpty() ? QString() : QStringLiteral(" AND m.kode_kantor=") + QuoteSql(office);
    {
        db::Result r =
            dm_.con().query(sumsStatement(db, {}, {}, QStringLiteral("m.tgl_trans<=") + SqlDate(date) + ownOffice, true));
        while (r.next())
            amounts[r.text(0)] += normalBalance(r.text(1), r.decimal(2), r.decimal(3));
    }
    // Uses the same containment rule as readAllOffices, turned into a condition on the journal's
    // office for this one office text.
    const QString closingOffice =
        office.isEmpty() ? QString()
                         : QStringLiteral(" AND ") + QuoteSql(office) + QStringLiteral(" LIKE CONCAT(CONCAT('%',m.kode_kantor),'%')");
    db::Result r = dm_.con().query(sumsStatement(db, {}, {}, kClosing + SqlDate(date) + closingOffice, false));
    while (r.next())
        amounts[r.text(0)] += ClosingAddBack(r.text(1), r.decimal(2), r.decimal(3));
    return amounts;
}

} // namespace mirel
