/*
 * Shows a modal, searchable list of archive entries and returns the one the user picks. reload
 * reads entries through ReadArchiveList filtered by the search box and keeps them in rows_, in the
 * same order as the grid rows, so a grid row index is also an index into rows_. choose copies the
 * current row's entry into chosen_, sets the status to 2 and accepts the dialog. ChooseArchive
 * runs the dialog modally and returns chosen_ only when that status was reached. Enter goes to
 * whichever button is the default, which the code switches between Search and Pilih.
 */
#include "ui/workspace/DaftarBackupWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace mirel::ui {

namespace {
// An invalid date gives an empty cell instead of a formatted string, so an entry without a report
// period shows a blank column.
QString DateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }
QString DateTimeText(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) : QString();
}
} // namespace

DaftarBackupWindow::DaftarBackupWindow(DataModule& dm, QWidget* parent)
    : LookupWindow(dm,
                   {.objectName = QStringLiteral("fr_DaftarBackupMIREL"),
                    .title = QStringLiteral("Daftar Backup MIREL"),
                    .searchName = QStringLiteral("ed_search"),
                    .columns = {{QStringLiteral("Kode Arsip"), QStringLiteral("kode_arsip")},
                                {QStringLiteral("Tanggal  Laporan"), QStringLiteral("tgl_laporan")},
                                {QStringLiteral("Create by"), QStringLiteral("created_by")},
                                {QStringLiteral("Last Created"), QStringLiteral("last_created")},
                                {QStringLiteral("Last Update"), QStringLiteral("last_updated")}},
                    .size = QSize(640, 420),
                    .searchKeys = true},
                   parent),
      search_(new QPushButton(QStringLiteral("Search"), this)), pilih_(new QPushButton(QStringLiteral("Pilih"), this)),
      close_(new QPushButton(QStringLiteral("Close"), this)) {
    // Only the first four columns get fixed widths; the last one, Last Update, takes the remaining
    // space through the stretch set next.
    for (const auto& [column, width] : {std::pair{0, 120}, {1, 110}, {2, 80}, {3, 150}})
        grid()->horizontalHeader()->resizeSection(column, width);
    grid()->horizontalHeader()->setStretchLastSection(true);
    search_->setObjectName(QStringLiteral("bt_search"));
    pilih_->setObjectName(QStringLiteral("bt_pilih"));
    close_->setObjectName(QStringLiteral("bt_close"));
    searchRow()->addWidget(search_);
    buttonRow()->addStretch();
    buttonRow()->addWidget(pilih_);
    buttonRow()->addWidget(close_);
    // Search is the default at the start, when the box is empty, so Enter reloads until some text
    // is typed.
    search_->setDefault(true);

    // Every edit of the box reloads the list, so the grid follows the text as it is typed.
    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        reload();
        // With text in the box Enter picks; an empty box leaves it to the search button.
        (text.trimmed().isEmpty() ? search_ : pilih_)->setDefault(true);
    });
    connect(search_, &QPushButton::clicked, this, &DaftarBackupWindow::reload);
    connect(grid(), &QTableView::doubleClicked, this, [this] { choose(); });
    connect(pilih_, &QPushButton::clicked, this, &DaftarBackupWindow::choose);
    connect(close_, &QPushButton::clicked, this, &DaftarBackupWindow::reject);

    FormCreate();
    reload();
}

void DaftarBackupWindow::reload() {
    try {
        // Once status_ is 2 the search text is ignored and the whole list is read.
        rows_ = ReadArchiveList(dm(), status_ == 2 ? QString() : searchField()->text());
    } catch (const db::DbError& e) {
        // On a database error the list is emptied and the message is shown with kind 2, so rows_
        // and the grid both end up empty.
        rows_.clear();
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
    QList<QStringList> shown;
    shown.reserve(rows_.size());
    // Each entry becomes one grid row whose cells follow the constructor's column order, keeping
    // row i of the grid aligned with rows_[i].
    for (const ArchiveEntry& e : rows_)
        shown << QStringList{e.code, DateText(e.period), e.createdBy, DateTimeText(e.lastCreated),
                             DateTimeText(e.lastUpdated)};
    model()->setRows(std::move(shown));
    // After every reload the first row becomes current.
    MoveToRow(grid(), 0);
}

void DaftarBackupWindow::choose() {
    const int row = CurrentRow(grid());
    // This returns without a choice when the list is empty or no row is current, for example after
    // a failed read.
    if (rows_.isEmpty() || row < 0)
        return;
    // The index is valid here only because the grid rows were built from rows_ in the same order.
    chosen_ = rows_[row];
    status_ = 2;
    accept();
}

bool DaftarBackupWindow::lookupKey(QObject*, QKeyEvent* key) {
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        // Up subtracts one from the current row and Down adds one, so row 3 becomes row 2 on Up.
        // Pilih then becomes the default, so Enter picks the row the arrows reached.
        MoveToRow(grid(), CurrentRow(grid()) + (key->key() == Qt::Key_Up ? -1 : 1));
        pilih_->setDefault(true);
        // Returning true consumes the arrow key; other keys fall through to the base handling.
        return true;
    }
    return false; // Enter goes to the default button, as everywhere
}

std::optional<ArchiveEntry> ChooseArchive(DataModule& dm, QWidget* parent) {
    DaftarBackupWindow w(dm, parent);
    w.exec();
    // The status is 2 only after choose; closing by Close or by any other way leaves it at 0 and
    // gives no archive.
    return w.status() == 2 ? w.chosen() : std::nullopt;
}

} // namespace mirel::ui
