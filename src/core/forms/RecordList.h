#pragma once
// A record-list form at work: its rows, the user's rights on it, and the
// add, edit, delete, key and code checks of its list and entry windows, with
// their messages. Windows only gather input and call these.
#include "core/base/Decimal.h"
#include "core/forms/CodeChecks.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/RecordModel.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <memory>
#include <optional>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms {

class RecordList {
public:
    RecordList(DataModule& dm, const FormDecl& form, const QDate& reportDate);
    ~RecordList();

    DataModule& dm() { return dm_; }
    const FormDecl& form() const { return form_; }
    const QDate& reportDate() const { return reportDate_; }
    RecordModel& model() { return *model_; }
    // "fr_FormMirel" + code: the menu code of the window and its user-log lines.
    QString componentName() const;

    struct Rights {
        bool add = false;
        bool edit = false;
        bool remove = false;
    };
    // Checked silently, as the buttons are shown.
    Rights rights();
    // The edit right asked again with the refusal message (double click).
    bool editAllowed();

    void reload() { model_->reload(); }
    // Warns "Maaf, Tdak ada data...!" (Edit: the form's own text, when it has
    // one) and gives false when the list is empty.
    bool requireRows(bool forEdit = false);

    // Asks, logs and deletes the row; false when nothing was deleted.
    bool deleteRow(int row);

    // A new row: blanks, dates at the system date, the form's defaults.
    RecordValues newRow() const;
    // Writes through the statement runner with user logging; re-reads the list.
    bool add(const RecordValues& values);
    bool edit(const RecordValues& values, const RecordValues& originalKey);
    // The group panel's Save (Forms 0001, 0005, 0006): add or edit, then the
    // outcome as a message ("Data telah tersimpan..." and the like).
    bool savePanelRow(const RecordValues& values, bool editing, const RecordValues& originalKey);
    // In-grid forms: a typed cell is written at once (the row found by its
    // key); every column but the key, flag_detail and read-only ones takes typing.
    void editInGrid();

    // Code fields: false (with "Kode sandi tersebut tidak ada") for an unknown
    // or unselectable code; a blank code passes.
    bool checkCode(const ColumnDecl& column, const QString& code);
    QString codeDescription(const ColumnDecl& column, const QString& code);
    // The same among the codes the entry's other values allow (EntryRules' codeWithin).
    QString codeDescription(const ColumnDecl& column, const QString& code, const RecordValues& values);
    // The lookup window's condition for a code column ("WHERE ..."), "" for the whole table.
    QString codeFilter(const QString& column, const RecordValues& values) const;

    // The key the user types and leaving it checks: the form's one key column
    // (or the form's key-check column), a text without a code table (a code is
    // checked as a code; a key over several columns by the table). Null when
    // there is none.
    const ColumnDecl* typedKey() const;
    KeyCheckOnSave keyCheckOnSave() const { return hooks_.keyCheckOnSave; }
    // Key field: false (with "<hint> sudah ada...!") when another row has the
    // value; in edit mode the row's own original value does not count.
    bool checkKeyFree(const ColumnDecl& key, const QString& value, bool editing, const QString& originalValue);

    // Row of the first key starting with the trimmed text (search), or -1; blank text gives -1.
    // Forms that ignore characters in their keys then look for the key that
    // equals the text without them.
    int search(const QString& text);
    // The column search looks in (the first key column), "" when none.
    QString searchColumn() const;
    // Forms whose search narrows the list: the text's condition joins the
    // office's (read again at the next reload); blank shows every row again.
    bool searchNarrows() const { return hooks_.searchNarrows; }
    void narrowTo(const QString& text);
    // Whether a change of the search text runs the search at once.
    bool searchesWhileTyping(const QString& text) const;

    // The office box: empty when the form has none. Choosing an office
    // filters the list (read again at the next reload).
    bool hasOfficeBox() const { return hooks_.officeBox != nullptr; }
    QList<Office> offices();
    void chooseOffice(const Office& office);
    const Office& office() const { return office_; }
    // View Konsol: the consolidated rows (office "000") only, and no add,
    // edit, delete or import; released, the chosen office again.
    void setKonsol(bool down);
    bool konsol() const { return konsol_; }

    // The form's Import for the chosen office; the list is not read again here.
    bool hasImport() const { return form_.import && form_.import->run; }
    ImportRun runImport(Progress& progress);
    // "Import All": the form's Import for the consolidated entry, every branch.
    ImportRun runImportAll(Progress& progress);

    // The entry window's rules between fields.
    const EntryRules& entryRules() const { return hooks_.entry; }
    // False (with "Kode sandi tersebut tidak ada") when a restricted code is
    // refused, or a code is not among those the entry's other values allow.
    bool checkCodeAllowed(const QString& column, const RecordValues& values);

    // The form's save checks (before the required fields); false with the
    // first failing check's warning. Texts too long for their column or
    // holding what the regulator's file cannot carry are refused first (add
    // and edit refuse them too). In edit mode the edited row (found by
    // `originalKey`) is not "another row".
    bool checkSave(const RecordValues& values, bool editing, const RecordValues& originalKey);
    // What is left of 100 for the form's share column: 100 less the sum over
    // the other rows (all rows when adding). None when the form has no share.
    std::optional<Decimal> shareRoom(bool editing, const RecordValues& originalKey);

    // Warns when the two totals the form compares differ ("...tidak sama...").
    void checkTotals();

    // The totals panel: caption and shown amount, after every (re)load.
    QList<QPair<QString, QString>> totals();
    // Which of those are drawn bold (TotalDecl::boldUnlessEqualTo), by index.
    QList<bool> emphasised(const QList<QPair<QString, QString>>& shown) const;
    // The amount of the form's total `index` (0 for none).
    Decimal totalAmount(int index);

private:
    // False, with the warning, when a typed text does not fit (TextProblem).
    bool textsFit(const RecordValues& values);
    // The values as they are written: the columns that take a code's
    // description filled in, then the form's beforeWrite.
    RecordValues written(const RecordValues& values);
    // The statement and what the form keeps up after it, all or none.
    // A save (not a delete) also writes the form's master copy.
    bool writeWithUpkeep(const QString& statement, const RecordValues& row, const RecordValues& before = {},
                         bool save = false);
    ImportRun importFor(const Office& office, Progress& progress);
    Decimal otherTotal(const OtherFormTotal& other);
    Decimal amountOf(const TotalDecl& total);
    // The office's condition (and View Konsol's), then with the search's.
    void applyOfficeFilter();
    void applyFilter();

    DataModule& dm_;
    const FormDecl& form_;
    QDate reportDate_;
    const RecordHooks& hooks_;
    std::unique_ptr<RecordModel> model_;
    Office office_;
    bool konsol_ = false;
    QString officeCondition_;
    QString searchCondition_;
};

} // namespace mirel::forms
