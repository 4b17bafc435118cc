/*
 * Sizes the form grid columns from the cells on screen rather than the whole model. fitRows
 * measures each visible column over a row range and only ever widens a section. SetUpGridColumns
 * starts the sections narrow and refits after scrolling pauses. FitGridColumns measures the page
 * of rows from the top row on.
 */
#include "ui/forms/GridColumns.h"

#include "core/forms/RecordModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace mirel::ui {

namespace {

// Characters of a text column shown before it stops growing (addresses and
// names are read in the entry window).
constexpr int kTextColumnChars = 40;

// A column with even one right-aligned cell in the range counts as figures, and its width is never
// capped at the text limit.
bool rightAligned(const QAbstractItemModel& m, int row, int column) {
    const QVariant a = m.data(m.index(row, column), Qt::TextAlignmentRole);
    return a.isValid() && (Qt::Alignment(a.toInt()) & Qt::AlignRight);
}

// Widens each column for the rows first..last.
void fitRows(QTableView* grid, int first, int last) {
    const QAbstractItemModel* m = grid->model();
    if (!m)
        return;
    // Polishing first applies the style and font, so the size hints and font metrics match what
    // will be drawn.
    grid->ensurePolished();
    QHeaderView* header = grid->horizontalHeader();
    const int textLimit = grid->fontMetrics().averageCharWidth() * kTextColumnChars;
    // Adds one pixel to each cell's hint for the grid line, but only when the grid draws lines.
    const int line = grid->showGrid() ? 1 : 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        int cells = 0;
        bool figures = false;
        for (int r = first; r <= last; ++r) {
            cells = std::max(cells, grid->sizeHintForIndex(m->index(r, c)).width() + line);
            figures = figures || rightAligned(*m, r, c);
        }
        // For example, with a heading hint of 80, a widest cell of 500 and a text limit of 280, a
        // text column gets max(80, min(500, 280)) = 280, and a figures column gets 500. With no
        // rows in the range, cells stays 0 and the heading hint alone decides.
        const int wanted = std::max(header->sectionSizeHint(c), figures ? cells : std::min(cells, textLimit));
        if (wanted > header->sectionSize(c))
            header->resizeSection(c, wanted);
    }
}

} // namespace

void SetUpGridColumns(QTableView* grid) {
    QHeaderView* header = grid->horizontalHeader();
    header->setDefaultSectionSize(header->minimumSectionSize());
    header->setStretchLastSection(true);
    // Scrolling brings rows not measured yet; one fit once the scrolling pauses.
    auto* pause = new QTimer(grid);
    pause->setSingleShot(true);
    pause->setInterval(100);
    // Each scroll step restarts the single-shot timer. The fit therefore runs once, 100 ms after
    // the last scroll.
    QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, pause, qOverload<>(&QTimer::start));
    QObject::connect(pause, &QTimer::timeout, grid, [grid] {
        const int first = std::max(0, grid->rowAt(0));
        // rowAt gives -1 when the viewport reaches below the last row. The fit then runs to the
        // model's last row, and a first of -1 is raised to 0.
        const int last = grid->rowAt(grid->viewport()->height() - 1);
        fitRows(grid, first, last < 0 ? grid->model()->rowCount() - 1 : last);
    });
}

void FitGridColumns(QTableView* grid) {
    if (!grid->model())
        return;
    const int first = std::max(0, grid->rowAt(0));
    // The range stops at the model's last row. For example, with first 0 and a model of 10 rows,
    // rows 0 to 9 are measured whenever kPageRows is above 10. An empty model measures only the
    // headings.
    fitRows(grid, first, std::min(grid->model()->rowCount(), first + forms::RecordModel::kPageRows) - 1);
}

} // namespace mirel::ui
