#pragma once
// Column widths of the form grids. Each column is as wide as its heading and
// the rows shown need: right-aligned figures always whole, other text up to a
// readable limit; a column is never made narrower than it is (a stored or a
// user's wider width stays). The last column takes what is left of the grid.
class QTableView;

namespace mirel::ui {

// Sets the grid up for fitting: narrow starting widths, the last column
// stretching, and columns widened again as the grid scrolls to rows it has
// not measured. Before FormCreate, so stored widths come on top.
void SetUpGridColumns(QTableView* grid);

// Widens the columns for their headings and the rows of the page from the
// top row on (the model's rows after a reload).
void FitGridColumns(QTableView* grid);

} // namespace mirel::ui
