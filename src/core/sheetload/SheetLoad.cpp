/*
 * Reads one worksheet into a form's table. Each cell is checked and converted into tab-separated
 * rows held in memory, and nothing is written while any problem exists. Loader::run resolves which
 * table column each sheet column fills, checks every row, and refuses a sheet that yields no data
 * rows. It then either replaces the table's rows or upserts them through a temporary table, and
 * recomputes the form's computed columns. Problems carry file, sheet, row and column so the caller
 * can point at the cell.
 */
#include "core/sheetload/SheetLoad.h"

#include "core/base/Progress.h"
#include "core/data/DataModule.h"
#include "core/data/TabLoad.h"
#include "core/forms/FormDecl.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/SheetLoadDecl.h"
#include "core/sheetload/SheetValues.h"
#include "core/workbook/SheetReader.h"

#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>

namespace mirel::sheetload {

namespace {

// Progress is reported every 100 rows, so 250 rows step at 100, 200 and finally 250.
constexpr qsizetype kStepRows = 100;

using workbook::SheetCell;
using workbook::SheetRow;

// A sheet column and the table column it fills.
struct Target {
    const forms::ColumnDecl* column = nullptr;
    // Passed to AppendCellValue so key cells can be checked differently from other cells.
    bool inKey = false;
};

QString QuotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << db::QuoteIdentifier(n);
    return quoted.join(QLatin1Char(','));
}

// Used once per load: run() fills result_ and returns it.
class Loader {
public:
    Loader(DataModule& dm, const forms::FormDecl& form, const QString& path, Progress& progress)
        : dm_(dm), form_(form), decl_(*forms::RecordHooksOf(form).sheetLoad), progress_(progress),
          file_(QFileInfo(path).fileName()), path_(path),
          table_(dm.qualified(db::QuoteIdentifier(QString::fromLatin1(form.table)))) {}

    SheetLoad run();

private:
    // column is an index into targets_; -1 leaves the column name empty.
    void problem(int row, int column, const QString& reason) {
        const QString name = column >= 0 ? QString::fromLatin1(targets_[column].column->name) : QString();
        result_.problems.add({file_, sheet_, row, column, name, reason});
    }
    bool resolveTargets();
    void check(const SheetRow& row);
    void replaceRows();
    void updateRows();
    // The form's computed columns follow their terms, whatever the sheet held.
    void recompute();
    qint64 count();

    DataModule& dm_;
    const forms::FormDecl& form_;
    const forms::SheetLoadDecl& decl_;
    Progress& progress_;
    const QString file_;
    const QString path_;
    const QString table_;
    QString sheet_;
    QList<Target> targets_;
    QStringList names_;
    // Index of the target whose blank cell means the row is skipped, or -1 when no column is named
    // for that.
    int skipColumn_ = -1;
    QList<int> keyTargets_;      // the targets that make the table's unique key, when all are loaded
    QHash<QString, int> keyRows_; // a key -> the first row holding it
    // The accepted rows as UTF-8 text, fields split by tabs and rows ended by newlines, ready for
    // LoadTabRows.
    QByteArray rows_;
    SheetLoad result_;
};

// Sheet column i fills names[i], taken from the declared list or else from every form column in
// order. An unknown name stops the load with one problem.
bool Loader::resolveTargets() {
    QStringList names;
    if (decl_.columns.empty()) {
        for (const forms::ColumnDecl& c : form_.columns)
            names << QString::fromLatin1(c.name);
    } else {
        for (const char* name : decl_.columns)
            names << QString::fromLatin1(name);
    }
    for (const QString& name : std::as_const(names)) {
        const forms::ColumnDecl* column = form_.findColumn(name.toLatin1().constData());
        if (!column) {
            result_.problems.add({file_, {}, 0, -1, {}, QStringLiteral("kolom %1 tidak ada di Form %2")
                                                         .arg(name, QString::fromLatin1(form_.code))});
            return false;
        }
        bool inKey = false;
        for (const char* k : form_.tableKey())
            inKey = inKey || name == QLatin1String(k);
        if (decl_.skipBlank && name == QLatin1String(decl_.skipBlank))
            skipColumn_ = int(targets_.size());
        targets_ << Target{column, inKey};
    }
    names_ = names;
    // Rows that replace the table may not share a key; updating rows may (the later row wins).
    if (decl_.updateColumns.empty()) {
        for (const char* k : form_.tableKey()) {
            const qsizetype at = names.indexOf(QLatin1String(k));
            if (at < 0) {
                keyTargets_.clear();
                break;
            }
            keyTargets_ << int(at);
        }
    }
    return true;
}

void Loader::check(const SheetRow& row) {
    // Row numbers are the sheet's own, so with skipRows 1 the header row 1 is ignored.
    if (row.number <= decl_.skipRows)
        return;
    static const SheetCell kBlank;
    // A row shorter than the targets reads its missing cells as blank; cells past the targets are
    // never looked at.
    const auto cell = [&](int i) -> const SheetCell& { return i < row.cells.size() ? row.cells[i] : kBlank; };
    bool blank = true;
    for (int i = 0; i < targets_.size() && blank; ++i)
        blank = IsBlankCell(cell(i));
    if (blank)
        return;
    if (skipColumn_ >= 0 && IsBlankCell(cell(skipColumn_))) {
        ++result_.skipped;
        return;
    }
    const qsizetype rowStart = rows_.size();
    QVarLengthArray<qsizetype, 32> fieldStart;
    bool sound = true;
    for (int i = 0; i < targets_.size(); ++i) {
        if (i > 0)
            rows_.append('\t');
        fieldStart.append(rows_.size());
        if (const QString reason = AppendCellValue(rows_, *targets_[i].column, cell(i), targets_[i].inKey);
            !reason.isEmpty()) {
            problem(row.number, i, reason);
            sound = false;
        }
    }
    if (sound && !keyTargets_.isEmpty()) {
        // The end marker lets each field end at the next start minus its tab, the last one
        // included. For the text "A\tB" the starts are 0, 2 and 4, giving mid(0,1) = "A" and
        // mid(2,1) = "B".
        fieldStart.append(rows_.size() + 1);
        // Compared as the table's collation does: case and trailing blanks do not count.
        QString folded;
        for (int k : std::as_const(keyTargets_)) {
            QString field = QString::fromUtf8(rows_.mid(fieldStart[k], fieldStart[k + 1] - 1 - fieldStart[k]));
            while (field.endsWith(QLatin1Char(' ')))
                field.chop(1);
            // "Ab " and "aB" give the same folded key; the trailing tab keeps ("a","bc") apart
            // from ("ab","c").
            folded += field.toCaseFolded() + QLatin1Char('\t');
        }
        if (const auto first = keyRows_.constFind(folded); first != keyRows_.cend()) {
            QStringList keyNames;
            for (int k : std::as_const(keyTargets_))
                keyNames << names_[k];
            result_.problems.add({file_, sheet_, row.number, -1, {},
                                  QStringLiteral("kunci (%1) sama dengan baris %2")
                                      .arg(keyNames.join(QStringLiteral(", ")))
                                      .arg(*first)});
            sound = false;
        } else {
            keyRows_.insert(folded, row.number);
        }
    }
    // Once a row is bad nothing more is kept; the rest is only checked.
    if (!sound || !result_.ok()) {
        rows_.truncate(rowStart);
        return;
    }
    rows_.append('\n');
    ++result_.rows;
}

qint64 Loader::count() {
    db::Result r = dm_.con().query(QStringLiteral("SELECT COUNT(*) FROM ") + table_);
    return r.next() ? r.toInt(0) : 0;
}

void Loader::replaceRows() {
    db::Connection& con = dm_.con();
    // DELETE, not TRUNCATE: TRUNCATE would commit and could not be taken back.
    con.exec(QStringLiteral("DELETE FROM ") + table_);
    try {
        db::LoadTabRows(con, db::TabLoadStatement(table_, names_), rows_, table_);
    } catch (const db::DbError& e) {
        // A duplicate the row check could not see becomes a sheet problem. Any other error goes on
        // up to the caller.
        if (e.code() != db::ErrDupEntry)
            throw;
        result_.problems.add({file_, sheet_, 0, -1, {}, QStringLiteral("dua baris dengan kunci yang sama (%1)")
                                                            .arg(e.message())});
        return;
    }
    result_.added = result_.rows;
}

// The rows go to a scratch table first, then into the form table in one
// statement, in sheet order so that of two rows of one key the later wins.
void Loader::updateRows() {
    db::Connection& con = dm_.con();
    // The stage's columns are copied from the form table with no rows (LIMIT 0), plus an
    // auto-increment sheet_order that keeps the load order.
    const QString stage = dm_.qualified(QStringLiteral("`mirel_sheet_load`"));
    const QString columns = QuotedList(names_);
    QStringList updates;
    for (const char* c : decl_.updateColumns) {
        const QString q = db::QuoteIdentifier(QString::fromLatin1(c));
        updates << q + QStringLiteral(" = VALUES(") + q + QLatin1Char(')');
    }
    // Temporary tables neither commit the transaction nor meet another session's.
    con.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + stage);
    con.exec(QStringLiteral("CREATE TEMPORARY TABLE ") + stage +
             QStringLiteral(" (`sheet_order` INT NOT NULL AUTO_INCREMENT PRIMARY KEY) SELECT ") + columns +
             QStringLiteral(" FROM ") + table_ + QStringLiteral(" LIMIT 0"));
    db::LoadTabRows(con, db::TabLoadStatement(stage, names_), rows_, table_);
    const qint64 before = count();
    con.exec(QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ") +
             columns + QStringLiteral(" FROM ") + stage + QStringLiteral(" ORDER BY `sheet_order` ON DUPLICATE KEY UPDATE ") +
             updates.join(QStringLiteral(", ")));
    // Net growth of the table. Rows whose key already existed are updated, not counted: 10 sheet
    // rows with 7 existing keys give 3.
    result_.added = count() - before;
    con.exec(QStringLiteral("DROP TEMPORARY TABLE ") + stage);
}

// Every row of the table is updated, not only the loaded ones.
void Loader::recompute() {
    QStringList sets;
    for (const forms::ComputedColumn& c : forms::RecordHooksOf(form_).entry.computed)
        sets << db::QuoteIdentifier(QString::fromUtf8(c.column)) + QStringLiteral(" = ") + forms::SignedSumSql(c.terms);
    if (!sets.isEmpty())
        dm_.con().exec(QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")));
}

SheetLoad Loader::run() {
    if (!resolveTargets())
        return result_;
    const workbook::SheetContents sheet =
        workbook::ReadSheet(path_, decl_.sheet ? QString::fromUtf8(decl_.sheet) : QString());
    if (!sheet.ok()) {
        result_.problems.add({file_, {}, 0, -1, {}, sheet.error});
        return result_;
    }
    sheet_ = sheet.sheetName;
    progress_.start(QStringLiteral("%"), sheet.rows.size());
    for (qsizetype i = 0; i < sheet.rows.size(); ++i) {
        check(sheet.rows[i]);
        if ((i + 1) % kStepRows == 0)
            progress_.step(i + 1);
    }
    progress_.step(sheet.rows.size());
    // A sheet without rows is rather a wrong sheet than a wish to empty the table.
    if (result_.ok() && result_.rows == 0)
        result_.problems.add({file_, {}, 0, -1, {},
                              QStringLiteral("sheet \"%1\" tidak berisi baris data (dari baris %2)")
                                  .arg(sheet_)
                                  .arg(decl_.skipRows + 1)});
    if (result_.ok()) {
        if (decl_.updateColumns.empty())
            replaceRows();
        else
            updateRows();
    }
    // Runs only when the write step recorded no problem.
    if (result_.ok())
        recompute();
    progress_.finish();
    return result_;
}

} // namespace

SheetLoad LoadSheetIntoTable(DataModule& dm, const forms::FormDecl& form, const QString& path, Progress& progress) {
    return Loader(dm, form, path, progress).run();
}

} // namespace mirel::sheetload
