#pragma once
// What a record-list form does beside its declaration: the user-log text of
// a delete, defaults of a new row, the rows drawn bold, the totals panel and
// the table its key check counts. Forms without an entry here use the defaults.
#include "forms/RecordStatements.h"

#include <QDate>
#include <span>

namespace mirel::forms {

struct TotalDecl {
    const char* caption = "";
    const char* column = ""; // SUM(column); "" = the record count
};

// A button of the list window besides Tambah, Edit, Delete and Close.
struct ListButton {
    const char* name = "";    // component name, e.g. "bt_refresh"
    const char* caption = ""; // "" = glyph only (search)
    bool inert = false;       // shown, does nothing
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
    // The table the key check counts, when not the form's own.
    const char* keyCheckTable = nullptr;
};

const RecordHooks& RecordHooksOf(const FormDecl& form);

// The default user-log text of a delete: "Hapus k1=v1 k2=v2".
QString DefaultDeleteLogText(const FormDecl& form, const RecordValues& row);

} // namespace mirel::forms
