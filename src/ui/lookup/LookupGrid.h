#pragma once
// The grid of the lookup windows: read-only rows of display texts, painted with
// the shared grid colours (every ColorGridRow-th record in the odd-row colours,
// the selected row in the selected colours), the sort column's title bold; and
// the keys the lookup grids share.
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

class QKeyEvent;
class QLineEdit;
class QTableView;

namespace mirel {
struct Session;
}

namespace mirel::ui {

struct LookupColumn {
    QString title;
    QString field; // the query's column, for customisation and sorting
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class LookupTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    LookupTableModel(const Session& session, QList<LookupColumn> columns, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    // The column whose title is bold; -1 for none.
    void setSortColumn(int column);
    int sortColumn() const { return sortColumn_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

private:
    QList<LookupColumn> columns_;
    QList<QStringList> rows_;
    int sortColumn_ = -1;
    int everyNth_;
    QColor oddFront_, oddBg_;
};

// Rows selected whole, one at a time, no editing, the selected colours.
void SetUpLookupGrid(QTableView* grid, const Session& session);
// The current row, -1 for none.
int CurrentRow(const QTableView* grid);
// Makes `row` current (clamped; nothing for an empty grid).
void MoveToRow(QTableView* grid, int row);

// Typing in a grid goes to the search field: letters, digits and blanks are
// appended (or replace the text), backspace removes the last character, and the
// focus goes to the field with the cursor at the end. True when the key was one.
bool TypeIntoSearch(const QKeyEvent* event, QLineEdit* search, bool replace);
// Ctrl+Del, which the grids ignore (it would delete a record).
bool IsCtrlDelete(const QKeyEvent* event);

} // namespace mirel::ui
