/*
 * Holds rows as ready display strings beside the column list. setRows swaps them in with a full
 * reset, so the view loses its current row and callers must set one again, as the lookup windows
 * do with MoveToRow. The stripe colours are read from the session once, at construction. The free
 * functions set up a QTableView, read or move its current row, and turn typed keys into search
 * text.
 */
#include "ui/lookup/LookupGrid.h"

#include "core/data/Session.h"
#include "ui/common/WindowConventions.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>

namespace mirel::ui {

LookupTableModel::LookupTableModel(const Session& session, QList<LookupColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), everyNth_(session.ColorGridRow),
      oddFront_(ColourFromNumber(session.ColorGridOddFront)), oddBg_(ColourFromNumber(session.ColorGridOddBg)) {}

void LookupTableModel::setRows(QList<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void LookupTableModel::setSortColumn(int column) {
    sortColumn_ = column;
    // Every title is signalled, since both the old and the new sort column change font.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int LookupTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int LookupTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant LookupTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    // Record numbers count from 1; a setting of 0 or less paints no row.
    const bool oddRow = everyNth_ > 0 && (index.row() + 1) % everyNth_ == 0;
    switch (role) {
    case Qt::DisplayRole:
        // value() gives an empty string when a row holds fewer texts than there are columns.
        return rows_[index.row()].value(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columns_[index.column()].alignment);
    case Qt::BackgroundRole:
        // An empty value leaves the view's default colours.
        return oddRow ? QVariant(oddBg_) : QVariant();
    case Qt::ForegroundRole:
        return oddRow ? QVariant(oddFront_) : QVariant();
    default:
        return {};
    }
}

QVariant LookupTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return columns_[section].title;
    case Qt::UserRole:
        return columns_[section].field;
    case Qt::FontRole: {
        QFont f;
        f.setBold(section == sortColumn_);
        return f;
    }
    default:
        return {};
    }
}

// Only horizontal display titles can be changed; the field and alignment stay as built.
bool LookupTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return false;
    columns_[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

void SetUpLookupGrid(QTableView* grid, const Session& session) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setHighlightSections(false);
    QPalette p = grid->palette();
    // Both the active and inactive groups are set, so the selected row keeps the session colours
    // when the grid loses focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, ColourFromNumber(session.ColorGridSelectedBg));
        p.setColor(group, QPalette::HighlightedText, ColourFromNumber(session.ColorGridSelectedFront));
    }
    grid->setPalette(p);
}

int CurrentRow(const QTableView* grid) {
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void MoveToRow(QTableView* grid, int row) {
    const int count = grid->model() ? grid->model()->rowCount() : 0;
    if (count == 0)
        return;
    // Clamped: with 10 rows, -1 becomes row 0 and 12 becomes row 9, so stepping past either end
    // stays on the end row.
    const int r = qBound(0, row, count - 1);
    // The current column is kept; with no current cell it is column 0.
    const int column = qMax(0, grid->currentIndex().column());
    grid->setCurrentIndex(grid->model()->index(r, column));
    grid->scrollTo(grid->currentIndex());
}

bool TypeIntoSearch(const QKeyEvent* event, QLineEdit* search, bool replace) {
    // Keys with Ctrl, Alt or Meta are left to the grid.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QString text = search->text();
    if (event->key() == Qt::Key_Backspace) {
        text.chop(1);
    } else {
        const QString typed = event->text();
        // Only one letter, digit or blank counts; keys with no text, such as arrows, are not
        // taken.
        if (typed.size() != 1 || !(typed[0].isLetterOrNumber() || typed[0] == QLatin1Char(' ')))
            return false;
        text = replace ? typed : text + typed;
    }
    search->setText(text);
    search->setFocus(Qt::OtherFocusReason);
    search->setCursorPosition(int(text.size()));
    return true;
}

bool IsCtrlDelete(const QKeyEvent* event) {
    return event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier);
}

} // namespace mirel::ui
