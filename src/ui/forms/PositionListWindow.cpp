/*
 * Runs one position-list form. A PositionList holds the form's data and rules, and a
 * PositionListModel shows it through the shared grid style. The window adds the office chooser,
 * the totals row, the check label, the import gauges and the buttons the rules list. Each action
 * goes to list_ and then to refresh, which reloads the model, widens the columns and rebuilds the
 * totals. openList must succeed before exec, and button handlers run inside guarded so that a
 * database error is shown in a message.
 */
#include "ui/forms/PositionListWindow.h"

#include "ui/forms/ErrorList.h"
#include "ui/forms/TextImportRun.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/forms/DisplayFormat.h"
#include "ui/forms/GridColumns.h"
#include "ui/forms/GridStyle.h"
#include "ui/forms/PositionGridDelegate.h"
#include "core/forms/PositionListModel.h"
#include "core/forms/RecordModel.h"
#include "ui/lookup/LookupDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirel::ui {

namespace {

using forms::PositionButton;

// The shared grid style draws rows bold by the record lists' role.
static_assert(forms::PositionListModel::BoldRole == forms::RecordModel::BoldRole);

struct ButtonDecl {
    PositionButton button;
    const char* name;
    const char* caption;
};

constexpr ButtonDecl kButtons[] = {
    {PositionButton::Import, "bt_import", "Import"},
    {PositionButton::ImportAll, "bt_import_all", "Import All"},
    {PositionButton::ImportItem, "bt_import_item", "Import Item"},
    {PositionButton::Setting, "bt_setting", "Setting"},
    {PositionButton::Konsol, "bt_konsol", "View Konsol"},
    {PositionButton::UpdateKonsol, "bt_update_konsol", "Update  Konsol"},
    {PositionButton::ImportText, "bt_import_text", "Import TXT"},
    {PositionButton::Refresh, "bt_refresh", "Refresh"},
};

const ButtonDecl& declOf(PositionButton b) {
    for (const ButtonDecl& d : kButtons)
        if (d.button == b)
            return d;
    // A button missing from kButtons falls back to the name and caption of the Import entry.
    return kButtons[0];
}

QProgressBar* makeGauge(QWidget* parent, const char* name) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setVisible(false);
    return bar;
}

const QString kMemoCaption = QStringLiteral("Kode Perkiraan (Pisahkan dengan tanda ;");

} // namespace

PositionListWindow::PositionListWindow(DataModule& dm, const forms::FormDecl& form, const QDate& reportDate,
                                       QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_FormMirel") + QString::fromUtf8(form.code), parent),
      list_(dm, form, reportDate) {
    setWindowTitle(QString::fromUtf8(form.caption));
    resize(1280, 720); // bounded by the screen in FormCreate

    auto* top = new QHBoxLayout;
    auto* branchLabel = new QLabel(QStringLiteral("Kantor"), this);
    branchLabel->setObjectName(QStringLiteral("lb_kantor"));
    branchBox_ = new QComboBox(this);
    branchBox_->setObjectName(QStringLiteral("cb_kantor"));
    branchBox_->setMinimumWidth(300);
    top->addWidget(branchLabel);
    top->addWidget(branchBox_);
    top->addStretch();
    // Whole-bank forms keep the box, hidden.
    branchLabel->setVisible(list_.hasBranches());
    branchBox_->setVisible(list_.hasBranches());

    model_ = new forms::PositionListModel(list_, this);
    // The grid shows the identity proxy. Its rows and columns equal the model's, which currentRow
    // and currentMappingSlot rely on when they read proxy indexes against model_.
    auto* proxy = new GridStyleProxy(dm.session(), this);
    proxy->setSourceModel(model_);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(proxy);
    SetUpFormGrid(grid_, dm.session());
    SetUpGridColumns(grid_);
    delegate_ = new PositionGridDelegate(grid_);
    grid_->setItemDelegate(delegate_);
    // F2 is the account picker here, not the edit key.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // Key presses on the grid pass through eventFilter below first, which handles F2, Ctrl+Delete
    // and Insert.
    grid_->installEventFilter(this);
    // Caption columns start at 360 pixels. Fitting only widens columns, so this is their least
    // width.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (model_->columnAt(c).role == forms::GridRole::Caption)
            grid_->horizontalHeader()->resizeSection(c, 360);

    // totals_ is emptied and refilled on each refreshTotals.
    totals_ = new QGridLayout;
    lineBar_ = makeGauge(this, "sGauge1");
    branchBar_ = makeGauge(this, "sGaugeCabang");
    // The gauges drive the two hidden bars. lineGauge_ goes to every import run, and branchGauge_
    // only to Import All.
    lineGauge_ = std::make_unique<BarProgress>(lineBar_);
    branchGauge_ = std::make_unique<BarProgress>(branchBar_);

    auto* bar = new QHBoxLayout;
    // Shape B has no rows to add, edit or delete; the buttons exist hidden.
    for (const auto& [name, caption] : {std::pair{"bt_tambah", "Tambah"}, {"bt_edit", "Edit"}, {"bt_delete", "&Delete"}})
        addButton(QString::fromLatin1(name), QString::fromLatin1(caption))->setVisible(false);
    // Only the buttons the form's rules list go into the bar, in the listed order. addButton also
    // files each one in buttons_ by name.
    for (PositionButton b : list_.rules().buttons) {
        const ButtonDecl& d = declOf(b);
        QPushButton* button = addButton(QString::fromLatin1(d.name), QString::fromLatin1(d.caption));
        bar->addWidget(button);
    }
    bar->addStretch();
    QPushButton* close = addButton(QStringLiteral("bt_close"), QStringLiteral("&Close"));
    bar->addWidget(close);

    auto* totalsRow = new QHBoxLayout;
    totalsRow->addLayout(totals_);
    totalsRow->addStretch();
    // Only forms with a check get the label and its correcting button. refreshTotals shows the
    // check only when checkText_ is set.
    if (const forms::PositionCheck* check = list_.rules().check) {
        checkText_ = new QLabel(this);
        checkText_->setObjectName(QString::fromLatin1(check->label));
        QPushButton* button = addButton(QString::fromLatin1(check->button), QString::fromLatin1(check->buttonCaption));
        button->setToolTip(QString::fromLatin1(check->buttonHint));
        totalsRow->addWidget(checkText_);
        totalsRow->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(totalsRow);
    errors_ = new ErrorList(this);
    layout->addWidget(errors_);
    layout->addWidget(lineBar_);
    layout->addWidget(branchBar_);
    layout->addLayout(bar);

    connect(branchBox_, &QComboBox::activated, this, &PositionListWindow::branchChosen);
    connect(close, &QPushButton::clicked, this, &PositionListWindow::reject);
    // on connects a button only if buttons_ holds it, so buttons the rules leave out are skipped.
    auto on = [this](const char* name, void (PositionListWindow::*slot)()) {
        if (QPushButton* b = buttons_.value(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, [this, b, slot] {
                // A long run lets the window repaint; its button waits.
                b->setEnabled(false);
                guarded([this, slot] { (this->*slot)(); });
                b->setEnabled(true);
            });
    };
    on("bt_import", &PositionListWindow::importChosen);
    on("bt_import_all", &PositionListWindow::importAll);
    on("bt_import_item", &PositionListWindow::importItem);
    on("bt_setting", &PositionListWindow::setting);
    on("bt_refresh", &PositionListWindow::refreshPressed);
    on("bt_update_konsol", &PositionListWindow::updateKonsol);
    on("bt_import_text", &PositionListWindow::importText);
    if (const forms::PositionCheck* check = list_.rules().check)
        on(check->button, &PositionListWindow::correctCheck);
    // View Konsol works as a toggle rather than a click, and each change of state goes to
    // konsolToggled.
    if (QPushButton* konsol = buttons_.value(QStringLiteral("bt_konsol"))) {
        konsol->setCheckable(true);
        connect(konsol, &QPushButton::toggled, this,
                [this](bool down) { guarded([this, down] { konsolToggled(down); }); });
    }

    FormCreate();
}

PositionListWindow::~PositionListWindow() = default;

QPushButton* PositionListWindow::addButton(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons_.insert(name, b);
    return b;
}

// Only db::DbError is caught. It is shown with message kind 2, and the action stops where it
// failed.
void PositionListWindow::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::DbError& e) {
        ShowMessageKind(dm().prompter(), 2, e.message());
    }
}

bool PositionListWindow::openList() {
    try {
        // Whole-bank forms skip the office list and load directly.
        if (list_.hasBranches()) {
            list_.loadBranches();
            branchBox_->clear();
            for (const Office& b : list_.branches())
                branchBox_->addItem(b.text(), b.kodeKantor);
            // The box and list_ get the same index, so the office shown and the office loaded
            // agree.
            const int index = list_.userBranchIndex();
            branchBox_->setCurrentIndex(index);
            list_.chooseBranch(index);
        }
        refresh();
        return true;
    } catch (const db::DbError& e) {
        // On false, OpenFormWindow returns without showing the window.
        ShowMessageKind(dm().prompter(), 2, e.message());
        return false;
    }
}

bool PositionListWindow::showBranch(const QString& sandiCabang) {
    // Office code 000 means the consolidated view. On a branch form, checking the Konsol button
    // emits toggled, and konsolToggled loads that view.
    if (sandiCabang == QLatin1String("000") && list_.hasBranches()) {
        if (QPushButton* konsol = buttons_.value(QStringLiteral("bt_konsol")); konsol && konsol->isCheckable()) {
            konsol->setChecked(true);
            return true;
        }
    }
    // Otherwise the office is found by its sandiCabang. When none matches, the result is false and
    // the current office stays.
    for (int i = 0; i < list_.branches().size(); ++i) {
        if (list_.branches().at(i).sandiCabang == sandiCabang) {
            branchBox_->setCurrentIndex(i);
            branchChosen(i);
            return true;
        }
    }
    return false;
}

void PositionListWindow::refreshPressed() {
    // Unlike a plain refresh, the button first has list_ recompute.
    list_.recompute();
    refresh();
}

void PositionListWindow::refresh() {
    model_->reload();
    FitGridColumns(grid_);
    refreshTotals();
}

void PositionListWindow::refreshTotals() {
    // Each item is taken out and its widget deleted, so labels from the last refresh do not pile
    // up.
    while (QLayoutItem* item = totals_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int column = 0;
    QList<forms::PositionTotal> shown = list_.totals();
    if (checkText_) {
        forms::PositionList::CheckView check = list_.check();
        // The check's figures follow the list's totals, each in a column of its own.
        shown += check.figures;
        checkText_->setText(check.text);
    }
    for (const forms::PositionTotal& total : std::as_const(shown)) {
        auto* caption = new QLabel(total.caption, this);
        // Each total is a caption in row 0 over its right-aligned value in row 1, bold when
        // emphasised. The lb_total_N names count the columns from 0.
        auto* value = new QLabel(forms::FormatAmount(total.value, u"#,#0.00"), this);
        value->setObjectName(QStringLiteral("lb_total_%1").arg(column));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = value->font();
        f.setBold(total.emphasised);
        value->setFont(f);
        totals_->addWidget(caption, 0, column);
        totals_->addWidget(value, 1, column);
        ++column;
    }
}

const forms::PositionRow* PositionListWindow::currentRow() const {
    // Callers treat a null result as no line chosen.
    return model_->rowAt(grid_->currentIndex().row());
}

// Gives the slot of the mapping column under the cursor. Any other column, or no cursor at all,
// gives slot 0.
int PositionListWindow::currentMappingSlot() const {
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid() && model_->columnAt(current.column()).role == forms::GridRole::Mapping)
        return model_->columnAt(current.column()).slot;
    return 0;
}

void PositionListWindow::branchChosen(int index) {
    guarded([this, index] {
        list_.chooseBranch(index);
        refresh();
    });
}

void PositionListWindow::importText() {
    if (ImportTextIntoForm(dm(), list_.form(), lineBar_, errors_))
        refresh();
}

// All or nothing; rows made before the question stay when it is answered No.
void PositionListWindow::importChosen() {
    // The grid is disabled while the run repaints the window, so no click or edit reaches the
    // model meanwhile.
    grid_->setEnabled(false);
    // Branch forms import the chosen office, and whole-bank forms import the whole bank.
    const forms::ImportRun run =
        list_.hasBranches() ? list_.importChosen(*lineGauge_) : list_.importWholeBank(*lineGauge_);
    grid_->setEnabled(true);
    if (run.outcome == forms::ImportRun::Outcome::Failed && !run.error.isEmpty()) // a refusal was told already
        ShowMessageKind(dm().prompter(), 2, run.error);
    // A declined run leaves the grid as it was. A failed run still refreshes, showing whatever
    // rows the run left.
    if (run.outcome == forms::ImportRun::Outcome::Declined)
        return;
    refresh();
    // After the reload, the cursor goes to the first line.
    grid_->setCurrentIndex(grid_->model()->index(0, 0));
}

void PositionListWindow::importAll() {
    grid_->setEnabled(false);
    const forms::ImportRun run = list_.importAll(*lineGauge_, *branchGauge_);
    grid_->setEnabled(true);
    if (run.outcome == forms::ImportRun::Outcome::Failed && !run.error.isEmpty()) // a refusal was told already
        ShowMessageKind(dm().prompter(), 2, run.error);
    if (run.outcome != forms::ImportRun::Outcome::Declined)
        refresh(); // the chosen branch again
}

void PositionListWindow::importItem() {
    const forms::PositionRow* row = currentRow();
    if (!row)
        return;
    // importItem receives a copy of the line, and the grid reloads only when it returns true.
    if (list_.importItem(forms::PositionRow(*row)))
        refresh();
}

void PositionListWindow::updateKonsol() {
    // An open in-grid edit is closed without saving before the run.
    delegate_->cancel();
    const forms::ImportRun run = list_.updateKonsol(*lineGauge_);
    if (run.outcome == forms::ImportRun::Outcome::Failed && !run.error.isEmpty()) // a refusal was told already
        ShowMessageKind(dm().prompter(), 2, run.error);
    if (run)
        refresh(); // the branch shown before
}

void PositionListWindow::setting() {
    const forms::PositionRow* row = currentRow();
    // A line with a blank code takes no mapping.
    if (!row || row->code.trimmed().isEmpty())
        return;
    const forms::PositionRow line = *row;
    // Setting on a column that is not a mapping column edits slot 0.
    const int slot = currentMappingSlot();
    const auto text = EditMemoText(dm(), kMemoCaption, line.mappings.value(slot), this);
    if (!text)
        return;
    list_.setMapping(line, slot, *text);
    refresh();
}

void PositionListWindow::pickAccount() {
    // Reached through F2 on the grid. The open edit is dropped, and a read-only model, as in
    // Konsol view, stops the pick.
    delegate_->cancel();
    const forms::PositionRow* row = currentRow();
    if (!row || model_->readOnly())
        return;
    const forms::PositionRow line = *row;
    const int slot = currentMappingSlot();
    const auto account = PickAccount(dm(), this);
    if (!account)
        return;
    // Wrapped in guarded here because the F2 path does not go through on().
    guarded([&] {
        list_.appendAccount(line, slot, *account);
        refresh();
    });
}

void PositionListWindow::konsolToggled(bool down) {
    delegate_->cancel();
    // While Konsol is down, the office box and the Import, Import All and Setting buttons are off
    // and the model is read-only. Releasing Konsol turns them back on.
    for (QWidget* w : {static_cast<QWidget*>(branchBox_), static_cast<QWidget*>(buttons_.value("bt_import_all")),
                       static_cast<QWidget*>(buttons_.value("bt_import")),
                       static_cast<QWidget*>(buttons_.value("bt_setting"))})
        if (w)
            w->setEnabled(!down);
    model_->setReadOnly(down);
    // list_ switches views before refresh reloads the model from it.
    list_.setKonsol(down);
    refresh();
}

void PositionListWindow::correctCheck() {
    refreshTotals(); // the difference as it stands when asked
    // When correctCheck returns false, only the totals are redrawn, not the grid.
    if (list_.correctCheck())
        refresh();
    else
        refreshTotals();
}

void PositionListWindow::keyPressEvent(QKeyEvent* event) {
    // F10 saves the edit in progress wherever the focus is in the window. With no edit open,
    // commit does nothing.
    if (event->key() == Qt::Key_F10) {
        delegate_->commit();
        return;
    }
    // Escape cancels only when an edit is open. Otherwise FormTemplate receives it.
    if (event->key() == Qt::Key_Escape && delegate_->editing()) {
        delegate_->cancel();
        return;
    }
    FormTemplate::keyPressEvent(event);
}

bool PositionListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The grid's own key presses are filtered here, before the grid sees them.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // F2 is consumed here, so it never reaches the grid.
        if (key->key() == Qt::Key_F2) {
            pickAccount();
            return true;
        }
        // No line can be deleted or added.
        if ((key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) || key->key() == Qt::Key_Insert)
            return true;
    }
    return FormTemplate::eventFilter(watched, event);
}

} // namespace mirel::ui
