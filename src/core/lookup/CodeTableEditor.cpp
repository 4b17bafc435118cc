/*
 * Edits a code table of code, name and active flag, whose table and column names come from the
 * setup and are checked and backquoted at construction. The sort state is one static shared by
 * every editor. It is seeded from the setup only while it is still empty, so a sort the user
 * clicks carries over to later editors. listSql builds the list query and read runs it; nextCode
 * proposes the next code; save inserts or updates and reports the rows changed on the same
 * connection.
 */
#include "core/lookup/CodeTableEditor.h"

#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"
#include "core/lookup/LookupNames.h"

#include <QHash>
#include <algorithm>
#include <iterator>

namespace mirel {

namespace {

// The aliases kode, nama and flg_aktif are the names that ORDER BY and kColumns refer to.
const char* const kQuery = "SELECT &NAMA_FIELD1 as `kode`, &NAMA_FIELD2 as `nama`, &NAMA_FIELD3 as `flg_aktif` "
                           "FROM &NAMA_TABLE &WHERE &WHERE2 &ORDER &LIMIT";
const char* const kColumns[] = {"kode", "nama", "flg_aktif"};
const QString kFlag = QStringLiteral("`flg_aktif`");
// The code width used when no usable parameter is stored for the table.
constexpr int kDefaultWidth = 3;


// Rows the last statement of this connection changed. ExecSql reports only
// success, and runs nothing after the statement when it is not logged.
quint64 rowsChanged(DataModule& dm) {
    // ROW_COUNT() gives -1 after a statement that changes nothing, such as a SELECT, and the qMax
    // clamps that to 0.
    db::Result r = dm.con().query(QStringLiteral("SELECT ROW_COUNT()"));
    return r.next() ? quint64(qMax<qint64>(0, r.toInt(0))) : 0;
}

} // namespace

// A function-local static: one state for the whole process, kept from one editor to the next.
SortState& CodeTableEditor::RunSortState() {
    static SortState state;
    return state;
}

// The orderColumn check runs only for its side effect, and its result is not stored.
CodeTableEditor::CodeTableEditor(DataModule& dm, const CodeTableSetup& setup)
    : dm_(dm), setup_(setup), table_(CheckedTable(setup.table)), code_(BackquotedColumn(setup.codeColumn)),
      name_(BackquotedColumn(setup.nameColumn)) {
    if (!setup.orderColumn.isEmpty())
        CheckedColumn(setup.orderColumn);
    // Only the first editor, while the column is still empty, sets the state; the orderColumn of
    // later setups is ignored.
    SortState& run = RunSortState();
    if (run.column.isEmpty())
        run = {aliasOf(setup.orderColumn), setup.orderDescending};
}

// Maps a table column to its result alias: the name column gives "nama", flg_aktif gives
// "flg_aktif", and anything else, including empty, gives "kode".
QString CodeTableEditor::aliasOf(const QString& column) const {
    const QString c = column.isEmpty() ? QString() : CheckedColumn(column);
    if (c == CheckedColumn(setup_.nameColumn))
        return QString::fromLatin1(kColumns[1]);
    if (c == QLatin1String("flg_aktif"))
        return QString::fromLatin1(kColumns[2]);
    return QString::fromLatin1(kColumns[0]);
}

// Grid columns 0 to 2 map to kColumns; any other index is ignored.
void CodeTableEditor::clickColumn(int column) {
    if (column < 0 || column > 2)
        return;
    RunSortState() = ClickSort(RunSortState(), QString::fromLatin1(kColumns[column]));
}

QString CodeTableEditor::listSql() const {
    const QString text = search_.trimmed();
    QString where2;
    if (!text.isEmpty()) {
        // Wraps the trimmed search text in % for a contains match on code or name, so "ab" becomes
        // '%ab%'.
        const QString like = QuoteSql(QLatin1Char('%') + text + QLatin1Char('%'));
        where2 = QStringLiteral(" AND (") + code_ + QStringLiteral(" LIKE ") + like + QStringLiteral(" OR ") + name_ +
                 QStringLiteral(" LIKE ") + like + QLatin1Char(')');
    }
    // Only the editor's own result columns reach ORDER BY.
    SortState order = RunSortState();
    // An unknown sort column falls back to kode but keeps the direction, whereas the account
    // picker resets the direction as well.
    if (std::none_of(std::begin(kColumns), std::end(kColumns),
                     [&](const char* c) { return order.column == QLatin1String(c); }))
        order = {QString::fromLatin1(kColumns[0]), order.descending};
    // WHERE2 starts with AND, so WHERE always supplies a first condition: the active flag, or 0=0.
    const QHash<QString, QString> macros{
        {QStringLiteral("NAMA_FIELD1"), code_},
        {QStringLiteral("NAMA_FIELD2"), name_},
        {QStringLiteral("NAMA_FIELD3"), kFlag},
        {QStringLiteral("NAMA_TABLE"), table_},
        {QStringLiteral("WHERE"), activeOnly_ ? QStringLiteral("WHERE ") + kFlag + QStringLiteral(" = 1 ")
                                              : QStringLiteral("WHERE 0=0 ")},
        {QStringLiteral("WHERE2"), where2},
        {QStringLiteral("ORDER"), OrderClause(order)},
        {QStringLiteral("LIMIT"), QString()},
    };
    return ExpandMacros(QString::fromLatin1(kQuery), macros);
}

QList<CodeRow> CodeTableEditor::read() const {
    db::Result r = dm_.con().query(listSql());
    QList<CodeRow> rows;
    while (r.next())
        rows << CodeRow{r.text(0), r.text(1), int(r.toInt(2))};
    return rows;
}

QString CodeTableEditor::nextCode() const {
    // Takes the highest code cast to a number; text that does not parse gives 0, so the proposed
    // code is then 1.
    const QString highest = GetSqlValue(dm_, QStringLiteral("select MAX(CAST(") + code_ +
                                                 QStringLiteral(" AS SIGNED)) as hasil from ") + table_);
    bool ok = false;
    // Looks up the width under the trimmed, upper-cased table name. A missing, non-numeric or
    // non-positive value falls back to 3.
    const int stored =
        GetParameter(dm_, setup_.table.trimmed().toUpper(), QString::number(kDefaultWidth)).trimmed().toInt(&ok);
    const int width = ok && stored > 0 ? stored : kDefaultWidth;
    // For example, a highest code of 41 with width 4 gives ZeroPad(42, 4).
    return ZeroPad(highest.trimmed().toLongLong() + 1, width);
}

// Returns false only for a blank name. Once the statement has been attempted it returns true, even
// when no row changed, and the message tells the user which case happened.
bool CodeTableEditor::save(CodeEntryMode mode, const QString& code, const QString& name, bool active,
                           const QString& originalCode) const {
    Prompter& p = dm_.prompter();
    if (IsBlank(name)) {
        ShowMessageKind(p, 2, QStringLiteral("Maaf, ") + setup_.nameLabel + QStringLiteral(" tidak boleh kosong !!"));
        return false;
    }
    const QString flag = QuoteSql(active ? QStringLiteral("1") : QStringLiteral("0"));
    const bool adding = mode == CodeEntryMode::Add;
    // The UPDATE locates the row by originalCode, so the code itself can be changed.
    const QString sql =
        adding ? QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (") + code_ + QLatin1Char(',') + name_ +
                     QLatin1Char(',') + kFlag + QStringLiteral(") VALUES ( ") + QuoteSql(code) + QStringLiteral(", ") +
                     QuoteSql(name) + QStringLiteral(", ") + flag + QLatin1Char(')')
               : QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ") + code_ + QLatin1Char('=') +
                     QuoteSql(code) + QLatin1Char(',') + name_ + QLatin1Char('=') + QuoteSql(name) + QLatin1Char(',') +
                     kFlag + QLatin1Char('=') + flag + QStringLiteral(" WHERE ") + code_ + QLatin1Char('=') +
                     QuoteSql(originalCode);
    // When ExecSql fails, ROW_COUNT is not read and the count is taken as 0.
    const quint64 rows = ExecSql(dm_, sql) ? rowsChanged(dm_) : 0;
    if (rows == 0)
        ShowMessageKind(p, 2,
                        adding ? QStringLiteral("Maaf, Data Gagal tersimpan...!")
                               : QStringLiteral("Maaf, Data Gagal terupdate, kemungkinan karena tidak ada perubahan data...!"));
    else
        ShowMessageKind(p, 1,
                        (adding ? QStringLiteral("Data telah tersimpan ") : QStringLiteral("Data telah terupdate ")) +
                            QString::number(rows) + QStringLiteral(" record..."));
    return true;
}

// A count of zero or less warns that there is no data and returns false.
bool CodeTableEditor::checkHasRows(int rowCount) const {
    if (rowCount > 0)
        return true;
    ShowMessageKind(dm_.prompter(), 2, QStringLiteral("Maaf, Tdak ada data...!"));
    return false;
}

// Matches only names, case-insensitively, against the trimmed text; -1 when no name begins with
// it.
int LocateCodeName(const QList<CodeRow>& rows, const QString& text) {
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].nama.startsWith(text.trimmed(), Qt::CaseInsensitive))
            return i;
    return -1;
}

// Asks for confirmation only when something changed; with no change it returns true without
// asking.
bool ConfirmCancelCodeEntry(DataModule& dm, bool changed) {
    return !changed || ShowMessageKind(dm.prompter(), 3, QStringLiteral("Batalkan pengisian atau perubahan data ?"));
}

bool ConfirmCloseCodeEditor(DataModule& dm, bool changed) {
    return !changed || ShowMessageKind(dm.prompter(), 3, QStringLiteral("Keluar dan batalkan perubahan data ?"));
}

} // namespace mirel
