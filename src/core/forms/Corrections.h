#pragma once
// A list reconciled with the ledger: per figure, the sum over the list's rows
// in scope beside the same amount read from a statement form, and the
// corrections that spread a difference over the rows of one office until the
// two agree. Declared per form (the loan list, the placements list); the
// corrections change only the form's table, each in one transaction.
#include "core/base/Decimal.h"
#include "core/common/Offices.h"

#include <QList>
#include <QString>
#include <span>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms {

struct FormDecl;

// A figure: the list's sum beside the statement line it must equal.
struct ReconFigureDecl {
    const char* caption = "";      // "#Provisi dan Adm"
    const char* field = "";        // the nominative figure's field, "jml_provisi"
    const char* ledgerField = "";  // the ledger figure's field, "jml_provisi_neraca"
    const char* nominative = "";   // SQL sum over the rows in scope, fixed text
    const char* ledgerTable = "";  // the statement form's table; "": a figure of the list alone
    const char* ledgerLine = "";   // its sandi_pos
    int ledgerSign = 1;            // -1 turns a credit-side contra line positive
};

enum class CorrectionKind {
    Spread,  // whole steps or a share of each row, pass after pass
    Stepped, // one pass of ±1 or ±1000 per row
};

struct CorrectionDecl {
    const char* button = "";    // component name, "bt_adj_prov"
    const char* name = "";      // for the command line, "provisi"
    int figure = 0;             // index of its figure
    const char* column = "";
    const char* question = "";  // "Jalankan Proses Adjustment Provisi (" + D + ") ?"
    int netSign = 0;            // the net balance moves by netSign × r; 0: not at all
    CorrectionKind kind = CorrectionKind::Spread;
    const char* condition = ""; // rows a pass may touch besides the amount and the office
    bool capAt85 = false;       // a percentage above 100 becomes 85
    const char* spreadQuestion = nullptr; // the spread's own question, when it differs
};

struct ReconciliationDecl {
    const char* key = "";          // the row key, "no_rekening"
    const char* officeColumn = ""; // "sandi_kantor"
    const char* scope = "";        // rows in scope besides the office, "baki_debet > 0"
    const char* netColumn = "";    // "baki_debet_neto"
    std::span<const ReconFigureDecl> figures{};
    std::span<const CorrectionDecl> corrections{};
};

struct ReconFigure {
    QString caption, field, ledgerField;
    Decimal nominative, ledger;
    bool hasLedger = true;
    bool differs() const { return hasLedger && nominative != ledger; }
};

struct Reconciliation {
    qint64 rows = 0; // rows in scope
    QList<ReconFigure> figures;
};

// The form's declaration; null when the form has none.
const ReconciliationDecl* ReconciliationOf(const FormDecl& form);

// The figures of an office; the consolidated entry sums the rows of every
// office and the statement lines of every office but "000".
Reconciliation Reconcile(DataModule& dm, const FormDecl& form, const Office& office);

struct CorrectionRun {
    enum class Outcome {
        Nothing,   // consolidated entry, no difference, or no row could take it
        Declined,  // the question answered No
        Corrected, // rows changed; `remaining` may still differ
        Failed,    // rolled back; `error` says why (none: the form was held elsewhere, shown)
    };
    Outcome outcome = Outcome::Nothing;
    qint64 changed = 0;    // row updates
    Decimal remaining;     // ledger − nominative afterwards
    QString error;
};

// The correction of a button ("bt_adj_pyad") or a command-line name ("pyad").
const CorrectionDecl* FindCorrection(const FormDecl& form, QStringView buttonOrName);

// Set-based: one statement per pass.
CorrectionRun RunCorrection(DataModule& dm, const FormDecl& form, const CorrectionDecl& correction,
                            const Office& office, Progress& progress);
// Row by row in key order, one statement per changed row: the reference the
// set-based run is proven against (tests and benchmarks only).
CorrectionRun RunCorrectionPerRow(DataModule& dm, const FormDecl& form, const CorrectionDecl& correction,
                                  const Office& office, Progress& progress);

} // namespace mirel::forms
