#pragma once
// What one position form does beyond the generic position list: its buttons,
// its questions and closing messages, how it computes a line, what it keeps in
// step after a save, what View Konsol regenerates and which totals it shows.
// Plain data with optional hooks, declared in the form's own file; a form
// without them gets the defaults. The hooks work through PositionFigures,
// never on the tables themselves.
#include "core/base/Decimal.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace mirel {
class Progress;
class Prompter;
} // namespace mirel

namespace mirel::forms {

class PositionFigures;
struct FormDecl;
struct PositionRow;

// The buttons a position list may show besides Close, in the window's order.
enum class PositionButton { Import, ImportAll, ImportItem, Setting, Konsol, UpdateKonsol, ImportText, Refresh };

// When the rows of a form table come into being.
enum class RowCreation {
    OnBranchChoice,   // choosing a branch with no rows creates one per line
    WhenEmptyAtImport, // the whole-bank table is filled at Import when it is empty
    RebuildAtImport,  // every confirmed Import deletes and recreates the rows
};

// A figure of the totals panel under the grid.
struct PositionTotal {
    QString caption;
    Decimal value;
    bool emphasised = false; // drawn bold (a difference that is not 0)
};

// A check of the chosen branch beside the totals: its figures, a line of
// text, and the correction a small button beside the text runs.
struct PositionCheck {
    const char* label = "";         // component name of the text
    const char* button = "";        // component name of the small button
    const char* buttonCaption = "";
    const char* buttonHint = "";
    // The figures and the text, after every opening and refresh.
    QList<PositionTotal> (*figures)(PositionFigures& figures, const QString& branch, QString& text) = nullptr;
    // The button; true when it changed anything. `branchText` is the branch box's text.
    bool (*correct)(PositionFigures& figures, const QString& branch, const QString& branchText) = nullptr;
};

struct PositionRules {
    std::span<const PositionButton> buttons{};
    const char* captionTitle = "Pos"; // grid title of the caption column
    // Questions and closing messages; "%1" stands for the branch's text. A null
    // closing message shows nothing.
    const char* importQuestion = "Proses Import Data dari Database Core ?";
    const char* importDone = nullptr;
    const char* importAllQuestion = "Proses Import Data dari Database Core, Untuk Semua Cabang ?";
    const char* importAllDone = nullptr;
    const char* importItemQuestion = "Proses Import Item Data dari Database Core ?";
    const char* updateKonsolQuestion = "Proses Update Saldo khusus konsol dan subtotal per cabang....?";
    const char* updateKonsolDone = nullptr;
    RowCreation rows = RowCreation::OnBranchChoice;
    bool zeroBeforeImportAll = false; // Import All first clears every amount of the table

    // The amount of one mapping of a line; office is the branch's office code,
    // "*" for a whole-bank form. Null: the ledger balance of the mapping, times
    // the line's sign when the line table has one.
    Decimal (*lineAmount)(PositionFigures& figures, const QString& office, const QString& mapping,
                          const PositionRow& row) = nullptr;
    // The whole line computed by the form itself: every amount column, in the
    // form's column order, from its mappings and core-banking figures; false
    // leaves the line as it is. Null: one amount per mapping (lineAmount).
    bool (*lineAmounts)(PositionFigures& figures, const PositionRow& row, std::vector<Decimal>& amounts) = nullptr;
    // A save recomputes the line's parent from its children (one level).
    bool parentSums = true;
    // Runs after a line's save and its parent's recomputation, in the branch
    // whose row was saved ("" for whole-bank forms).
    void (*afterSave)(PositionFigures& figures, const QString& branch, const QString& line, const QString& parent) = nullptr;
    // The same for a whole computation of a branch at once: the lines saved and
    // the parents recomputed. A form with afterSave but without this computes
    // line by line.
    void (*afterSaves)(PositionFigures& figures, const QString& branch, const QStringList& lines,
                       const QStringList& parents) = nullptr;
    // Refresh pressed, before the list is read again.
    void (*refresh)(PositionFigures& figures, const QString& branch) = nullptr;
    // View Konsol pressed, before branch "000" is shown.
    void (*konsol)(PositionFigures& figures) = nullptr;
    // Update Konsol, once confirmed: "000" and the per-branch subtotals rebuilt
    // from the branches' lines, with a gauge over the rows walked.
    void (*updateKonsol)(PositionFigures& figures, Progress& rows) = nullptr;
    // The totals panel for the branch shown.
    QList<PositionTotal> (*totals)(PositionFigures& figures, const QString& branch) = nullptr;
    const PositionCheck* check = nullptr;
};

// The rules of a position form: its own entry, or the defaults.
const PositionRules& PositionRulesFor(const FormDecl& form);

// A rule's question (Konfirmasi) and closing message (Informasi, none when
// null), "%1" replaced by the branch's text.
bool AskRule(Prompter& prompter, const char* question, const QString& branchText);
void TellRule(Prompter& prompter, const char* message, const QString& branchText);

// Reusable totals: "Total Jumlah" of the branch, and with the record count.
QList<PositionTotal> TotalJumlah(PositionFigures& figures, const QString& branch);
QList<PositionTotal> TotalJumlahAndRecords(PositionFigures& figures, const QString& branch);

} // namespace mirel::forms
