#pragma once
// In-grid editing of a position list: Enter, Up or Down end an edit by
// saving it (the model refuses it where the line takes no typed value, which
// cancels it) and the cursor stays on the line; Escape cancels.
#include <QPointer>
#include <QStyledItemDelegate>

namespace mirel::ui {

class PositionGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    bool editing() const { return !editor_.isNull(); }
    // F10: the edit in progress is saved.
    void commit();
    // Escape and F2: the edit in progress is dropped.
    void cancel();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QWidget> editor_;
};

} // namespace mirel::ui
