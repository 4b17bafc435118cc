#pragma once
// What a record-list form does beside its declaration: the user-log text of
// a delete, defaults of a new row, the rows drawn bold, the grid's columns,
// the office filter, the Import button, search, the totals panel, the entry
// window's rules and the table its key check counts. Declared in the form's
// own file; a form without them uses the defaults.
#include "core/forms/EntryRules.h"
#include "core/forms/ListExportDecl.h"
#include "core/forms/FormImport.h"
#include "core/forms/RecordStatements.h"
#include "core/forms/SignedSum.h"
#include "core/common/Offices.h"

#include <QDate>
#include <span>

namespace mirel::forms {

struct SheetLoadDecl;
struct ReconciliationDecl;
class RecordList;

// A figure of another form's table shown beside a list's own totals: SUM of
// `column` where `condition` holds, for the chosen office (the consolidated
// entry: every office but "000").
struct OtherFormTotal {
    const char* table = "";
    const char* column = "";
    const char* condition = ""; // SQL over that table's columns, fixed text
    const char* officeColumn = "";
    bool absolute = false; // ABS of the sum
    std::span<const SignedColumn> terms{}; // SUM of these instead of `column`
};

struct TotalDecl {
    const char* caption = "";
    const char* column = "";                // SUM(column); "" with no terms = the record count
    std::span<const SignedColumn> terms{}; // SUM of the columns added and taken away
    const OtherFormTotal* other = nullptr;  // a figure of another form instead
    int boldUnlessEqualTo = -1;             // drawn bold when it differs from that total (its index)
    int differenceOf = -1, minus = -1;      // that total less another, instead (their indexes)
};

// A column the list grid shows, under its own caption.
struct GridColumn {
    const char* column = "";
    const char* caption = "";
    bool bold = false;
};

// A column the grid shows from another working-database table: its `column`
// on the rows whose `match` equals the row's `by`, both without the
// characters of `ignores` (the least of several). Read-only; never part of
// the row's values, so no edit or save writes it.
struct LookedUpColumn {
    const char* name = "";    // what the grid (GridColumn) calls it
    const char* caption = "";
    const char* table = "";
    const char* column = "";
    const char* match = "";   // that table's column
    const char* by = "";      // the form's column
    const char* ignores = ""; // e.g. "." : "3201.01" finds "320101"
};

// The office box `cb_kantor`: the consolidated entry shows every row that
// meets `condition`, an office only those whose `officeColumn` is its code.
struct OfficeBox {
    QList<Office> (*offices)(DataModule& dm) = nullptr;
    const char* condition = ""; // SQL over the form's columns, fixed text
    const char* officeColumn = "";
};

// A button of the list window besides Tambah, Edit, Delete and Close.
struct ListButton {
    const char* name = "";    // component name, e.g. "bt_refresh"
    const char* caption = ""; // "" = glyph only (search)
    bool inert = false;       // shown, does nothing
    const char* window = nullptr; // the window it opens, by name (e.g. "Tfr_MasterRefATIByCOA")
    // A form's own operation on its list; true when the list is to be read again.
    bool (*action)(RecordList& list) = nullptr;
};

enum class KeyCheckOnSave { Stops, Warns, NotAsked };

// Kept up after every add, edit and delete, in the same transaction: the
// consolidated row ("000") of the row's description holds the branches' sum;
// with a summary table, its line of the row's office holds the office's total.
struct OtherItemsUpkeep {
    const char* summaryTable = nullptr; // e.g. mirel_f1400; null: no summary line
    const char* summaryLine = "";
};

// Every Save of the entry window also writes the row to a reporting master
// keyed like the form (insert or update), in the same transaction, so the
// next import takes the codes typed once.
struct MasterCopy {
    const char* table = "";
    std::span<const RenamedColumn> renamed{};
};

// A warning shown after the totals whenever two of them differ.
struct TotalsMatch {
    int first = 0;
    int second = 0;
    const char* warning = "";
};

struct RecordHooks {
    std::span<const ListButton> buttons{};
    // "Hapus ..." written to the user log before a delete; null = "Hapus" + each key=value.
    QString (*deleteLogText)(const RecordValues& row) = nullptr;
    // Values a new row starts with besides blanks and the system date.
    void (*addDefaults)(RecordValues& row) = nullptr;
    // Emphasis of a list row at the reporting date.
    bool (*boldRow)(const RecordValues& row, const QDate& reportDate) = nullptr;
    std::span<const TotalDecl> totals{};
    // A table the key check counts (an officer's NIK must not be on the
    // board); with `keyCheckOwnTable` the form's own table too.
    const char* keyCheckTable = nullptr;
    bool keyCheckOwnTable = true;
    // The column the key check counts when the key has several (0007's
    // customer number); null: the one key column.
    const char* keyCheckColumn = nullptr;
    // What a taken key does to Save: stops it, only warns, or is not asked.
    KeyCheckOnSave keyCheckOnSave = KeyCheckOnSave::Stops;
    // Values as they are written (a date that a status makes NULL).
    void (*beforeWrite)(RecordValues& row) = nullptr;
    // Edit on an empty list, when the form words it its own way.
    const char* emptyEditText = nullptr;
    const OtherItemsUpkeep* upkeep = nullptr;
    const MasterCopy* master = nullptr;
    const TotalsMatch* totalsMatch = nullptr;
    // Grid columns; empty = every column under its declared caption, then
    // the looked-up ones.
    std::span<const GridColumn> grid{};
    std::span<const LookedUpColumn> lookedUp{};
    const OfficeBox* officeBox = nullptr;
    // The column the list is ordered by, the key after it (so rows that tie
    // keep one order from page to page); null: the key alone.
    const char* listOrder = nullptr;
    // Characters the search drops from the stored key when the typed text
    // starts no key: "-" finds "001-02-3" from "001023".
    const char* searchIgnores = nullptr;
    // A search text also narrows the list to the keys that hold it (without
    // the ignored characters); `searchWhileTyping` runs it on every change
    // once the text is longer than 3 characters or blank again.
    bool searchNarrows = false;
    bool searchWhileTyping = false;
    // A new row's amounts start at 0 rather than blank.
    bool zeroAmounts = false;
    EntryRules entry{};
    // The Export button's workbook; null: the button says it is not there.
    const ListExportDecl* listExport = nullptr;
    // "Buka File Excel": the sheet that replaces or updates the rows.
    const SheetLoadDecl* sheetLoad = nullptr;
    // The figures beside the ledger and the corrections of their buttons.
    const ReconciliationDecl* reconciliation = nullptr;
};

const RecordHooks& RecordHooksOf(const FormDecl& form);

// The default user-log text of a delete: "Hapus k1=v1 k2=v2".
QString DefaultDeleteLogText(const FormDecl& form, const RecordValues& row);

} // namespace mirel::forms
