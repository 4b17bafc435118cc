/*
 * Shows the rows of one reference source in an ID/Sandi/Keterangan grid, filtered by the search
 * field, and hands the chosen row back to the caller. Each change of the search text calls
 * reload(), which reads rows_ from the source, mirrors it into the grid's model and selects row 0.
 * pick() can be reached from the Pilih button, a double click, or Return/Enter on the grid. It
 * closes the dialog with status 2 only when CanPickReference accepts the current row. Read errors
 * empty the list and go to the prompter instead of propagating.
 */
#include "ui/lookup/MasterRefWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "ui/lookup/LookupGrid.h"
#include "core/lookup/LookupNames.h"
#include "core/data/DbErrorText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace mirel::ui {

MasterRefWindow::MasterRefWindow(DataModule& dm, const ReferenceSource& source, QWidget* parent)
    : LookupWindow(dm,
                   {.objectName = QStringLiteral("fr_MasterRefMIREL"),
                    .title = QStringLiteral("Master Referensi MIREL"),
                    .searchName = QStringLiteral("Edit1"),
                    .columns = {{QStringLiteral("ID"), QStringLiteral("id")},
                                {QStringLiteral("Sandi"), QStringLiteral("sandi")},
                                {QStringLiteral("Keterangan"), QStringLiteral("keterangan")}},
                    .size = QSize(560, 440),
                    .searchKeys = true},
                   parent),
      source_(source), pilih_(new QPushButton(QStringLiteral("Pilih"), this)),
      close_(new QPushButton(QStringLiteral("Close"), this)) {
    grid()->horizontalHeader()->resizeSection(0, 50);
    grid()->horizontalHeader()->resizeSection(1, 90);
    grid()->horizontalHeader()->setStretchLastSection(true);
    pilih_->setObjectName(QStringLiteral("bt_pilih"));
    close_->setObjectName(QStringLiteral("bt_close"));
    buttonRow()->addStretch();
    buttonRow()->addWidget(pilih_);
    buttonRow()->addWidget(close_);

    // Every keystroke re-reads from the source. Non-blank text also makes Pilih the dialog's
    // default button, so Enter in the search field picks the highlighted row.
    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        reload();
        if (!text.trimmed().isEmpty())
            pilih_->setDefault(true);
    });
    connect(grid(), &QTableView::doubleClicked, this, [this] { pick(); });
    connect(pilih_, &QPushButton::clicked, this, &MasterRefWindow::pick);
    connect(close_, &QPushButton::clicked, this, &MasterRefWindow::reject);

    FormCreate();
    reload();
}

void MasterRefWindow::reload() {
    try {
        // On either error rows_ is emptied. This keeps the grid and rows_ in step, so pick() never
        // returns a row from an earlier search.
        rows_ = ReadReferenceRows(dm(), source_, searchField()->text());
    } catch (const db::DbError& e) {
        rows_.clear();
        ShowMessageKind(dm().prompter(), 2, db::DescribeDbError(e));
    } catch (const LookupError& e) {
        rows_.clear();
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
    QList<QStringList> shown;
    shown.reserve(rows_.size());
    for (const ReferenceRow& r : rows_)
        shown << QStringList{r.id, r.sandi, r.keterangan};
    model()->setRows(std::move(shown));
    // Selecting the first row after every read means Up/Down and Enter act at once, without a
    // click.
    MoveToRow(grid(), 0);
}

void MasterRefWindow::moveRow(int step) {
    // The target is relative to the current row; for example, Down from row 3 asks MoveToRow for
    // row 4.
    MoveToRow(grid(), CurrentRow(grid()) + step);
    // Making Pilih the default after a move lets Enter take the row just reached.
    pilih_->setDefault(true);
}

void MasterRefWindow::pick() {
    const int row = CurrentRow(grid());
    if (!CanPickReference(rows_, row))
        return; // a heading (or nothing): the window stays open
    picked_ = rows_[row];
    status_ = 2;
    accept();
}

bool MasterRefWindow::lookupKey(QObject* watched, QKeyEvent* key) {
    // Up and Down are handled for whichever watched object reports them, so they move the grid
    // even while typing in the search field.
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        moveRow(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    // Return/Enter pick only when the grid has them; in the search field they fall to the default
    // button instead.
    if (watched == grid() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        pick();
        return true;
    }
    return false;
}

} // namespace mirel::ui
