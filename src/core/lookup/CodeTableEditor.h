#pragma once
// The code-table editor (`Tfr_TemplateMasterData`): the rows of a simple code
// table (code, name, active flag `flg_aktif`) listed, searched, added and edited.
#include "core/lookup/LookupSort.h"

#include <QList>
#include <QString>

namespace mirel {

class DataModule;

// What the caller sets before the editor opens.
struct CodeTableSetup {
    QString table;        // "db.table", as the caller names it (also the width parameter's key)
    QString codeColumn;   // e.g. "kode_menu"
    QString nameColumn;   // e.g. "nama_group"
    QString nameLabel;    // grid title and label of the name, e.g. "Nama Menu Group"
    QString orderColumn;  // initial order: the code or the name column (blank: the code)
    bool orderDescending = false;
};

struct CodeRow {
    QString kode;
    QString nama;
    int flg_aktif = 0;
};

enum class CodeEntryMode { Add, Edit };

class CodeTableEditor {
public:
    // Throws LookupError when a table or column name is not plain.
    CodeTableEditor(DataModule& dm, const CodeTableSetup& setup);

    const CodeTableSetup& setup() const { return setup_; }

    // "Flag Aktif" (checked at start): only active rows.
    void setActiveOnly(bool on) { activeOnly_ = on; }
    bool activeOnly() const { return activeOnly_; }
    // The search field; a blank text lists every row.
    void setSearch(const QString& text) { search_ = text; }

    // A click on a column title: 0 code, 1 name, 2 flag. The sort state is kept for
    // the whole run of the program; opening the editor acts as a click on the code.
    void clickColumn(int column);
    void open() { clickColumn(0); }
    SortState sort() const { return RunSortState(); }

    QString listSql() const;
    QList<CodeRow> read() const;

    // The highest code read as a number, plus one, zero-padded to the width stored
    // under the upper-cased table name (default "3", stored when missing).
    QString nextCode() const;

    // Save of the edit panel. A blank name is refused (false: the panel stays);
    // otherwise the row is written and the outcome reported (true: the panel closes).
    // `originalCode` is the edited row's code.
    bool save(CodeEntryMode mode, const QString& code, const QString& name, bool active,
              const QString& originalCode = {}) const;

    // "Edit" with no rows: warning, false.
    bool checkHasRows(int rowCount) const;

    // The program run's sort state; tests start from a clean one.
    static SortState& RunSortState();

private:
    QString aliasOf(const QString& column) const;

    DataModule& dm_;
    CodeTableSetup setup_;
    QString table_; // backquoted parts
    QString code_;  // backquoted
    QString name_;  // backquoted
    bool activeOnly_ = true;
    QString search_;
};

// The first row whose name begins with the text (case-insensitive); 0 for a blank
// text, -1 for none.
int LocateCodeName(const QList<CodeRow>& rows, const QString& text);

// "Cancel" on a changed panel and closing a changed editor ask first; true = go on.
bool ConfirmCancelCodeEntry(DataModule& dm, bool changed);
bool ConfirmCloseCodeEditor(DataModule& dm, bool changed);

} // namespace mirel
