/*
 * A delegate that remembers the last editor it created, so that the window and the key filter can
 * end that edit on demand. commit writes the editor's value to the model and closes it; cancel
 * closes it and reverts. The filter maps Enter, Return, Up and Down to commit and Escape to
 * cancel.
 */
#include "ui/forms/PositionGridDelegate.h"

#include <QKeyEvent>

namespace mirel::ui {

QWidget* PositionGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // editor_ is mutable because createEditor is const. Being a QPointer, it becomes null if the
    // view destroys the editor.
    editor_ = editor;
    return editor;
}

void PositionGridDelegate::commit() {
    if (QWidget* editor = editor_) {
        // editor_ is cleared before the signals, so a second commit or cancel made while closing
        // does nothing.
        editor_ = nullptr;
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }
}

void PositionGridDelegate::cancel() {
    if (QWidget* editor = editor_) {
        editor_ = nullptr;
        // The editor is closed without commitData, so the model keeps its old value.
        emit closeEditor(editor, RevertModelCache);
    }
}

bool PositionGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && object == editor_) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            commit();
            // Returning true swallows the key, so Up and Down end the edit without moving the
            // cursor off the line.
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace mirel::ui
