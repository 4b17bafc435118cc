/*
 * Builds the shared lookup layout: the search row, the grid on its model, room for panels and the
 * button row. The window filters key presses on the grid and, when the frame asks, on the search
 * field. In eventFilter Ctrl+Del is swallowed first, then the subclass's lookupKey may take the
 * key, and finally grid keys can become search text.
 */
#include "ui/lookup/LookupWindow.h"

#include "core/data/DataModule.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace mirel::ui {

LookupWindow::LookupWindow(DataModule& dm, const Frame& frame, QWidget* parent)
    : FormTemplate(dm, frame.objectName, parent), search_(new QLineEdit(this)), grid_(new QTableView(this)),
      model_(new LookupTableModel(dm.session(), frame.columns, this)), searchRow_(new QHBoxLayout),
      body_(new QVBoxLayout(this)), buttonRow_(new QHBoxLayout), typingReplacesSearch_(frame.typingReplacesSearch) {
    setWindowTitle(frame.title);
    auto* label = new QLabel(QStringLiteral("Cari"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(search_);
    search_->setObjectName(frame.searchName);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    SetUpLookupGrid(grid_, dm.session());

    searchRow_->addWidget(label);
    searchRow_->addWidget(search_, 1);
    body_->addLayout(searchRow_);
    body_->addWidget(grid_, 1);
    body_->addLayout(buttonRow_);
    resize(frame.size);

    if (frame.searchKeys)
        search_->installEventFilter(this);
    grid_->installEventFilter(this);
}

// Each panel goes just above the button row, so several panels stack in the order they are added.
void LookupWindow::addPanel(QWidget* panel) { body_->insertWidget(body_->indexOf(buttonRow_), panel); }

bool LookupWindow::lookupKey(QObject*, QKeyEvent*) { return false; }

bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == search_ || watched == grid_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlDelete(key) || lookupKey(watched, key))
            return true;
        // Only grid keys are turned into search text, so typing in the search field itself is left
        // alone.
        if (watched == grid_ && TypeIntoSearch(key, search_, typingReplacesSearch_))
            return true;
    }
    return FormTemplate::eventFilter(watched, event);
}

} // namespace mirel::ui
