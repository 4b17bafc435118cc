#include "loans/LoanImport.h"

namespace mirel::loans {

LoanImportResult ImportLoans(DataModule&, const QDate&, const LoanOffice&, Progress&) {
    LoanImportResult r;
    r.outcome = LoanImportResult::Outcome::Failed;
    r.error = QStringLiteral("Import belum tersedia.");
    return r;
}

} // namespace mirel::loans
