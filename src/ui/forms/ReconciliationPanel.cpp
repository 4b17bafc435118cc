/*
 * Builds a read-only grid of figures with a record count in column 1 and then one column per
 * declared figure: its caption on row 0, the list's "#Nominatif" value on row 1 and, only when the
 * figure names a ledger table, the "#Neraca" ledger value on row 2. The constructor lays out the
 * boxes once from the declaration. showFigures then fills them from a computed reconciliation,
 * pairing boxes and figures by position.
 */
#include "ui/forms/ReconciliationPanel.h"

#include "core/common/ProcessFormats.h"
#include "core/forms/Corrections.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace mirel::ui {

namespace {

QLineEdit* figureBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

ReconciliationPanel::ReconciliationPanel(const forms::ReconciliationDecl& decl, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panel_rekonsiliasi"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Record"), this), 0, 1);
    records_ = figureBox(this, QStringLiteral("jml_rec"));
    grid->addWidget(records_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("#Nominatif"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("#Neraca"), this), 2, 0);
    int column = 2;
    for (const forms::ReconFigureDecl& f : decl.figures) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), this), 0, column);
        nominative_ << figureBox(this, QString::fromUtf8(f.field));
        grid->addWidget(nominative_.last(), 1, column);
        // A figure of the list alone has no ledger box.
        ledger_ << (*f.ledgerTable ? figureBox(this, QString::fromUtf8(f.ledgerField)) : nullptr);
        if (ledger_.last())
            grid->addWidget(ledger_.last(), 2, column);
        ++column;
    }
}

void ReconciliationPanel::showFigures(const forms::Reconciliation& figures) {
    // The record count is shown with no decimals, while the amounts below it are shown with two.
    records_->setText(FormatAmount(Decimal::fromInt(figures.rows), 0));
    // Boxes and figures pair by index, and the loop stops at the shorter list, so any boxes beyond
    // it keep their old text.
    for (int i = 0; i < nominative_.size() && i < figures.figures.size(); ++i) {
        const forms::ReconFigure& f = figures.figures.at(i);
        nominative_[i]->setText(FormatAmount(f.nominative, 2));
        // ledger_ holds a null entry for a figure with no ledger table, so only the nominative box
        // is filled for it.
        if (ledger_[i])
            ledger_[i]->setText(FormatAmount(f.ledger, 2));
        // The font is set on every call, so a box goes back to normal weight once its two figures
        // agree again.
        QFont font = nominative_[i]->font();
        font.setBold(f.differs());
        nominative_[i]->setFont(font);
    }
}

} // namespace mirel::ui
