/*
 * Picks an account. search reads rows with ReadAccounts in the order kept in sort_, keeps them in
 * rows_ and shows their texts in the model, so grid row i is rows_[i]. A title click changes sort_
 * through ClickAccountSort and reads again. Pilih, a double click or Enter on the grid call pick,
 * which must pass AccountPickAllowed before the code is kept and status 2 set.
 */
#include "ui/lookup/DaftarPerkiraanWindow.h"

#include "core/common/ProcessFormats.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "ui/lookup/LookupGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <iterator>

namespace mirel::ui {

namespace {
// Each title is paired, as its field, with the name at the same position in kAccountSortColumns;
// the static_assert keeps both lists the same length. Only the last column, Saldo, is right
// aligned.
QList<LookupColumn> accountColumns() {
    const char* const titles[] = {"Nama Perkiraan", "Kode Perkiraan", "Kode Alternatif",
                                  "Jenis Rekening", "G/D",            "Saldo"};
    static_assert(std::size(titles) == std::size(kAccountSortColumns));
    QList<LookupColumn> cols;
    for (std::size_t i = 0; i < std::size(titles); ++i)
        cols << LookupColumn{QString::fromLatin1(titles[i]), QString::fromLatin1(kAccountSortColumns[i])};
    cols.last().alignment = Qt::AlignRight | Qt::AlignVCenter;
    return cols;
}

// Finds the sort column's grid position for the bold title; a name not in the list gives -1, and
// then no title is bold.
int sortIndex(const SortState& s) {
    for (std::size_t i = 0; i < std::size(kAccountSortColumns); ++i)
        if (s.column == QLatin1String(kAccountSortColumns[i]))
            return int(i);
    return -1;
}
} // namespace

DaftarPerkiraanWindow::DaftarPerkiraanWindow(DataModule& dm, QWidget* parent)
    : LookupWindow(dm,
                   {.objectName = QStringLiteral("fr_DaftarPerkiraan"),
                    .title = QStringLiteral("Daftar Master Perkiraan"),
                    .searchName = QStringLiteral("Edit1"),
                    .columns = accountColumns(),
                    .size = QSize(820, 500),
                    .searchKeys = true},
                   parent),
      pilih_(new QPushButton(QStringLiteral("Pilih"), this)),
      refresh_(new QPushButton(QStringLiteral("Refresh"), this)),
      close_(new QPushButton(QStringLiteral("&Close"), this)) {
    QHeaderView* header = grid()->horizontalHeader();
    header->setSectionsClickable(true);
    header->resizeSection(0, 260);
    // Column 0 is sized above. Column 5 (Saldo) gets 130 and columns 1 to 4 get 95.
    for (int c = 1; c < model()->columnCount(); ++c)
        header->resizeSection(c, c == 5 ? 130 : 95);
    pilih_->setObjectName(QStringLiteral("bt_pilih"));
    refresh_->setObjectName(QStringLiteral("bt_refresh"));
    close_->setObjectName(QStringLiteral("bt_close"));
    buttonRow()->addWidget(refresh_);
    buttonRow()->addStretch();
    buttonRow()->addWidget(pilih_);
    buttonRow()->addWidget(close_);

    connect(header, &QHeaderView::sectionClicked, this, &DaftarPerkiraanWindow::sortByColumn);
    connect(grid(), &QTableView::doubleClicked, this, [this] { pick(); });
    connect(pilih_, &QPushButton::clicked, this, &DaftarPerkiraanWindow::pick);
    connect(refresh_, &QPushButton::clicked, this, &DaftarPerkiraanWindow::search);
    connect(close_, &QPushButton::clicked, this, &DaftarPerkiraanWindow::reject);

    FormCreate();
    if (AccountPickerConnected(dm))
        search();
}

void DaftarPerkiraanWindow::search() {
    if (!dm().isConnected())
        return;
    try {
        rows_ = ReadAccounts(dm(), sort_);
    } catch (const db::DbError& e) {
        rows_.clear();
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
    QList<QStringList> shown;
    shown.reserve(rows_.size());
    for (const AccountRow& r : rows_)
        shown << QStringList{r.nama_perk, r.kode_perk, r.kode_alternatif,
                             r.type_perk, r.g_or_d,    FormatAmount(r.saldo_akhir, 2)};
    model()->setRows(std::move(shown));
    model()->setSortColumn(sortIndex(sort_));
    // A negative result means nothing matches the search text, and the first row is chosen.
    const int found = LocateAccount(rows_, searchField()->text());
    MoveToRow(grid(), found < 0 ? 0 : found);
}

void DaftarPerkiraanWindow::sortByColumn(int column) {
    sort_ = ClickAccountSort(sort_, column);
    search();
}

void DaftarPerkiraanWindow::pick() {
    const int row = CurrentRow(grid());
    if (row < 0 || row >= rows_.size())
        return;
    try {
        // A refused pick, or a database error, keeps the window open with no status change.
        if (!AccountPickAllowed(dm(), rows_[row].kode_perk))
            return;
    } catch (const db::DbError& e) {
        ShowMessageKind(dm().prompter(), 2, e.message());
        return;
    }
    picked_ = rows_[row].kode_perk;
    status_ = 2;
    accept();
}

// On the grid only Enter is taken, as a pick; other keys go on to the search typing. In the search
// field, Enter reads the list again, Up and Down step the grid's row, and Page Up or Page Down is
// re-sent to the grid after the grid takes the focus.
bool DaftarPerkiraanWindow::lookupKey(QObject* watched, QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched != searchField()) {
        if (enter)
            pick();
        return enter;
    }
    if (enter) {
        search();
        return true;
    }
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        MoveToRow(grid(), CurrentRow(grid()) + (key->key() == Qt::Key_Up ? -1 : 1));
        return true;
    }
    if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
        grid()->setFocus(Qt::OtherFocusReason);
        QKeyEvent page(QEvent::KeyPress, key->key(), key->modifiers());
        QApplication::sendEvent(grid(), &page);
        return true;
    }
    return false;
}

} // namespace mirel::ui
