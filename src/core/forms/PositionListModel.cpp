/*
 * Shows the list's rows for the branch shown as a Qt table, keeping them in rows_ and the column
 * titles in titles_, which are taken once from the grid columns at construction. reload re-reads
 * every row and keeps the model's indexes when the row count is unchanged. setData compares the
 * typed value with the cached row, writes it through the list, then reloads so that the grid shows
 * what the database holds. readOnly_ blocks editing both in flags and in setData.
 */
#include "core/forms/PositionListModel.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/forms/DisplayFormat.h"

namespace mirel::forms {

PositionListModel::PositionListModel(PositionList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    // The titles are copied here so that setHeaderData can rename a column without touching the
    // column declarations.
    for (const PositionGridColumn& c : list_.gridColumns())
        titles_ << c.title;
}

void PositionListModel::reload() {
    std::vector<PositionRow> rows = list_.readRows();
    // An equal, non-empty count is taken as the same lines; a different count, or an empty cache,
    // resets the model instead.
    if (rows.size() == rows_.size() && !rows_.empty()) {
        // Same lines: refresh in place, so an edit being committed keeps its index.
        rows_ = std::move(rows);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const PositionRow* PositionListModel::rowAt(int row) const {
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

int PositionListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PositionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(list_.gridColumns().size());
}

QVariant PositionListModel::data(const QModelIndex& index, int role) const {
    const PositionRow* row = rowAt(index.row());
    // rowAt returns null for a row outside the cache, and columns past the declared ones give no
    // data.
    if (!row || index.column() >= columnCount())
        return {};
    const PositionGridColumn& c = columnAt(index.column());
    // BoldRole is answered for every column, before the display and edit roles are filtered.
    if (role == BoldRole)
        return row->emphasised();
    if (role == Qt::TextAlignmentRole && c.role == GridRole::Amount)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (c.role) {
    case GridRole::Code:
        return row->code;
    case GridRole::Caption:
        return row->caption;
    case GridRole::Mapping:
        return row->mappings.value(c.slot);
    case GridRole::Amount: {
        const Decimal& a = row->amounts[size_t(c.slot)];
        // The editor starts from the raw decimal text, while the display is formatted, and it is
        // blank when the LEFT JOIN found no form row for the line.
        if (role == Qt::EditRole)
            return a.toString();
        return row->hasRow ? FormatAmount(a, c.format) : QString();
    }
    }
    return {};
}

QVariant PositionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return titles_[section];
    // UserRole on a header gives the column's field name.
    if (role == Qt::UserRole)
        return columnAt(section).field;
    return {};
}

bool PositionListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return false;
    // Only the display title changes; the column declaration stays as it is.
    titles_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags PositionListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Read-only mode removes editability; otherwise only mapping and amount columns can be edited.
    if (!index.isValid() || readOnly_)
        return f;
    const GridRole r = columnAt(index.column()).role;
    if (r == GridRole::Mapping || r == GridRole::Amount)
        f |= Qt::ItemIsEditable;
    return f;
}

bool PositionListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const PositionRow* row = rowAt(index.row());
    if (role != Qt::EditRole || !row || readOnly_)
        return false;
    const PositionGridColumn& c = columnAt(index.column());
    // A copy, so the values compared and saved do not depend on rows_, which reload replaces.
    const PositionRow line = *row;
    bool saved = false;
    try {
        if (c.role == GridRole::Mapping) {
            if (value.toString() == line.mappings.value(c.slot))
                return false; // unchanged: nothing to write
            saved = list_.saveMapping(line, c.slot, value.toString());
        } else if (c.role == GridRole::Amount) {
            // Thousands separators are removed before parsing, e.g. "1,250.50" becomes "1250.50";
            // text that does not parse returns false without a reload.
            const auto amount = Decimal::parse(value.toString().remove(QLatin1Char(',')));
            if (!amount)
                return false;
            // An equal value is skipped only when the line has a stored row; on a line without
            // one, even an equal value is saved, which writes the row.
            if (*amount == line.amounts[size_t(c.slot)] && line.hasRow)
                return false;
            saved = list_.saveAmount(line, c.slot, *amount);
        }
        // The grid is reloaded after every attempt that reaches the list, whether the engine saved
        // or refused.
        reload(); // the database's state, saved or not
    } catch (const db::DbError& e) {
        // An error from the save or from the reload is shown and reported as nothing saved.
        ShowMessageKind(list_.dm().prompter(), 2, e.message());
        return false;
    }
    return saved;
}

} // namespace mirel::forms
