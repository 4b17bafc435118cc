/*
 * Shared builders for entry controls. A date edit uses its minimum date as the blank, with ISO
 * text in and out and an empty string for the blank. A code edit is set in a row with its lookup
 * button and read-only name box. A line edit gets the letter case its column declares. Save and
 * Cancel buttons come in a right-aligned row.
 */
#include "ui/forms/FieldControls.h"

#include "ui/common/CharCase.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace mirel::ui {

namespace {
// This date is the date edit's minimum, shown through the special value text as a blank, and
// stands for "no date" in both directions.
const QDate kNoDate(1899, 12, 30);
}

QDateEdit* NewDateEdit(QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumDate(kNoDate);
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

void SetDateText(QDateEdit* edit, const QString& iso) {
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    // An empty or malformed string becomes the blank date, not an error.
    edit->setDate(date.isValid() ? date : kNoDate);
}

QString DateText(const QDateEdit* edit) {
    // The blank reads back as an empty string, so empty text and the blank round-trip.
    return edit->date() == kNoDate ? QString() : edit->date().toString(Qt::ISODate);
}

CodeField NewCodeField(QWidget* parent, QLineEdit* edit, const QString& name, int editWidth) {
    CodeField f;
    f.box = new QWidget(parent);
    auto* row = new QHBoxLayout(f.box);
    row->setContentsMargins(0, 0, 0, 0);
    edit->setMaximumWidth(editWidth);
    f.pick = new QToolButton(f.box);
    f.pick->setObjectName(QStringLiteral("bt_") + name);
    f.pick->setText(QStringLiteral("..."));
    // The button and the name box take no focus, so Tab moves from the code edit straight to the
    // next field.
    f.pick->setFocusPolicy(Qt::NoFocus);
    f.name = new QLineEdit(f.box);
    f.name->setObjectName(QStringLiteral("nm_") + name);
    f.name->setReadOnly(true);
    f.name->setFocusPolicy(Qt::NoFocus);
    row->addWidget(edit);
    row->addWidget(f.pick);
    // Only the name box stretches; the code edit is capped at editWidth.
    row->addWidget(f.name, 1);
    return f;
}

void SetTextCase(QLineEdit* edit, forms::TextCase textCase) {
    // AsTyped leaves the edit's letter case untouched.
    if (textCase != forms::TextCase::AsTyped)
        SetCharCase(edit, textCase == forms::TextCase::Upper ? CharCase::Upper : CharCase::Lower);
}

QHBoxLayout* NewSaveCancel(QWidget* parent, QPushButton** save, QPushButton** cancel) {
    *save = new QPushButton(QStringLiteral("&Save"), parent);
    (*save)->setObjectName(QStringLiteral("bt_save"));
    *cancel = new QPushButton(QStringLiteral("&Cancel"), parent);
    (*cancel)->setObjectName(QStringLiteral("bt_cancel"));
    // Both buttons are parented immediately; the caller must add the returned layout to its own.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(*save);
    row->addWidget(*cancel);
    return row;
}

} // namespace mirel::ui
