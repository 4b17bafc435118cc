/*
 * Gives the form grids their shared look. GridStyleProxy sits between a model and its view,
 * answers the colour and font roles itself, and passes every other role through. SetUpFormGrid
 * sets row-wise single selection, row height and the selection colours on the view.
 */
#include "ui/forms/GridStyle.h"

#include "core/data/Session.h"
#include "ui/common/WindowConventions.h"
#include "core/forms/RecordModel.h"

#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>

namespace mirel::ui {

// A ColorGridRow of zero or less falls back to every second row, which also keeps the modulo in
// data from dividing by zero.
GridStyleProxy::GridStyleProxy(const Session& session, QObject* parent)
    : QIdentityProxyModel(parent), everyNth_(session.ColorGridRow > 0 ? session.ColorGridRow : 2),
      oddFront_(ColourFromNumber(session.ColorGridOddFront)), oddBg_(ColourFromNumber(session.ColorGridOddBg)) {}

QVariant GridStyleProxy::data(const QModelIndex& index, int role) const {
    // Rows count from 1 here. With everyNth_ 3, model rows 2, 5 and 8 (the 3rd, 6th and 9th on
    // screen) take the odd colours.
    const bool odd = index.isValid() && (index.row() + 1) % everyNth_ == 0;
    switch (role) {
    // Rows that are not odd get an empty value, so any colour the source model gives is never
    // shown.
    case Qt::ForegroundRole:
        return odd ? oddFront_ : QVariant();
    case Qt::BackgroundRole:
        return odd ? oddBg_ : QVariant();
    case Qt::FontRole: {
        // The bold flag is read from the source through its own role. An empty QVariant leaves the
        // view's default font.
        if (!QIdentityProxyModel::data(index, forms::RecordModel::BoldRole).toBool())
            return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

void SetUpFormGrid(QTableView* grid, const Session& session) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height is the font's line height plus 6 pixels of padding.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    QPalette p = grid->palette();
    p.setColor(QPalette::Highlight, ColourFromNumber(session.ColorGridSelectedBg));
    p.setColor(QPalette::HighlightedText, ColourFromNumber(session.ColorGridSelectedFront));
    grid->setPalette(p);
}

} // namespace mirel::ui
