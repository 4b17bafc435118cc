#pragma once
// The rows of a form table as an item model that reads pages on demand: the
// list knows its row count at once and fetches only the pages on screen, so a
// list of 100,000 loans opens at once and keeps its memory flat.
#include "core/forms/RecordHooks.h"
#include "core/forms/RecordStatements.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

namespace mirel::db {
class Connection;
}

namespace mirel::forms {

class RecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageRows = 200;
    static constexpr int kCachedPages = 8;
    // Qt::UserRole gives the column's value as text (RecordValues form).
    static constexpr int ValueRole = Qt::UserRole;
    static constexpr int ColumnNameRole = Qt::UserRole + 1; // header: the column's name
    static constexpr int BoldRole = Qt::UserRole + 2;       // true: the row is drawn bold

    RecordModel(db::Connection& con, const FormDecl& form, const QString& database, QObject* parent = nullptr);

    // "WHERE ..." over the form table, or empty; takes effect at the next reload.
    void setFilter(const QString& where) { filter_ = where; }
    const QString& filter() const { return filter_; }
    // Re-reads the count and forgets every page.
    void reload();

    // Rows drawn bold; a typed value is written back through `writer`
    // (in-grid forms only): true when the row was saved.
    void setBoldRule(std::function<bool(const RecordValues&)> rule) { bold_ = std::move(rule); }
    using Writer = std::function<bool(const RecordValues& row, const QString& column, const QString& value)>;
    void setWriter(Writer writer, QStringList editableColumns);

    // Only these columns in the grid, under their captions; every row still
    // holds all its values (rowValues). A looked-up column is named like a
    // form column.
    void setGridColumns(std::span<const GridColumn> grid);

    // The list as it stands (filter and order) with every held column, for an
    // export that reads it whole; `heldColumns` gives its columns in order.
    QString listQuery() const;
    const std::vector<const ColumnDecl*>& heldColumns() const { return columns_; }
    // The caption a held column shows under: the grid's, else its declared one.
    QString captionOf(const ColumnDecl& column) const;

    // The declared column shown in a grid column (a looked-up one: read-only text).
    const ColumnDecl& column(int section) const { return *shown_[static_cast<std::size_t>(section)].decl; }
    RecordValues rowValues(int row) const;
    // The first row whose `column` starts with `text` (ignoring case), or -1.
    int findPrefix(const QString& column, const QString& text);
    // The first row whose `column` equals `value`, or -1.
    int findEqual(const QString& column, const QString& value);
    // The row whose key values joined by "/" are `joined` (as the month's
    // validation names a row), or -1.
    int findKey(const QString& joined);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Pages held now; for the memory check of long lists.
    int cachedPages() const { return static_cast<int>(pages_.size()); }

private:
    using Row = std::vector<QString>;
    const Row* row(int index) const;
    QString orderBy() const;
    QString pageQuery(int page) const;
    int singleKeyIndex() const;
    QString selectList() const;
    QString lookedUpExpression(const LookedUpColumn& l) const;
    int findWhere(const QString& column, const QString& condition);
    int findExpression(const QString& expression, const QString& condition);

    struct Shown {
        const ColumnDecl* decl = nullptr;
        std::size_t at = 0; // index into a Row
        QString caption;
        bool bold = false;
    };

    db::Connection& con_;
    const FormDecl& form_;
    QString database_;
    QString filter_;
    std::vector<const ColumnDecl*> columns_; // held, in record order (no flag_detail)
    // A Row holds columns_, the row number of a form that has one, then these.
    std::vector<ColumnDecl> lookedUp_;
    std::size_t lookedUpAt_ = 0;
    std::vector<Shown> shown_;               // grid columns
    int count_ = 0;
    mutable QHash<int, std::vector<Row>> pages_;
    mutable std::vector<int> pageOrder_; // oldest first
    std::function<bool(const RecordValues&)> bold_;
    Writer writer_;
    QStringList editable_;
};

} // namespace mirel::forms
