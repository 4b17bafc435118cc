#include "ui/lookup/DaftarPerkiraanWindow.h"

#include "core/common/ProcessFormats.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "ui/lookup/LookupGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <iterator>

namespace mirel::ui {

namespace {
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

int sortIndex(const SortState& s) {
    for (std::size_t i = 0; i < std::size(kAccountSortColumns); ++i)
        if (s.column == QLatin1String(kAccountSortColumns[i]))
            return int(i);
    return -1;
}
} // namespace

DaftarPerkiraanWindow::DaftarPerkiraanWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_DaftarPerkiraan"), parent), search_(new QLineEdit(this)),
      grid_(new QTableView(this)), model_(new LookupTableModel(dm.session(), accountColumns(), this)),
      pilih_(new QPushButton(QStringLiteral("Pilih"), this)),
      refresh_(new QPushButton(QStringLiteral("Refresh"), this)),
      close_(new QPushButton(QStringLiteral("&Close"), this)) {
    setWindowTitle(QStringLiteral("Daftar Master Perkiraan"));
    auto* label = new QLabel(QStringLiteral("Cari"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(search_);
    search_->setObjectName(QStringLiteral("Edit1"));
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    SetUpLookupGrid(grid_, dm.session());
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsClickable(true);
    header->resizeSection(0, 260);
    for (int c = 1; c < model_->columnCount(); ++c)
        header->resizeSection(c, c == 5 ? 130 : 95);
    pilih_->setObjectName(QStringLiteral("bt_pilih"));
    refresh_->setObjectName(QStringLiteral("bt_refresh"));
    close_->setObjectName(QStringLiteral("bt_close"));

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(search_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh_);
    buttons->addStretch();
    buttons->addWidget(pilih_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(820, 500);

    connect(header, &QHeaderView::sectionClicked, this, &DaftarPerkiraanWindow::sortByColumn);
    connect(grid_, &QTableView::doubleClicked, this, [this] { pick(); });
    connect(pilih_, &QPushButton::clicked, this, &DaftarPerkiraanWindow::pick);
    connect(refresh_, &QPushButton::clicked, this, &DaftarPerkiraanWindow::search);
    connect(close_, &QPushButton::clicked, this, &DaftarPerkiraanWindow::reject);
    search_->installEventFilter(this);
    grid_->installEventFilter(this);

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
    model_->setRows(std::move(shown));
    model_->setSortColumn(sortIndex(sort_));
    const int found = LocateAccount(rows_, search_->text());
    MoveToRow(grid_, found < 0 ? 0 : found);
}

void DaftarPerkiraanWindow::sortByColumn(int column) {
    sort_ = ClickAccountSort(sort_, column);
    search();
}

void DaftarPerkiraanWindow::pick() {
    const int row = CurrentRow(grid_);
    if (row < 0 || row >= rows_.size())
        return;
    try {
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

bool DaftarPerkiraanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == search_ || watched == grid_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlDelete(key))
            return true;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == search_) {
            if (enter) {
                search();
                return true;
            }
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                MoveToRow(grid_, CurrentRow(grid_) + (key->key() == Qt::Key_Up ? -1 : 1));
                return true;
            }
            if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
                grid_->setFocus(Qt::OtherFocusReason);
                QKeyEvent page(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(grid_, &page);
                return true;
            }
        } else {
            if (enter) {
                pick();
                return true;
            }
            if (TypeIntoSearch(key, search_, false))
                return true;
        }
    }
    return FormTemplate::eventFilter(watched, event);
}

} // namespace mirel::ui
