#pragma once
// The frame the lookup windows share: "Cari" and its search field over a
// read-only grid in the session's colours, room for a panel, a row of buttons
// below, and the keys every lookup grid takes (Ctrl+Del ignored, typing in the
// grid goes to the search field).
#include "ui/common/FormTemplate.h"
#include "ui/lookup/LookupGrid.h"

#include <QSize>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QTableView;
class QVBoxLayout;

namespace mirel::ui {

class LookupWindow : public FormTemplate {
    Q_OBJECT
public:
    QLineEdit* searchField() const { return search_; }
    QTableView* grid() const { return grid_; }

protected:
    struct Frame {
        QString objectName;              // e.g. "fr_MasterRefMIREL"
        QString title;                   // the window's caption
        QString searchName;              // the search field's component name
        QList<LookupColumn> columns;     // the grid's columns
        QSize size;                      // the window's first size
        bool searchKeys = false;         // the search field's keys pass lookupKey too
        bool typingReplacesSearch = false; // a key typed in the grid replaces the search text
    };
    LookupWindow(DataModule& dm, const Frame& frame, QWidget* parent);

    LookupTableModel* model() const { return model_; }
    // The search row (label and field), to which a window may add.
    QHBoxLayout* searchRow() const { return searchRow_; }
    // Between the grid and the buttons, for a window's panel.
    void addPanel(QWidget* panel);
    QHBoxLayout* buttonRow() const { return buttonRow_; }

    // A key on the grid (or, with `searchKeys`, the search field) that the
    // window handles itself; true when it took it.
    virtual bool lookupKey(QObject* watched, QKeyEvent* key);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* search_;
    QTableView* grid_;
    LookupTableModel* model_;
    QHBoxLayout* searchRow_;
    QVBoxLayout* body_;
    QHBoxLayout* buttonRow_;
    bool typingReplacesSearch_;
};

} // namespace mirel::ui
