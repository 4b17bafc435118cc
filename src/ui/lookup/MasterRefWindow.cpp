#include "ui/lookup/MasterRefWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "ui/lookup/LookupGrid.h"
#include "core/lookup/LookupNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirel::ui {

MasterRefWindow::MasterRefWindow(DataModule& dm, const ReferenceSource& source, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_MasterRefMIREL"), parent), source_(source), search_(new QLineEdit(this)),
      grid_(new QTableView(this)),
      model_(new LookupTableModel(dm.session(),
                                  {{QStringLiteral("ID"), QStringLiteral("id")},
                                   {QStringLiteral("Sandi"), QStringLiteral("sandi")},
                                   {QStringLiteral("Keterangan"), QStringLiteral("keterangan")}},
                                  this)),
      pilih_(new QPushButton(QStringLiteral("Pilih"), this)), close_(new QPushButton(QStringLiteral("Close"), this)) {
    setWindowTitle(QStringLiteral("Master Referensi MIREL"));
    auto* label = new QLabel(QStringLiteral("Cari"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(search_);
    search_->setObjectName(QStringLiteral("Edit1"));
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    SetUpLookupGrid(grid_, dm.session());
    grid_->horizontalHeader()->resizeSection(0, 50);
    grid_->horizontalHeader()->resizeSection(1, 90);
    grid_->horizontalHeader()->setStretchLastSection(true);
    pilih_->setObjectName(QStringLiteral("bt_pilih"));
    close_->setObjectName(QStringLiteral("bt_close"));

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(search_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pilih_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(560, 440);

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        reload();
        if (!text.trimmed().isEmpty())
            pilih_->setDefault(true);
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] { pick(); });
    connect(pilih_, &QPushButton::clicked, this, &MasterRefWindow::pick);
    connect(close_, &QPushButton::clicked, this, &MasterRefWindow::reject);
    search_->installEventFilter(this);
    grid_->installEventFilter(this);

    FormCreate();
    reload();
}

void MasterRefWindow::reload() {
    try {
        rows_ = ReadReferenceRows(dm(), source_, search_->text());
    } catch (const db::DbError& e) {
        rows_.clear();
        ShowMessageKind(dm().prompter(), 2, e.message());
    } catch (const LookupError& e) {
        rows_.clear();
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
    QList<QStringList> shown;
    shown.reserve(rows_.size());
    for (const ReferenceRow& r : rows_)
        shown << QStringList{r.id, r.sandi, r.keterangan};
    model_->setRows(std::move(shown));
    MoveToRow(grid_, 0);
}

void MasterRefWindow::moveRow(int step) {
    MoveToRow(grid_, CurrentRow(grid_) + step);
    pilih_->setDefault(true);
}

void MasterRefWindow::pick() {
    const int row = CurrentRow(grid_);
    if (!CanPickReference(rows_, row))
        return; // a heading (or nothing): the window stays open
    picked_ = rows_[row];
    status_ = 2;
    accept();
}

bool MasterRefWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == search_ || watched == grid_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlDelete(key))
            return true;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            moveRow(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (watched == grid_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            pick();
            return true;
        }
        if (watched == grid_ && TypeIntoSearch(key, search_, false))
            return true;
    }
    return FormTemplate::eventFilter(watched, event);
}

} // namespace mirel::ui
