/*
 * Shows a validation result as a tree of findings grouped by form, with a table of counts per rule
 * beside it, and can save the whole result as an HTML page. The constructor builds the widgets,
 * connects both filter boxes to refill and fills the views once. refill rebuilds shown_ from
 * result_ through the chosen filter, then rebuilds both views from shown_. Tree items store an
 * index into shown_ under kFindingRole, so findingAt and openAt can map a double-clicked row back
 * to its Finding and pass it to the opener.
 */
#include "ui/workspace/ValidationWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/validation/FindingsReport.h"
#include "ui/common/WindowConventions.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace mirel::ui {

using validation::Finding;
using validation::Severity;

namespace {
constexpr int kFindingRole = Qt::UserRole + 1; // index into shown_, -1 on a group row
}

ValidationWindow::ValidationWindow(DataModule& dm, validation::ValidationResult result, const QDate& reportDate,
                                   Opener opener, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_Validasi"), parent), result_(std::move(result)), reportDate_(reportDate),
      opener_(std::move(opener)) {
    setWindowTitle(QStringLiteral("Hasil Validasi - ") + reportDate.toString(QStringLiteral("MMMM yyyy")));

    severity_ = new QComboBox(this);
    severity_->setObjectName(QStringLiteral("cb_jenis"));
    // The item order is relied on by refill: index 0 means no severity filter, 1 means Error and 2
    // means Warning.
    severity_->addItems({QStringLiteral("Semua"), validation::SeverityCaption(Severity::Error),
                         validation::SeverityCaption(Severity::Warning)});
    office_ = new QComboBox(this);
    office_->setObjectName(QStringLiteral("cb_kantor"));
    // An empty QString as item data means every office. Each office item carries its own code as
    // data, which refill passes on as filter.office.
    office_->addItem(QStringLiteral("Semua Kantor"), QString());
    for (const QString& o : validation::OfficesOf(result_.findings))
        office_->addItem(o, o);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lb_ringkasan"));

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Jenis"), this));
    filters->addWidget(severity_);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("Kantor"), this));
    filters->addWidget(office_);
    filters->addSpacing(12);
    filters->addWidget(summary_, 1);

    model_ = new QStandardItemModel(this);
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("tv_temuan"));
    tree_->setModel(model_);
    // Because sorting is on, row order in the view can differ from the order of shown_. The index
    // stored under kFindingRole, not the row number, ties an item to its finding.
    tree_->setSortingEnabled(true);
    tree_->setUniformRowHeights(true);
    tree_->setAlternatingRowColors(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(tree_, &QTreeView::doubleClicked, this, &ValidationWindow::openAt);

    rules_ = new QTableWidget(this);
    rules_->setObjectName(QStringLiteral("tb_aturan"));
    rules_->setColumnCount(4);
    rules_->setHorizontalHeaderLabels({QStringLiteral("Form"), QStringLiteral("Aturan"), QStringLiteral("Jenis"),
                                       QStringLiteral("Jumlah")});
    rules_->verticalHeader()->hide();
    rules_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rules_->setSortingEnabled(true);
    rules_->horizontalHeader()->setStretchLastSection(true);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(tree_);
    split->addWidget(rules_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({900, 300});

    auto* save = new QPushButton(QStringLiteral("Simpan Laporan"), this);
    save->setObjectName(QStringLiteral("bt_simpan"));
    connect(save, &QPushButton::clicked, this, &ValidationWindow::saveReport);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("bt_close"));
    connect(close, &QPushButton::clicked, this, &ValidationWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Klik dua kali pada temuan untuk membuka barisnya."), this), 1);
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // Connected only after both boxes are filled: adding the first item moves currentIndex from -1
    // to 0, which would otherwise call refill before model_ and the tree exist.
    connect(severity_, &QComboBox::currentIndexChanged, this, &ValidationWindow::refill);
    connect(office_, &QComboBox::currentIndexChanged, this, &ValidationWindow::refill);
    resize(1200, 640);
    FormCreate();
    // The first fill, with Semua and Semua Kantor selected.
    refill();
}

void ValidationWindow::refill() {
    validation::FindingsFilter filter;
    if (severity_->currentIndex() == 1)
        filter.severity = Severity::Error;
    else if (severity_->currentIndex() == 2)
        filter.severity = Severity::Warning;
    filter.office = office_->currentData().toString();
    // shown_ is replaced on each refill. model_ is cleared right after, so no item keeps an index
    // into the previous shown_.
    shown_ = validation::Filtered(result_.findings, filter);

    model_->clear();
    model_->setHorizontalHeaderLabels({QStringLiteral("Form / Jenis"), QStringLiteral("Kantor"), QStringLiteral("Baris"),
                                       QStringLiteral("Kolom"), QStringLiteral("Aturan"), QStringLiteral("Keterangan")});
    QStandardItem* group = nullptr;
    QString form;
    int errors = 0, warnings = 0;
    // Writes the finished group's caption once its counts are known. It is called at each change
    // of form and once after the loop; a form 0600 with 2 errors and 1 warning reads "Form 0600 (2
    // kesalahan, 1 peringatan)".
    const auto closeGroup = [&] {
        if (group)
            group->setText(QStringLiteral("Form %1 (%2 kesalahan, %3 peringatan)").arg(form).arg(errors).arg(warnings));
    };
    for (int i = 0; i < shown_.size(); ++i) {
        const Finding& f = shown_.at(i);
        // A new group starts whenever the form differs from the previous finding's. Findings of
        // one form fall into a single group only if Filtered returns them next to each other; a
        // form that reappears later gets a second group.
        if (!group || f.form != form) {
            closeGroup();
            form = f.form;
            errors = warnings = 0;
            group = new QStandardItem;
            // -1 marks a group row, so findingAt returns null for it.
            group->setData(-1, kFindingRole);
            QFont bold = group->font();
            bold.setBold(true);
            group->setFont(bold);
            QList<QStandardItem*> row{group};
            // Five empty cells fill the group row's remaining columns, so every row has six cells
            // like the finding rows.
            for (int c = 1; c < 6; ++c)
                row << new QStandardItem;
            model_->appendRow(row);
        }
        (f.severity == Severity::Error ? errors : warnings)++;
        QList<QStandardItem*> cells;
        for (const QString& text : {validation::SeverityCaption(f.severity), f.office, f.rowKey, f.column, f.rule, f.message}) {
            auto* item = new QStandardItem(text);
            // Every cell in the row carries the finding's index, so a double click on any column
            // finds it.
            item->setData(i, kFindingRole);
            item->setToolTip(text);
            cells << item;
        }
        if (f.severity == Severity::Error)
            cells.front()->setForeground(QColor(0xb0, 0, 0));
        group->appendRow(cells);
    }
    closeGroup();
    // The only top-level rows are the group rows, so this loop spans each group's caption across
    // all columns.
    for (int g = 0; g < model_->rowCount(); ++g)
        tree_->setFirstColumnSpanned(g, QModelIndex(), true); // the form's line reads across
    tree_->expandAll();
    // The message gets what the fixed columns leave; long keys show whole in their tooltip.
    const int widths[] = {124, 56, 170, 150, 120};
    for (int c = 0; c < 5; ++c)
        tree_->setColumnWidth(c, widths[c]);

    // Sorting is switched off while rows are being set. With sorting on, a row could move after
    // its first cell is set, and the later cells would land on another row.
    rules_->setSortingEnabled(false);
    const QList<validation::RuleCount> counts = validation::CountByRule(shown_);
    rules_->setRowCount(int(counts.size()));
    for (int r = 0; r < counts.size(); ++r) {
        const validation::RuleCount& c = counts.at(r);
        rules_->setItem(r, 0, new QTableWidgetItem(c.form));
        rules_->setItem(r, 1, new QTableWidgetItem(c.rule));
        rules_->setItem(r, 2, new QTableWidgetItem(validation::SeverityCaption(c.severity)));
        auto* n = new QTableWidgetItem;
        // The count is stored as a number under DisplayRole, so the column sorts numerically and
        // 10 comes after 9, not after 1.
        n->setData(Qt::DisplayRole, c.count);
        rules_->setItem(r, 3, n);
    }
    rules_->setSortingEnabled(true);
    rules_->resizeColumnsToContents();

    // The totals count every finding, whatever the filters; only the shown figure follows them.
    const validation::ValidationResult& all = result_;
    summary_->setText(QStringLiteral("%1 kesalahan, %2 peringatan (ditampilkan %3)")
                          .arg(all.count(Severity::Error))
                          .arg(all.count(Severity::Warning))
                          .arg(shown_.size()));
}

const Finding* ValidationWindow::findingAt(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    const int i = index.data(kFindingRole).toInt();
    // Checks that the role is set at all, because toInt on a missing value gives 0, which would
    // pick the first finding. The range check also turns away the -1 of group rows and any index
    // beyond shown_.
    return index.data(kFindingRole).isValid() && i >= 0 && i < shown_.size() ? &shown_.at(i) : nullptr;
}

void ValidationWindow::openAt(const QModelIndex& index) {
    // Does nothing on a group row, on an index outside shown_, or when no opener was given.
    if (const Finding* f = findingAt(index); f && opener_)
        opener_(*f);
}

void ValidationWindow::saveReport() {
    // The default file name holds the report month, for example validasi_202412.html for December
    // 2024. A cancelled dialog gives no path and nothing is written.
    const std::optional<QString> path = dm().prompter().chooseFile(
        QStringLiteral("Simpan Laporan Validasi"), QStringLiteral("Halaman HTML (*.html)"), true,
        QStringLiteral("validasi_") + reportDate_.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".html"));
    if (!path)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was. The page covers the whole result_, not the filtered
    // view.
    QSaveFile file(*path);
    const QByteArray page =
        validation::WriteFindings(result_, validation::ReportFormat::Html, validation::HeadingOf(dm(), reportDate_));
    // Any of a failed open, a short write or a failed commit ends with a kind 2 message that
    // carries Qt's error text. Success is reported as kind 1 with the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit()) {
        ShowMessageKind(dm().prompter(), 2, QStringLiteral("Laporan tidak dapat disimpan: ") + file.errorString());
        return;
    }
    ShowMessageKind(dm().prompter(), 1, QStringLiteral("Laporan validasi disimpan di ") + *path);
}

} // namespace mirel::ui
