#pragma once
// The shared look of the form grids: every ColorGridRow-th row in the odd-row
// colours, the selected row in the selected colours, rows the model marks
// (RecordModel::BoldRole) drawn bold.
#include <QIdentityProxyModel>

class QTableView;

namespace mirel {
struct Session;
}

namespace mirel::ui {

class GridStyleProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    GridStyleProxy(const Session& session, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int everyNth_;
    QVariant oddFront_, oddBg_;
};

// Whole rows selected one at a time, the selected colours on the view.
void SetUpFormGrid(QTableView* grid, const Session& session);

} // namespace mirel::ui
