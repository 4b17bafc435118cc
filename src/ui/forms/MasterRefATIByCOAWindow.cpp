/*
 * Window over the asset mapping rows. Two combo boxes choose a source of acquisition and an asset
 * status, and filter reads the matching rows from fixedassets into rows_ and into the lookup grid.
 * Each Setting button edits one of the current row's three account lists in the memo window and
 * writes it back. The choices are loaded on the first show, not in the constructor. rows_ stays in
 * grid order, which is how a grid row is traced back to its record.
 */
#include "ui/forms/MasterRefATIByCOAWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "ui/common/WindowConventions.h"
#include "ui/lookup/LookupDialogs.h"
#include "ui/lookup/LookupGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirel::ui {

namespace fa = forms::fixedassets;

namespace {

QComboBox* selector(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    MarkLookup(box);
    return box;
}

void fill(QComboBox* box, const QList<fa::MappingChoice>& choices, const char* start) {
    box->clear();
    for (const fa::MappingChoice& c : choices)
        box->addItem(c.name, c.code);
    // If the start code is not among the choices, findData returns -1 and the box starts with
    // nothing selected, so filter passes an empty code.
    box->setCurrentIndex(box->findData(QString::fromLatin1(start)));
}

} // namespace

MasterRefATIByCOAWindow::MasterRefATIByCOAWindow(DataModule& dm, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_MasterRefATIByCOA"), parent),
      source_(selector(this, "cb_sumber_perolehan")), status_(selector(this, "cb_status_aset")),
      grid_(new QTableView(this)),
      model_(new LookupTableModel(
          dm.session(),
          {{QStringLiteral("Sandi"), QStringLiteral("sandi")},
           {QStringLiteral("Keterangan"), QStringLiteral("ati_tidak_berwujud")},
           {QStringLiteral("#Perk Biaya Perolehan"), QStringLiteral("kode_perk_biaya_perolehan")},
           {QStringLiteral("#Perk Akum. Amortisasi"), QStringLiteral("kode_perk_akumulasi_amortisasi")},
           {QStringLiteral("#Perk Akum. Kerugian"), QStringLiteral("kode_perk_akumulasi_kerugian")}},
          this)) {
    setWindowTitle(QStringLiteral("Master ATI by COA"));
    resize(900, 520);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    SetUpLookupGrid(grid_, dm.session());
    // The descriptions take the room the account lists and their titles leave.
    QHeaderView* header = grid_->horizontalHeader();
    // Last-section stretch is turned off so that only column 1, the description, takes the spare
    // width.
    header->setStretchLastSection(false);
    for (int c = 0; c < model_->columnCount(); ++c)
        header->setSectionResizeMode(c, c == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);

    auto* selectors = new QFormLayout;
    selectors->addRow(QStringLiteral("Sumber Perolehan"), source_);
    selectors->addRow(QStringLiteral("Status Aset"), status_);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> settings[] = {
        {"bt_setting_biaya", "Setting Biaya Perolehan"},
        {"bt_setting_amortisasi", "Setting Akum Amortisasi"},
        {"bt_setting_kerugian", "Setting Akum Kerugian"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(settings[i].second), this);
        b->setObjectName(QString::fromLatin1(settings[i].first));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // Button i passes MappingList(i), and setAccounts uses the same value as the index into
        // accounts. The button order must therefore match the enum and grid columns 2 to 4.
        connect(b, &QPushButton::clicked, this, [this, i] { setAccounts(fa::MappingList(i)); });
    }
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setAutoDefault(false);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(selectors);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(source_, &QComboBox::activated, this, &MasterRefATIByCOAWindow::filter);
    connect(status_, &QComboBox::activated, this, &MasterRefATIByCOAWindow::filter);
    connect(close, &QPushButton::clicked, this, &MasterRefATIByCOAWindow::reject);
    FormCreate();
}

void MasterRefATIByCOAWindow::showEvent(QShowEvent* event) {
    FormTemplate::showEvent(event);
    // showEvent runs on every show, and opened_ limits the loading to the first one.
    if (opened_)
        return;
    opened_ = true;
    try {
        fill(source_, fa::AcquisitionSources(dm()), fa::kDefaultSource);
        fill(status_, fa::AssetStatuses(dm()), fa::kDefaultStatus);
        filter();
    } catch (const db::DbError& e) {
        // A database error is shown with message kind 2. The window stays open with whatever was
        // filled before the error.
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
}

void MasterRefATIByCOAWindow::filter() {
    // The row number is kept so the cursor returns to the same position after the reload. With no
    // current row, it goes to row 0.
    const int current = CurrentRow(grid_);
    rows_ = fa::MappingRows(dm(), source_->currentData().toString(), status_->currentData().toString());
    QList<QStringList> shown;
    for (const fa::MappingRow& r : std::as_const(rows_))
        shown.append({r.code, r.description, r.accounts[0], r.accounts[1], r.accounts[2]});
    model_->setRows(shown);
    MoveToRow(grid_, current < 0 ? 0 : current);
}

void MasterRefATIByCOAWindow::setAccounts(fa::MappingList list) {
    const int row = CurrentRow(grid_);
    // Nothing happens when there is no current row, when the row lies past rows_, or when
    // CanSetAccounts refuses the row.
    if (row < 0 || row >= rows_.size() || !fa::CanSetAccounts(rows_[row]))
        return;
    const fa::MappingRow chosen = rows_[row];
    const auto text = EditMemoText(dm(), QString::fromLatin1(fa::kMappingMemoCaption),
                                   chosen.accounts[std::size_t(list)], this);
    // A cancelled memo window gives no text and leaves the mapping as it was.
    if (!text)
        return;
    fa::SetMappingAccounts(dm(), chosen, list, *text);
    // Reloads so the grid shows the saved accounts, with the cursor back at the same row number.
    filter();
}

} // namespace mirel::ui
