/*
 * Runs a record-list window over one form table: RecordModel reads and shows the rows, while this
 * class checks rights, builds new and written rows, validates and saves them, filters by office
 * and search text, runs imports and computes the totals panel, each step shaped by the form's
 * RecordHooks. Add, edit and delete all pass through writeWithUpkeep, which batches the statement
 * with the master copy and upkeep statements, and each reloads the model afterwards. The office
 * and search conditions are kept apart and joined by applyFilter, so the totals can use the office
 * condition alone. While konsol_ is set, writes and imports are refused.
 */
#include "core/forms/RecordList.h"

#include "core/base/Prompter.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/DisplayFormat.h"
#include "core/data/DbErrorText.h"

#include <cstring>

namespace mirel::forms {

RecordList::RecordList(DataModule& dm, const FormDecl& form, const QDate& reportDate)
    : dm_(dm), form_(form), reportDate_(reportDate), hooks_(RecordHooksOf(form)),
      model_(std::make_unique<RecordModel>(dm.con(), form, dm.session().NamaDatabase)) {
    // The bold rule reads reportDate_ through this, so it is only valid while the list lives; the
    // model is held by the list and goes with it.
    if (hooks_.boldRow)
        model_->setBoldRule([this](const RecordValues& row) { return hooks_.boldRow(row, reportDate_); });
    if (!hooks_.grid.empty())
        model_->setGridColumns(hooks_.grid);
    // With an office box the list opens on the consolidated office, which builds the first filter
    // before anything is shown.
    if (hooks_.officeBox)
        chooseOffice(ConsolidatedOffice());
}

RecordList::~RecordList() = default;

QString RecordList::componentName() const { return QStringLiteral("fr_FormMirel") + QString::fromUtf8(form_.code); }

// Each right is checked under the component name with the action appended, so a form's three
// rights are three separate menu-access entries.
RecordList::Rights RecordList::rights() {
    const QString user = dm_.session().UserLogin;
    const QString caption = QString::fromUtf8(form_.caption);
    const auto granted = [&](const char* action) {
        return CheckMenuAccess(dm_, user, componentName() + QLatin1String(action), caption + QLatin1Char(' ') +
                                                                                         QLatin1String(action),
                               false);
    };
    return {granted("Tambah"), granted("Edit"), granted("Delete")};
}

bool RecordList::editAllowed() {
    return CheckMenuAccess(dm_, dm_.session().UserLogin, componentName() + QStringLiteral("Edit"),
                           QString::fromUtf8(form_.caption) + QStringLiteral(" Edit"), true);
}

// An empty list shows a message instead of acting; an edit uses the form's own wording when it has
// one.
bool RecordList::requireRows(bool forEdit) {
    if (model_->rowCount() > 0)
        return true;
    ShowMessageKind(dm_.prompter(), 2,
                    forEdit && hooks_.emptyEditText ? QString::fromUtf8(hooks_.emptyEditText)
                                                    : QStringLiteral("Maaf, Tdak ada data...!"));
    return false;
}

bool RecordList::deleteRow(int row) {
    // Refused in the konsol view, on an empty list and for a row outside the model.
    if (konsol_ || !requireRows() || row < 0 || row >= model_->rowCount())
        return false;
    if (!ShowMessageKind(dm_.prompter(), 3, QStringLiteral("Anda sudah yakin menghapus data ini ?")))
        return false;
    const RecordValues values = model_->rowValues(row);
    // The user log is written before the delete runs, so it records the attempt even when the
    // statement then fails.
    WriteUserLog(dm_, componentName(), true,
                 hooks_.deleteLogText ? hooks_.deleteLogText(values) : DefaultDeleteLogText(form_, values));
    // A failure is in the error log already; the list shows what the table holds.
    const bool done = writeWithUpkeep(DeleteStatement(form_, dm_.session().NamaDatabase, values), values);
    // Reloaded whether or not the delete succeeded, so the grid matches the table either way.
    model_->reload();
    return done;
}

// Dates start at the system date in ISO form, numbers at "0" only when the form asks for
// zeroAmounts, every other column blank; addDefaults runs last and can override any of them.
RecordValues RecordList::newRow() const {
    RecordValues row;
    for (const ColumnDecl& c : form_.columns) {
        QString value;
        if (c.type == ColumnType::Date)
            value = dm_.session().TanggalSistem.toString(Qt::ISODate);
        else if (c.type == ColumnType::Number && hooks_.zeroAmounts)
            value = QStringLiteral("0");
        row.insert(QString::fromUtf8(c.name), value);
    }
    if (hooks_.addDefaults)
        hooks_.addDefaults(row);
    return row;
}

// Computed columns are summed from the typed values, not from row, so no computed column sees
// another's new value; beforeWrite runs last and sees the computed and described values.
RecordValues RecordList::written(const RecordValues& values) {
    RecordValues row = values;
    // Computed amounts follow the typed ones whatever the window showed.
    for (const ComputedColumn& c : hooks_.entry.computed)
        row.insert(QString::fromUtf8(c.column), SignedSum(c.terms, values).toString());
    // A description whose code column the form does not declare is left as typed.
    for (const DescriptionOf& d : hooks_.entry.descriptions)
        if (const ColumnDecl* code = form_.findColumn(d.codeColumn))
            row.insert(QString::fromUtf8(d.column),
                       codeDescription(*code, values.value(QString::fromUtf8(d.codeColumn)), values));
    if (hooks_.beforeWrite)
        hooks_.beforeWrite(row);
    return row;
}

// Builds one batch: the row's statement, then on an add or edit the copy to the reporting master,
// then the upkeep of the row written and of the row before; a delete never writes the master copy.
bool RecordList::writeWithUpkeep(const QString& statement, const RecordValues& row, const RecordValues& before,
                                 bool save) {
    QStringList statements{statement};
    if (save && hooks_.master)
        statements << CopyStatement(form_, dm_.session().NamaDatabase, hooks_.master->table, hooks_.master->renamed, row);
    // Without upkeep a lone statement goes through ExecSql, several through ExecSqlAll.
    if (!hooks_.upkeep)
        return statements.size() == 1 ? ExecSql(dm_, statement, true) : ExecSqlAll(dm_, statements, true);
    const QString table = dm_.qualified(QString::fromUtf8(form_.table));
    for (const RecordValues* r : {&row, &before}) {
        const QString description = r->value(QStringLiteral("uraian"));
        const QString office = r->value(QStringLiteral("sandi_kantor"));
        // An add passes no row before, so only the new row's totals are rebuilt.
        if (r == &before && before.isEmpty())
            continue;
        // Rebuilds the consolidated row of this description from the branches' rows.
        statements << TotalRowsStatement(table, {description});
        // Office "000" is skipped here because its total comes from the consolidated row above.
        // For office "012" the summary table's line summaryLine of office "012" gets the sum of
        // jumlah over every form row of "012".
        if (hooks_.upkeep->summaryTable && office != QLatin1String("000"))
            statements << QStringLiteral("UPDATE ") + dm_.qualified(QString::fromUtf8(hooks_.upkeep->summaryTable)) +
                              QStringLiteral(" SET jumlah = (SELECT IFNULL(SUM(jumlah),0) FROM ") + table +
                              QStringLiteral(" WHERE sandi_kantor = ") + QuoteSql(office) +
                              QStringLiteral(") WHERE sandi_pos = ") + QuoteSql(QString::fromUtf8(hooks_.upkeep->summaryLine)) +
                              QStringLiteral(" AND sandi_kantor = ") + QuoteSql(office);
    }
    return ExecSqlAll(dm_, statements, true);
}

bool RecordList::textsFit(const RecordValues& values) {
    const QString problem = TextProblem(form_.columns, values);
    if (problem.isEmpty())
        return true;
    ShowMessageKind(dm_.prompter(), 2, problem);
    return false;
}

// The insert carries the written values, with no row before, and the model reloads even on
// failure.
bool RecordList::add(const RecordValues& values) {
    if (konsol_ || !textsFit(values))
        return false;
    const RecordValues row = written(values);
    const bool done = writeWithUpkeep(InsertStatement(form_, dm_.session().NamaDatabase, row), row, {}, true);
    model_->reload();
    return done;
}

// originalKey both finds the row to update and serves as the row before for the upkeep.
bool RecordList::edit(const RecordValues& values, const RecordValues& originalKey) {
    if (konsol_ || !textsFit(values))
        return false;
    const RecordValues row = written(values);
    const bool done = writeWithUpkeep(UpdateStatement(form_, dm_.session().NamaDatabase, row, originalKey), row,
                                      originalKey, true);
    model_->reload();
    return done;
}

bool RecordList::savePanelRow(const RecordValues& values, bool editing, const RecordValues& originalKey) {
    if (!textsFit(values))
        return false;
    // Success and failure each show their own message; a failed edit's message names an unchanged
    // row as a likely cause.
    const bool done = editing ? edit(values, originalKey) : add(values);
    if (done)
        ShowMessageKind(dm_.prompter(), 1,
                        editing ? QStringLiteral("Data telah terupdate...") : QStringLiteral("Data telah tersimpan..."));
    else
        ShowMessageKind(dm_.prompter(), 2,
                        editing ? QStringLiteral("Maaf, Data Gagal terupdate, kemungkinan karena tidak ada perubahan data...!")
                                : QStringLiteral("Maaf, Data Gagal tersimpan...!"));
    return done;
}

// Cell editing allows every column that is not read-only, not the detail flag and not part of the
// key; RowKey on an empty row is used here only for its key column names.
void RecordList::editInGrid() {
    QStringList editable;
    const RecordValues key = RowKey(form_, {});
    for (const ColumnDecl& c : form_.columns)
        if (!c.readOnly && std::strcmp(c.name, kFlagDetail.name) != 0 && !key.contains(QString::fromUtf8(c.name)))
            editable << QString::fromUtf8(c.name);
    model_->setWriter(
        [this](const RecordValues& row, const QString& column, const QString& value) {
            RecordValues changed = row;
            changed.insert(column, value);
            // Each cell change becomes a full edit with that one column replaced; the key columns
            // are not editable, so the row's own key still finds it.
            return edit(changed, RowKey(form_, row));
        },
        editable);
}

bool RecordList::checkCode(const ColumnDecl& column, const QString& code) { return CheckCode(dm_, column, code); }

QString RecordList::codeDescription(const ColumnDecl& column, const QString& code) {
    return CodeDescription(dm_, column, code);
}

QString RecordList::codeDescription(const ColumnDecl& column, const QString& code, const RecordValues& values) {
    return CodeDescription(dm_, column, code, CodeWithinCondition(hooks_.entry, QString::fromUtf8(column.name), values));
}

QString RecordList::codeFilter(const QString& column, const RecordValues& values) const {
    const QString within = CodeWithinCondition(hooks_.entry, column, values);
    return within.isEmpty() ? QString() : QStringLiteral("WHERE ") + within;
}

// The key check applies only to a single key column, or to keyCheckColumn, and only when that
// column is text without a code table; otherwise there is nothing to check.
const ColumnDecl* RecordList::typedKey() const {
    if (form_.keyColumns.size() != 1 && !hooks_.keyCheckColumn)
        return nullptr;
    const ColumnDecl* key = form_.findColumn(hooks_.keyCheckColumn ? hooks_.keyCheckColumn : form_.keyColumns[0]);
    return key && key->type == ColumnType::Text && !*key->codeTable ? key : nullptr;
}

bool RecordList::checkKeyFree(const ColumnDecl& key, const QString& value, bool editing, const QString& originalValue) {
    // A blank key passes without a query.
    if (value.trimmed().isEmpty())
        return true;
    const QString column = db::QuoteIdentifier(QString::fromUtf8(key.name));
    auto taken = [&](const char* table) {
        QString sql = QStringLiteral("SELECT COUNT(*) AS hasil FROM ") +
                      db::QuoteIdentifier(dm_.session().NamaDatabase) + QLatin1Char('.') +
                      db::QuoteIdentifier(QString::fromUtf8(table)) + QStringLiteral(" WHERE ") + column +
                      QLatin1Char('=') + QuoteSql(value);
        // While editing, the row's own original value is left out, so keeping the key unchanged
        // passes: editing "A1" to "A1" counts 0 rows.
        if (editing)
            sql += QStringLiteral(" AND ") + column + QStringLiteral(" NOT IN (") + QuoteSql(originalValue) +
                   QLatin1Char(')');
        return GetSqlValue(dm_, sql) != QLatin1String("0");
    };
    // Free only when neither the form's table (if counted) nor keyCheckTable holds the value; a
    // hit in either shows the column's caption with the message.
    if (!(hooks_.keyCheckOwnTable && taken(form_.table)) && !(hooks_.keyCheckTable && taken(hooks_.keyCheckTable)))
        return true;
    ShowMessageKind(dm_.prompter(), 2, QString::fromUtf8(*key.caption ? key.caption : key.name) +
                                           QStringLiteral(" sudah ada...!"));
    return false;
}

namespace {
// The save-check callback has no captures, so the list and the edit state reach it through this
// struct passed as the void* argument.
struct OthersContext {
    RecordList* list;
    bool editing;
    const RecordValues* originalKey;
};
} // namespace

bool RecordList::checkSave(const RecordValues& values, bool editing, const RecordValues& originalKey) {
    if (!textsFit(values))
        return false;
    OthersContext context{this, editing, &originalKey};
    auto othersHold = [](const SaveCheck& check, const RecordValues& row, void* c) {
        auto* ctx = static_cast<OthersContext*>(c);
        DataModule& dm = ctx->list->dm();
        const FormDecl& form = ctx->list->form();
        // A Listed check counts rows of another table whose onColumn (or the same column name)
        // equals the row's trimmed value.
        if (check.kind == SaveCheck::Kind::Listed) {
            const char* column = *check.onColumn ? check.onColumn : check.column;
            return GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) AS hasil FROM ") +
                                       dm.qualified(QString::fromUtf8(check.table)) + QStringLiteral(" WHERE ") +
                                       db::QuoteIdentifier(QString::fromUtf8(column)) + QLatin1Char('=') +
                                       QuoteSql(row.value(QString::fromUtf8(check.column)).trimmed())) !=
                   QLatin1String("0");
        }
        // Any other check counts rows of the form's own table whose column holds the check's fixed
        // value, leaving out the row being edited.
        QString sql = QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + dm.qualified(QString::fromUtf8(form.table)) +
                      QStringLiteral(" WHERE ") + db::QuoteIdentifier(QString::fromUtf8(check.column)) +
                      QLatin1Char('=') + QuoteSql(QString::fromUtf8(check.value));
        if (ctx->editing)
            sql += QStringLiteral(" AND NOT (") + KeyCondition(form, *ctx->originalKey) + QLatin1Char(')');
        return GetSqlValue(dm, sql) != QLatin1String("0");
    };
    // SaveProblem decides what each count means and returns the text to show, empty when the save
    // may go on.
    const QString problem = SaveProblem(hooks_.entry, values, dm_.session().TanggalSistem, othersHold, &context);
    if (problem.isEmpty())
        return true;
    ShowMessageKind(dm_.prompter(), 2, problem);
    return false;
}

// The share still free out of 100: the column summed over every other row. With rows of 30 and 45,
// editing the 45 row leaves 100 - 30 = 70; without shareOfHundred there is no limit.
std::optional<Decimal> RecordList::shareRoom(bool editing, const RecordValues& originalKey) {
    if (!hooks_.entry.shareOfHundred)
        return std::nullopt;
    QString sql = QStringLiteral("SELECT SUM(") + db::QuoteIdentifier(QString::fromUtf8(hooks_.entry.shareOfHundred)) +
                  QStringLiteral(") AS hasil FROM ") + dm_.qualified(QString::fromUtf8(form_.table));
    if (editing)
        sql += QStringLiteral(" WHERE NOT (") + KeyCondition(form_, originalKey) + QLatin1Char(')');
    // A result that does not parse, as from SUM over no rows, counts as Decimal().
    const Decimal taken = Decimal::parse(GetSqlValue(dm_, sql).trimmed()).value_or(Decimal());
    return Decimal::fromInt(100) - taken;
}

QString RecordList::searchColumn() const {
    return form_.keyColumns.empty() ? QString() : QString::fromUtf8(form_.keyColumns[0]);
}

// Returns the model row of the first match, or -1 for blank text, a form without keys, or no
// match.
int RecordList::search(const QString& text) {
    const QString t = text.trimmed();
    const QString key = searchColumn();
    if (t.isEmpty() || key.isEmpty())
        return -1;
    // A prefix match among the loaded rows wins before any query runs.
    const int row = model_->findPrefix(key, t);
    if (row >= 0 || !hooks_.searchIgnores)
        return row;
    // Each ignored character is stripped from the stored key by nesting one REPLACE per character,
    // so with "-" the text "001023" matches "001-02-3".
    QString stripped = db::QuoteIdentifier(key);
    for (const QChar c : QString::fromUtf8(hooks_.searchIgnores))
        stripped = QStringLiteral("REPLACE(%1, %2, '')").arg(stripped, QuoteSql(QString(c)));
    // Among the rows the list shows, so a match hidden by the filter does not mask one shown.
    const QString found = GetSqlValue(
        dm_, QStringLiteral("SELECT ") + db::QuoteIdentifier(key) + QStringLiteral(" FROM ") +
                 QualifiedTable(form_, dm_.session().NamaDatabase) + QLatin1Char(' ') +
                 WhereAnd(model_->filter(), stripped + QStringLiteral(" = ") + QuoteSql(t)) + QStringLiteral(" ORDER BY ") +
                 db::QuoteIdentifier(key) + QStringLiteral(" LIMIT 1"));
    // The key found is then located in the model by exact value; -1 when the model does not hold
    // it.
    return found.isEmpty() ? -1 : model_->findEqual(key, found);
}

QList<Office> RecordList::offices() {
    return hooks_.officeBox && hooks_.officeBox->offices ? hooks_.officeBox->offices(dm_) : QList<Office>{};
}

// Without an office box the office is ignored.
void RecordList::chooseOffice(const Office& office) {
    if (!hooks_.officeBox)
        return;
    office_ = office;
    applyOfficeFilter();
}

void RecordList::setKonsol(bool down) {
    if (!hooks_.officeBox)
        return;
    konsol_ = down;
    applyOfficeFilter();
}

// Requires an office box; its callers return early without one.
void RecordList::applyOfficeFilter() {
    QStringList parts;
    if (*hooks_.officeBox->condition)
        parts << QString::fromUtf8(hooks_.officeBox->condition);
    const QString column = db::QuoteIdentifier(QString::fromUtf8(hooks_.officeBox->officeColumn));
    // Konsol shows only the "000" rows whatever office is chosen; the consolidated office adds no
    // office condition, leaving the box's condition alone.
    if (konsol_)
        parts << column + QStringLiteral(" = '000'");
    else if (!office_.consolidated())
        parts << column + QStringLiteral(" = ") + QuoteSql(office_.sandiCabang);
    officeCondition_ = parts.join(QStringLiteral(" AND "));
    applyFilter();
}

// Only forms with searchNarrows narrow the list; blank text clears the search condition.
void RecordList::narrowTo(const QString& text) {
    const QString key = searchColumn();
    if (!hooks_.searchNarrows || key.isEmpty())
        return;
    searchCondition_.clear();
    if (!text.trimmed().isEmpty()) {
        QString stripped = db::QuoteIdentifier(key);
        for (const QChar c : QString::fromUtf8(hooks_.searchIgnores ? hooks_.searchIgnores : ""))
            stripped = QStringLiteral("REPLACE(%1, %2, '')").arg(stripped, QuoteSql(QString(c)));
        // The text is matched anywhere in the stripped key, as typed; "02" keeps "001-02-3".
        searchCondition_ = stripped + QStringLiteral(" LIKE ") + QuoteSql(QLatin1Char('%') + text + QLatin1Char('%'));
    }
    applyFilter();
}

// "12" waits, "1234" searches, and clearing the box searches again to restore the list.
bool RecordList::searchesWhileTyping(const QString& text) const {
    const qsizetype length = text.trimmed().size();
    return hooks_.searchWhileTyping && (length > 3 || length == 0);
}

// The office and search conditions are ANDed; with neither the model gets no filter at all.
void RecordList::applyFilter() {
    QStringList parts;
    for (const QString* p : {&officeCondition_, &searchCondition_})
        if (!p->isEmpty())
            parts << *p;
    model_->setFilter(parts.isEmpty() ? QString() : QStringLiteral("WHERE ") + parts.join(QStringLiteral(" AND ")));
}

// With an office box Import works on the chosen office; otherwise, and always for Import All, on
// the consolidated office.
ImportRun RecordList::runImport(Progress& progress) { return importFor(hooks_.officeBox ? office_ : ConsolidatedOffice(), progress); }

ImportRun RecordList::runImportAll(Progress& progress) { return importFor(ConsolidatedOffice(), progress); }

ImportRun RecordList::importFor(const Office& office, Progress& progress) {
    // Without an import, or in the konsol view, an empty ImportRun is returned and nothing runs.
    if (!hasImport() || konsol_)
        return {};
    // A database error becomes a Failed run carrying its description, for the caller to list.
    try {
        return RunFormImport(dm_, form_, reportDate_, office, progress);
    } catch (const db::DbError& e) {
        // Never into the window's event loop: the reason goes to the error list.
        return {.outcome = ImportRun::Outcome::Failed, .error = db::DescribeDbError(e)};
    }
}

// When the entry rules narrow a column's codes, the code must first exist within that condition;
// CodeAllowed then has the last word.
bool RecordList::checkCodeAllowed(const QString& column, const RecordValues& values) {
    const QString within = CodeWithinCondition(hooks_.entry, column, values);
    if (!within.isEmpty()) {
        const ColumnDecl* c = form_.findColumn(column.toUtf8().constData());
        if (c && !CheckCode(dm_, *c, values.value(column), within))
            return false;
    }
    if (CodeAllowed(hooks_.entry, column, values))
        return true;
    ShowMessageKind(dm_.prompter(), 2, QStringLiteral("Kode sandi tersebut tidak ada"));
    return false;
}

// The other form's sum for the chosen office, or over every office but "000" for the consolidated
// one; the fixed condition is joined with AND before the office test.
Decimal RecordList::otherTotal(const OtherFormTotal& other) {
    const QString office = db::QuoteIdentifier(QString::fromUtf8(other.officeColumn));
    QString sum = QStringLiteral("SUM(") +
                  (other.terms.empty() ? db::QuoteIdentifier(QString::fromUtf8(other.column)) : SignedSumSql(other.terms)) +
                  QLatin1Char(')');
    // ABS wraps the whole sum, not each row.
    if (other.absolute)
        sum = QStringLiteral("ABS(") + sum + QLatin1Char(')');
    const QString sql = QStringLiteral("SELECT ") + sum +
                        QStringLiteral(" FROM ") + dm_.qualified(QString::fromUtf8(other.table)) +
                        QStringLiteral(" WHERE ") + QString::fromUtf8(other.condition) + QStringLiteral(" AND ") + office +
                        (office_.consolidated() ? QStringLiteral(" <> '000'") : QStringLiteral(" = ") + QuoteSql(office_.sandiCabang));
    return Decimal::parse(GetSqlValue(dm_, sql).trimmed()).value_or(Decimal());
}

// The warning compares the formatted texts of the two totals; an index beyond the shown totals
// skips the check.
void RecordList::checkTotals() {
    if (!hooks_.totalsMatch)
        return;
    const QList<QPair<QString, QString>> shown = totals();
    const TotalsMatch& m = *hooks_.totalsMatch;
    if (m.first < shown.size() && m.second < shown.size() && shown[m.first].second != shown[m.second].second)
        ShowMessageKind(dm_.prompter(), 2, QString::fromUtf8(m.warning));
}

Decimal RecordList::amountOf(const TotalDecl& t) {
    if (t.other)
        return otherTotal(*t.other);
    // A total with neither column nor terms counts rows.
    const bool count = !*t.column && t.terms.empty();
    QString select = QStringLiteral("SELECT COUNT(*)");
    if (!count)
        select = QStringLiteral("SELECT SUM(") +
                 (t.terms.empty() ? db::QuoteIdentifier(QString::fromUtf8(t.column)) : SignedSumSql(t.terms)) +
                 QLatin1Char(')');
    // The office's rows, whatever the search shows.
    const QString from = QStringLiteral(" AS total FROM ") + QualifiedTable(form_, dm_.session().NamaDatabase) +
                         (officeCondition_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + officeCondition_);
    // Only the office condition applies, so a narrowing search never changes the totals; an
    // unparsable result counts as Decimal().
    return Decimal::parse(GetSqlValue(dm_, select + from)).value_or(Decimal());
}

QList<QPair<QString, QString>> RecordList::totals() {
    QList<QPair<QString, QString>> out;
    QList<Decimal> amounts;
    for (const TotalDecl& t : hooks_.totals) {
        // A count is formatted without decimals, every other figure with two.
        const bool count = !t.other && !*t.column && t.terms.empty() && t.differenceOf < 0;
        // A difference reads totals already computed, so it must come after the two it uses; an
        // index not yet reached reads as Decimal(). With totals 500 and 300, difference 0 minus 1
        // gives 200.
        const Decimal amount =
            t.differenceOf >= 0 ? amounts.value(t.differenceOf) - amounts.value(t.minus) : amountOf(t);
        amounts.append(amount);
        out.append({QString::fromUtf8(t.caption),
                    FormatAmount(amount, count ? QStringLiteral("#,#0") : QStringLiteral("#,#0.00"))});
    }
    return out;
}

// An index outside the declared totals gives Decimal().
Decimal RecordList::totalAmount(int index) {
    return index >= 0 && size_t(index) < hooks_.totals.size() ? amountOf(hooks_.totals[size_t(index)]) : Decimal();
}

// A total is bold when its text differs from the total named by boldUnlessEqualTo, or when it is a
// difference whose text is not the formatted zero.
QList<bool> RecordList::emphasised(const QList<QPair<QString, QString>>& shown) const {
    QList<bool> out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const TotalDecl* t = i < qsizetype(hooks_.totals.size()) ? &hooks_.totals[std::size_t(i)] : nullptr;
        const int other = t ? t->boldUnlessEqualTo : -1;
        // A difference shows bold while there is one.
        out.append((other >= 0 && other < shown.size() && shown[i].second != shown[other].second) ||
                   (t && t->differenceOf >= 0 && shown[i].second != FormatAmount(Decimal(), QStringLiteral("#,#0.00"))));
    }
    return out;
}

} // namespace mirel::forms
