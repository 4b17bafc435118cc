/*
 * Runs one loan import around a caller-supplied body: it asks the user to confirm, builds the
 * shared statements, sets the session report date, runs the body inside one transaction and
 * reports the result. Bad database names and thrown failures both become a Failed result with a
 * warning. The transaction is committed only when the body returns true and nothing throws.
 */
#include "core/loans/LoanImportRun.h"

#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/data/DbErrorText.h"

#include <stdexcept>

namespace mirel::loans {

namespace {

using Outcome = LoanImportResult::Outcome;

// Marks the result Failed with the reason, warns that the Form 0600 data is unchanged, and returns
// the updated copy.
LoanImportResult failed(DataModule& dm, LoanImportResult result, const QString& why) {
    result.outcome = Outcome::Failed;
    result.error = why;
    ShowMessageKind(dm.prompter(), 2,
                    QStringLiteral("Import dibatalkan, data Form 0600 tidak berubah.\n") + why);
    return result;
}

} // namespace

LoanImportResult RunLoanImport(DataModule& dm, const QDate& reportDate, const Office& office,
                               const LoanImportBody& body) {
    LoanImportResult result;
    // Declining returns the result as default-constructed, and no statement has run.
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Proses Import Data dari Database Core ?")))
        return result;
    std::optional<LoanImportStatements> st;
    try {
        // Emplaced inside the try, so a database name the constructor rejects becomes a Failed
        // result before anything reaches the database.
        st.emplace(dm, reportDate, office);
    } catch (const std::invalid_argument& e) {
        return failed(dm, result, QString::fromStdString(e.what()));
    }
    db::Connection& con = dm.con();
    try {
        // @pv_per_tgl is a session variable, so it is set on the connection before the transaction
        // is opened.
        con.exec(st->setReportDate());
        db::Transaction tx(con);
        // A false body result returns NoData without reaching commit.
        if (!body(*st, result)) {
            ShowMessageKind(dm.prompter(), 2, QStringLiteral("Maaf tidak ada data...!"));
            result.outcome = Outcome::NoData;
            return result;
        }
        tx.commit();
    } catch (const LoanImportFailure& f) {
        // Rolled back by now, so the log row stays.
        LogSqlFailure(dm, f.statement, db::DbError(0, f.message));
        return failed(dm, result, f.message);
    } catch (const db::DbError& e) {
        return failed(dm, result, db::DescribeDbError(e));
    }
    result.outcome = Outcome::Imported;
    ShowMessageKind(dm.prompter(), 1, QStringLiteral("Proses Import Selesai..."));
    return result;
}

} // namespace mirel::loans
