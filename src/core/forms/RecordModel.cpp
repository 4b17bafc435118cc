/*
 * A paged table model over one form's table. `reload` counts the rows under `filter_` and empties
 * the page cache. `row` fetches pages of `kPageRows` on demand and keeps at most `kCachedPages` of
 * them, dropping the one fetched first. Every held row lists the declared columns in order, then
 * the row id when the form has one, then the looked-up values; `shown_` maps each grid column onto
 * that layout through `at`. Finds number rows in the list's own order, and `setData` hands an edit
 * to the writer, then drops that row's page so it is read again.
 */
#include "core/forms/RecordModel.h"

#include "core/base/SqlText.h"
#include "core/data/Db.h"
#include "core/forms/DisplayFormat.h"

#include <algorithm>
#include <cstring>

namespace mirel::forms {

namespace {

QString q(const char* n) { return db::QuoteIdentifier(QString::fromUtf8(n)); }

// Result text in RecordValues form.
QString valueText(const db::Result& r, int col, ColumnType type) {
    if (r.isNull(col))
        return {};
    switch (type) {
    case ColumnType::Number:
        return r.decimal(col).toString();
    case ColumnType::Date: {
        const QDate d = r.date(col);
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    default:
        return r.text(col);
    }
}

// Stands in for the key declaration when pages are keyed by the row id, so `SqlValue` can format
// the last id read.
const ColumnDecl kRowIdKey{.name = "id", .type = ColumnType::Integer};

// A number that does not parse is shown as stored, while an unparseable date shows blank; the raw
// text stays available through EditRole and ValueRole.
QString displayText(const ColumnDecl& c, const QString& value) {
    switch (c.type) {
    case ColumnType::Number: {
        const auto d = Decimal::parse(value);
        return d ? FormatAmount(*d, QString::fromUtf8(c.format)) : value;
    }
    case ColumnType::Date: {
        const QDate d = QDate::fromString(value, Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    default:
        return value;
    }
}

// LIKE pattern of a prefix: the wildcards of the text are plain characters.
QString likePrefix(const QString& text) {
    // The escape character is doubled first, so the escapes added for `%` and `_` are not doubled
    // again. For example, "A_1" becomes the pattern A|_1% before quoting.
    QString escaped = text;
    escaped.replace(QLatin1Char('|'), QStringLiteral("||"))
        .replace(QLatin1Char('%'), QStringLiteral("|%"))
        .replace(QLatin1Char('_'), QStringLiteral("|_"));
    return QuoteSql(escaped + QLatin1Char('%')) + QStringLiteral(" ESCAPE '|'");
}

} // namespace

RecordModel::RecordModel(db::Connection& con, const FormDecl& form, const QString& database, QObject* parent)
    : QAbstractTableModel(parent), con_(con), form_(form), database_(database) {
    // flag_detail is never held or shown, so column indexes in `columns_` skip it.
    for (const ColumnDecl& c : form.columns)
        if (std::strcmp(c.name, kFlagDetail.name) != 0) {
            shown_.push_back({&c, columns_.size(), QString::fromUtf8(*c.caption ? c.caption : c.name)});
            columns_.push_back(&c);
        }
    // Looked-up values sit after the declared columns and, for forms with a row id, after the id
    // too.
    lookedUpAt_ = columns_.size() + (form.rowId ? 1 : 0);
    const auto lookedUp = RecordHooksOf(form).lookedUp;
    // Reserving the exact size means the pushes below never reallocate, so the `&lookedUp_.back()`
    // pointers kept in `shown_` stay valid.
    lookedUp_.reserve(lookedUp.size()); // shown_ points into it
    for (const LookedUpColumn& l : lookedUp) {
        lookedUp_.push_back({.name = l.name, .type = ColumnType::Text, .caption = l.caption, .readOnly = true});
        shown_.push_back({&lookedUp_.back(), lookedUpAt_ + lookedUp_.size() - 1, QString::fromUtf8(l.caption)});
    }
}

// Replaces the shown columns with the grid's order, captions and bold flags. A grid entry that
// names no held or looked-up column is dropped.
void RecordModel::setGridColumns(std::span<const GridColumn> grid) {
    beginResetModel();
    shown_.clear();
    for (const GridColumn& g : grid) {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (std::strcmp(columns_[i]->name, g.column) == 0)
                shown_.push_back({columns_[i], i, QString::fromUtf8(g.caption), g.bold});
        for (std::size_t i = 0; i < lookedUp_.size(); ++i)
            if (std::strcmp(lookedUp_[i].name, g.column) == 0)
                shown_.push_back({&lookedUp_[i], lookedUpAt_ + i, QString::fromUtf8(g.caption), g.bold});
    }
    endResetModel();
}

void RecordModel::setWriter(Writer writer, QStringList editableColumns) {
    writer_ = std::move(writer);
    editable_ = std::move(editableColumns);
}

// The declared list order comes first, then each key column not already named, then the id, so the
// order stays total. For example, order "nama", key "kode" and a row id give ORDER BY nama, kode,
// id, with each name quoted.
QString RecordModel::orderBy() const {
    QStringList keys;
    if (const char* order = RecordHooksOf(form_).listOrder)
        keys << q(order);
    for (const char* k : form_.keyColumns)
        if (!keys.contains(q(k)))
            keys << q(k);
    if (form_.rowId && !keys.contains(QStringLiteral("`id`")))
        keys << QStringLiteral("`id`");
    return keys.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// Matches the layout `row` reads: the id first (when present), then the columns, then one subquery
// per looked-up column.
QString RecordModel::selectList() const {
    QStringList names;
    if (form_.rowId)
        names << QStringLiteral("`id`");
    for (const ColumnDecl* c : columns_)
        names << q(c->name);
    for (const LookedUpColumn& l : RecordHooksOf(form_).lookedUp)
        names << lookedUpExpression(l);
    return names.join(QStringLiteral(", "));
}

// A subquery per looked-up column: several matches can neither repeat the
// row nor upset the count and the pages. Names are the declaration's; the
// ignored characters are quoted.
QString RecordModel::lookedUpExpression(const LookedUpColumn& l) const {
    // Each ignored character is removed from both sides of the match. For example, ignores ".-"
    // gives REPLACE(REPLACE(x, '.', ''), '-', '').
    const auto stripped = [&](QString expression) {
        for (const QChar c : QString::fromUtf8(l.ignores))
            expression = QStringLiteral("REPLACE(%1, %2, '')").arg(expression, QuoteSql(QString(c)));
        return expression;
    };
    return QStringLiteral("(SELECT MIN(lk.%1) FROM %2.%3 lk WHERE %4 = %5) AS %6")
        .arg(q(l.column), db::QuoteIdentifier(database_), q(l.table), stripped(QStringLiteral("lk.") + q(l.match)),
             stripped(QualifiedTable(form_, database_) + QLatin1Char('.') + q(l.by)), q(l.name));
}

// Holds only the declared columns, without the id or the looked-up values.
QString RecordModel::listQuery() const {
    QStringList names;
    for (const ColumnDecl* c : columns_)
        names << q(c->name);
    return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           QualifiedTable(form_, database_) + QLatin1Char(' ') + filter_ + orderBy();
}

// The grid's caption wins; otherwise the declared caption, or the name when the caption is empty.
QString RecordModel::captionOf(const ColumnDecl& column) const {
    for (const Shown& s : shown_)
        if (s.decl == &column)
            return s.caption;
    return QString::fromUtf8(*column.caption ? column.caption : column.name);
}

// No row is read here; pages come later through `row`. A count query that returns no row leaves
// the list empty.
void RecordModel::reload() {
    beginResetModel();
    pages_.clear();
    pageOrder_.clear();
    db::Result r = con_.query(QStringLiteral("SELECT COUNT(*) FROM ") + QualifiedTable(form_, database_) +
                              QLatin1Char(' ') + filter_);
    count_ = r.next() ? static_cast<int>(r.toInt(0)) : 0;
    endResetModel();
}

const RecordModel::Row* RecordModel::row(int index) const {
    if (index < 0 || index >= count_)
        return nullptr;
    // For example, if `kPageRows` were 100, row 250 would be slot 50 of page 2.
    const int page = index / kPageRows;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        db::Result r = con_.query(pageQuery(page));
        std::vector<Row> rows;
        // In the result the id comes first, but in the held row it is moved after the columns.
        const int offset = form_.rowId ? 1 : 0;
        while (r.next()) {
            Row values;
            values.reserve(columns_.size() + 1);
            for (std::size_t c = 0; c < columns_.size(); ++c)
                values.push_back(valueText(r, static_cast<int>(c) + offset, columns_[c]->type));
            if (form_.rowId)
                values.push_back(r.text(0));
            for (std::size_t l = 0; l < lookedUp_.size(); ++l)
                values.push_back(r.text(static_cast<int>(columns_.size() + l) + offset));
            rows.push_back(std::move(values));
        }
        // The page fetched earliest goes first: a hit does not move a page in `pageOrder_`.
        if (static_cast<int>(pages_.size()) >= kCachedPages) {
            pages_.remove(pageOrder_.front());
            pageOrder_.erase(pageOrder_.begin());
        }
        it = pages_.insert(page, std::move(rows));
        pageOrder_.push_back(page);
    }
    const std::size_t at = static_cast<std::size_t>(index % kPageRows);
    // A page shorter than expected (rows gone since the count) gives null for the missing slots.
    return at < it->size() ? &(*it)[at] : nullptr;
}

// Scrolling on reads the page after a held one from its last key, so a page
// deep in a long list costs what the first does; other pages, and every page
// of a list in a declared order, skip rows.
QString RecordModel::pageQuery(int page) const {
    const QString head = QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") +
                         QualifiedTable(form_, database_) + QLatin1Char(' ');
    // The keyset form needs a full previous page, one usable key, key order, and a filter that is
    // empty or a plain WHERE, so that `WhereAnd` can join the key condition to it.
    const auto previous = pages_.constFind(page - 1);
    const int keyIndex = singleKeyIndex();
    const QString filter = filter_.trimmed();
    const bool plainFilter = filter.isEmpty() || filter.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive);
    const bool keyOrder = !RecordHooksOf(form_).listOrder;
    if (previous != pages_.constEnd() && keyIndex >= 0 && keyOrder && plainFilter &&
        previous->size() == std::size_t(kPageRows)) {
        const QString last = previous->back()[static_cast<std::size_t>(keyIndex)];
        const ColumnDecl& key = keyIndex < int(columns_.size()) ? *columns_[std::size_t(keyIndex)] : kRowIdKey;
        const QString after = q(form_.keyColumns[0]) + QStringLiteral(" > ") + SqlValue(key, last);
        return head + WhereAnd(filter, after) + orderBy() + QStringLiteral(" LIMIT %1").arg(kPageRows);
    }
    // The qint64 product keeps the offset from overflowing `int` for very deep pages.
    return head + filter_ + orderBy() + QStringLiteral(" LIMIT %1 OFFSET %2").arg(kPageRows).arg(qint64(page) * kPageRows);
}

// Position in a held row of the one key column that orders the list, or -1
// when the order needs more than one column or the key may be NULL.
int RecordModel::singleKeyIndex() const {
    if (form_.keyColumns.size() != 1)
        return -1;
    const char* key = form_.keyColumns[0];
    // The held index of the id is `columns_.size()`, which is where `row` stores it.
    if (std::strcmp(key, "id") == 0 && form_.rowId)
        return static_cast<int>(columns_.size()); // the row number is held after the columns
    // In a form with a row id, any key other than id gives -1, so those lists page by offset.
    if (form_.rowId)
        return -1;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (std::strcmp(columns_[c]->name, key) == 0)
            return columns_[c]->type == ColumnType::Date ? -1 : static_cast<int>(c);
    return -1;
}

// Out of range gives an empty map. Looked-up values are not included, only the table's own columns
// and the id.
RecordValues RecordModel::rowValues(int index) const {
    RecordValues out;
    const Row* r = row(index);
    if (!r)
        return out;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        out.insert(QString::fromUtf8(columns_[c]->name), (*r)[c]);
    if (form_.rowId)
        out.insert(QStringLiteral("id"), (*r)[columns_.size()]);
    return out;
}

int RecordModel::findPrefix(const QString& column, const QString& text) {
    return findWhere(column, QStringLiteral("LIKE ") + likePrefix(text));
}

int RecordModel::findEqual(const QString& column, const QString& value) {
    return findWhere(column, QStringLiteral("= ") + QuoteSql(value));
}

// Row number, in the list's order, of the first row whose column meets the condition.
int RecordModel::findKey(const QString& joined) {
    // The key columns are joined with '/', so `joined` must be in the same form. For example, keys
    // kode and sub with values 01 and A match "01/A".
    QStringList key;
    for (const char* k : form_.keyColumns)
        key << db::QuoteIdentifier(QString::fromUtf8(k));
    if (key.isEmpty())
        return -1;
    return findExpression(QStringLiteral("CONCAT_WS('/', ") + key.join(QStringLiteral(", ")) + QLatin1Char(')'),
                          QStringLiteral("= ") + QuoteSql(joined));
}

int RecordModel::findWhere(const QString& column, const QString& condition) {
    return findExpression(db::QuoteIdentifier(column), condition);
}

int RecordModel::findExpression(const QString& expression, const QString& condition) {
    // `mid(1)` drops the leading space, so the OVER clause reads "ORDER BY ...", giving the same
    // numbering as the list under the same filter.
    const QString sql = QStringLiteral("SELECT rn FROM (SELECT ROW_NUMBER() OVER (%1) AS rn, %2 AS k FROM %3 %4) x "
                                       "WHERE k %5 ORDER BY rn LIMIT 1")
                            .arg(orderBy().mid(1), expression, QualifiedTable(form_, database_), filter_, condition);
    db::Result r = con_.query(sql);
    // ROW_NUMBER starts at 1, so subtracting 1 gives the model row; no match gives -1.
    return r.next() ? static_cast<int>(r.toInt(0)) - 1 : -1;
}

int RecordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int RecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Roles other than these get nothing, before any row is fetched.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != ValueRole && role != BoldRole &&
        role != Qt::TextAlignmentRole)
        return {};
    const ColumnDecl& c = column(index.column());
    if (role == Qt::TextAlignmentRole)
        return c.type == ColumnType::Number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    const Row* r = row(index.row());
    if (!r)
        return {};
    const Shown& shown = shown_[static_cast<std::size_t>(index.column())];
    // Bold comes from the grid column itself, or from the form's per-row test over the row's
    // values.
    if (role == BoldRole)
        return shown.bold || (bold_ && bold_(rowValues(index.row())));
    const QString& value = (*r)[shown.at];
    // Only DisplayRole is formatted; EditRole and ValueRole give the stored text.
    return role == Qt::DisplayRole ? displayText(c, value) : value;
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnDecl& c = column(section);
    if (role == Qt::DisplayRole)
        return shown_[static_cast<std::size_t>(section)].caption;
    // ColumnNameRole and UserRole both give the column's declared name, whatever its caption.
    if (role == ColumnNameRole || role == Qt::UserRole)
        return QString::fromUtf8(c.name);
    return {};
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // True only for declared table columns; the id and looked-up values lie past
    // `columns_.size()`.
    const auto isHeld = [&] { return shown_[static_cast<std::size_t>(index.column())].at < columns_.size(); };
    // A cell takes typing only when a writer is set, the column is held, and its name is listed as
    // editable.
    if (index.isValid() && writer_ && isHeld() && editable_.contains(QString::fromUtf8(column(index.column()).name)))
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const RecordValues current = rowValues(index.row());
    // The writer gets the row as it was, the column name and the typed text; if it refuses,
    // nothing changes.
    if (!writer_(current, QString::fromUtf8(column(index.column()).name), value.toString()))
        return false;
    // The row is read again from the table, as the database now holds it.
    pages_.remove(index.row() / kPageRows);
    std::erase(pageOrder_, index.row() / kPageRows);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

} // namespace mirel::forms
