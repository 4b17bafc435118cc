#pragma once
// A report form declared as data: its code, caption, table, shape, keys and
// its columns in the order of the regulator's detail record. The table's DDL,
// the generic list and entry windows, field checks, Import TXT typing, Excel
// captions and the registry row all come from one declaration.
//
// Everything here is literal data (const char*, spans over static arrays), so
// the declarations are built at compile time and cost nothing at start-up.
#include "core/forms/FileRules.h"

#include <span>

namespace mirel::forms {

struct RecordHooks;
struct PositionRules;
struct FormImport;
struct FormChecks;

// The months a form is reported in: its main-window button is enabled and
// its file carries rows only then.
enum class FormMonths {
    Every,      // every month
    QuarterEnd, // March, June, September and December only
    December,   // year-end forms
    Never       // shown, never enabled
};

bool ReportedInMonth(FormMonths months, int month);

// The form's button in the main window.
struct FormButtonDecl {
    const char* caption = nullptr; // null: the form's caption
    bool takesPeriod = false;      // the form's window is handed the report period
};

enum class ColumnType {
    Text,     // VARCHAR(width)
    Number,   // exact amount, DECIMAL(24,6); counts and rates held as numbers too
    Integer,  // INT
    SmallInt, // SMALLINT: flags 1/2
    Date,     // DATE; NULL is the empty date
};

enum class FormShape {
    RecordList,   // one row per person, office, account or item
    PositionList, // one amount per fixed report line (and branch)
    SingleRecord, // one row, edited in its own window
};

enum class EditStyle {
    EntryWindow, // a separate entry window Tfr_EntryFormMirelNNNN
    GroupPanel,  // an add/edit panel inside the list window
    InGrid,      // values typed into the list grid
    InWindow,    // the single record's own window
};

// The letters an entry field keeps of what is typed.
enum class TextCase { AsTyped, Upper, Lower };

struct ColumnDecl {
    const char* name = "";
    ColumnType type = ColumnType::Text;
    int width = 0;              // Text: maximum length
    const char* caption = "";   // display name: label, hint and message text
    bool required = false;      // Tag 1 in the entry window
    const char* codeTable = ""; // mirel_ref_* whose `sandi` the column holds
    const char* codeName = "";  // that table's description column
    int page = 0;               // entry-window page, 1-based; 0 = single page or none
    const char* control = "";   // entry control objectName; "" = the column name
    const char* format = "";    // display format, e.g. "#,#0" or "#,#0.00"
    const char* defaultText = nullptr; // column default the statements rely on
    bool readOnly = false;      // computed in the entry window
    // A column the program computes from the row's other columns after every
    // save and import: an SQL expression over them. Never typed.
    const char* computedAs = nullptr;
    TextCase textCase = TextCase::AsTyped;
    // A 1/2 flag the entry window offers as a choice of two captions: the
    // first stands for 1, the second for 2. Empty: a tick box.
    std::span<const char* const> choices{};
};

// Every form record starts with the record kind, "D01" for a detail record.
// Forms whose statements never name it get it from the default.
inline constexpr ColumnDecl kFlagDetail{.name = "flag_detail", .type = ColumnType::Text, .width = 3,
                                        .defaultText = "D01"};

// The line table of a position form, `mirel_ref_pos_formNNNN`: `id` (display
// order), `sandi`, the caption column, the account mapping column(s),
// `sandi_induk`, `flg_total`, `flg_header` and, where the form applies a sign,
// `flg_minus`.
struct PositionDecl {
    const char* table = "";
    const char* captionColumn = "";
    std::span<const char* const> mappingColumns{}; // ";"-separated ledger accounts each
    bool signColumn = false;                     // flg_minus
};

struct FormDecl {
    const char* code = "";         // "0600"
    const char* caption = "";      // list window caption, also the registry's nama_form
    const char* table = "";        // bare lower-case table name
    FormShape shape = FormShape::RecordList;
    EditStyle edit = EditStyle::EntryWindow;
    std::span<const ColumnDecl> columns{};      // the record, in order
    std::span<const char* const> keyColumns{};  // identify one row for edit and delete
    std::span<const char* const> uniqueKey{};   // the database's unique key; empty = keyColumns
    bool rowId = false;        // the table leads with an auto-numbered `id` outside the record
    bool archiveRowId = false; // the archive leads with an auto-numbered `id`
    const char* entryCaption = ""; // entry window caption
    const PositionDecl* positions = nullptr;

    // The main window.
    FormMonths months = FormMonths::Every;
    FormButtonDecl button{};
    // The regulator file.
    FileRendering rendering = FileRendering::Unset;
    std::span<const FieldRule> fileRules{};
    const FileSelection* selection = nullptr; // null: the whole table
    // The list window's behaviour beside the generic list: RecordList forms
    // have record hooks, PositionList forms position rules.
    const RecordHooks* recordHooks = nullptr;
    const PositionRules* positionRules = nullptr;
    // The pull from core banking or the ledger that the window's Import and
    // `mirel-cli import` run.
    const FormImport* import = nullptr;
    // The month's validation beside what the columns and entry rules say.
    const FormChecks* checks = nullptr;

    bool hasTable() const { return *table != '\0'; }
    std::span<const char* const> tableKey() const { return uniqueKey.empty() ? keyColumns : uniqueKey; }
    const ColumnDecl* findColumn(const char* name) const;
};

} // namespace mirel::forms
