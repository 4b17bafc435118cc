#pragma once
// The statement texts both loan pulls share: the nominative of the report
// date in scope, the eligibility of an account, the master row of a loan's
// first import, the reset before and the normalisation after, and the
// report row's column list with the columns an import may refresh.
#include "core/loans/LoanImport.h"

#include <QStringList>
#include <span>

namespace mirel::loans {

// mirel_f0600 in record order; also the fields of the report file.
extern const std::span<const char* const> kReportColumns;
// Refreshed on an existing report row by every import; the rest of the row
// (office, customer, codes a user corrects) keeps what it holds.
extern const std::span<const char* const> kRefreshedColumns;
// Refreshed besides those when the loan already has its master row.
extern const std::span<const char* const> kRefreshedWithMaster;

// An empty date of the source as the report row holds it.
inline constexpr const char* kZeroDate = "1899-12-30";

class LoanImportStatements {
public:
    // Throws std::invalid_argument when the core database name is not a plain identifier.
    LoanImportStatements(DataModule& dm, const QDate& reportDate, const Office& office);

    const QDate& reportDate() const { return date_; }
    const Office& office() const { return office_; }
    // 1 up to 1 November 2019, when the regulator's quality scale was one step higher.
    int qualityShift() const { return qualityShift_; }

    QString core(const char* table) const;    // `core`.`table`
    const QString& coreDatabase() const { return core_; } // `core`
    QString working(const char* table) const; // `working`.`table`
    QString date() const;                     // 'yyyy-mm-dd'

    // Sets @pv_per_tgl, which the core's nominative view filters by.
    QString setReportDate() const;
    // FROM ... WHERE of the nominative in scope (kr, adj, kr2, kk); `extraFrom`
    // is joined after them.
    QString nominativeFrom(const QString& extraFrom = {}) const;
    // The amounts of the report rows in scope to 0.
    QString reset() const;
    // INSERT INTO the master SELECT the 57 master values of the accounts
    // meeting `accounts` (a condition on kr, the nominative, and whatever
    // `extraFrom` joins to it) with a balance. `firstContract` is the
    // customer's first contract date, by default the core's function.
    QString insertMasters(const QString& extraFrom, const QString& accounts,
                          const QString& firstContract = {}) const;
    // The core's first contract date of a customer.
    QString firstContractOf(const QString& customer) const;
    // "20"/"21"/"22" for a restructured loan by the times restructured, else "10".
    static QString restructuringStatus(const QString& loanStatus, const QString& times);
    // SELECT of the eligibility query: kredit kr, kre, kr2, kk, ns; `extraFrom`
    // is joined after them and `accounts` ANDed to the conditions.
    QString detailSelect(const QString& fields, const QString& extraFrom, const QString& accounts) const;
    // Negative unamortised amounts and PYAD to 0, empty place of use to
    // "0102", effective limit and net balance recomputed; in scope.
    QStringList normalise() const;
    // `sandi_kantor` = the office's branch code, or "1=1" for the whole table.
    QString reportScope() const;
    // "INSERT INTO mirel_f0600 (58 columns) "
    QString upsertHead() const;
    // " ON DUPLICATE KEY UPDATE c = VALUES(c), ..."
    static QString upsertTail(bool withMaster);

private:
    DataModule& dm_;
    QDate date_;
    Office office_;
    int qualityShift_;
    QString core_;
    QString working_;
};

} // namespace mirel::loans
