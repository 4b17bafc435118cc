#pragma once
// Form 0600's pull from core banking: the nominative of the report date into
// mirel_f0600, each loan's standing report attributes kept in the core's
// mirel_f0600_kredit (created on a loan's first import, never changed after),
// hand corrections of the codes surviving every later import.
#include "core/common/Offices.h"

#include <QDate>
#include <QString>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::loans {

struct LoanImportResult {
    enum class Outcome {
        Declined, // No to the question
        NoData,   // "Maaf tidak ada data...!": nothing changed
        Imported,
        Failed,   // rolled back; `error` says why
    };
    Outcome outcome = Outcome::Declined;
    qint64 accounts = 0;       // rows of the nominative in scope
    qint64 written = 0;        // report rows inserted or refreshed
    qint64 removed = 0;        // report rows deleted
    qint64 mastersCreated = 0; // first imports
    QString error;
};

// Asks "Proses Import Data dari Database Core ?", runs the whole pull in one
// transaction and tells "Proses Import Selesai..." (or why it failed, with
// everything left as it was). Set-based: a few statements per run.
LoanImportResult ImportLoans(DataModule& dm, const QDate& reportDate, const Office& office, Progress& progress);

// The same pull one account at a time, statement by statement as the
// procedure is written down: the reference the set-based pull is proven
// against (tests) and measured against (benchmark). Never used by windows.
LoanImportResult ImportLoansPerAccount(DataModule& dm, const QDate& reportDate, const Office& office,
                                       Progress& progress);

} // namespace mirel::loans
