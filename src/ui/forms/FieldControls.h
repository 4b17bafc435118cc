#pragma once
// The pieces the entry windows, the group panels and Form 0000's window build
// alike: a date picker whose blank is the empty date, a code edit with its
// lookup button `bt_<name>` and read-only name box `nm_<name>`, the letter
// case a column declares, and the Save/Cancel pair.
#include "core/forms/FormDecl.h"

#include <QString>

class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace mirel::ui {

// dd/MM/yyyy with a calendar; the blank shows the empty date.
QDateEdit* NewDateEdit(QWidget* parent);
// "yyyy-MM-dd" in and out; "" is the empty date.
void SetDateText(QDateEdit* edit, const QString& iso);
QString DateText(const QDateEdit* edit);

struct CodeField {
    QWidget* box = nullptr; // edit, button and name box in a row
    QToolButton* pick = nullptr;
    QLineEdit* name = nullptr;
};
CodeField NewCodeField(QWidget* parent, QLineEdit* edit, const QString& name, int editWidth);

// The letters the edit keeps, as the column's declaration says.
void SetTextCase(QLineEdit* edit, forms::TextCase textCase);

// `bt_save` "&Save" and `bt_cancel` "&Cancel", right-aligned.
QHBoxLayout* NewSaveCancel(QWidget* parent, QPushButton** save, QPushButton** cancel);

} // namespace mirel::ui
