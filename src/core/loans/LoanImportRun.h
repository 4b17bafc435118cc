#pragma once
// What both loan pulls do around their work: the question, the report date
// of the session, one transaction, the messages, and the rollback with its
// reason when anything fails.
#include "core/loans/LoanImportStatements.h"

#include <functional>

namespace mirel::loans {

// Thrown by a pull's body to end the run and roll it back; the statement
// goes to the error log with the server's message.
struct LoanImportFailure {
    QString statement;
    QString message;
};

// The body fills the result and gives false when the nominative in scope is
// empty (nothing is changed then).
using LoanImportBody = std::function<bool(const LoanImportStatements&, LoanImportResult&)>;

LoanImportResult RunLoanImport(DataModule& dm, const QDate& reportDate, const Office& office,
                               const LoanImportBody& body);

} // namespace mirel::loans
