/*
 * A dialog that adds or edits one row of a record-list form through EntryFields. The constructor
 * takes the key columns from the given values as the original key, fills the fields and their
 * descriptions, and only then starts listening for changes. The tag goes from 0 to 1 on any change
 * and to 2 after a save passes every check; savedValues returns values only at 2, and closing asks
 * for confirmation only at 1.
 */
#include "ui/forms/EntryWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "ui/forms/EntryFields.h"
#include "ui/forms/FieldControls.h"
#include "core/forms/RecordList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

EntryWindow::EntryWindow(forms::RecordList& list, const forms::RecordValues& values, bool editing, QWidget* parent)
    : FormTemplate(list.dm(), QStringLiteral("fr_EntryFormMirel") + QString::fromUtf8(list.form().code), parent),
      list_(list), fields_(new EntryFields(list, this)) {
    const forms::FormDecl& form = list.form();
    setWindowTitle(QString::fromUtf8(*form.entryCaption ? form.entryCaption : form.caption));
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* buttons = NewSaveCancel(this, &save, &cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields_);
    layout->addLayout(buttons);

    // The key is built in both modes; the editing flag decides whether the key checks use it.
    forms::RecordValues key;
    for (const char* k : form.keyColumns)
        key.insert(QString::fromUtf8(k), values.value(QString::fromUtf8(k)));
    fields_->setEditing(editing, key);
    fields_->setValues(values);
    fields_->refreshDescriptions();
    // Connected after the fill, so the initial values never set tag 1.
    connect(fields_, &EntryFields::changed, this, [this] { tag_ = 1; });
    connect(save, &QPushButton::clicked, this, &EntryWindow::save);
    connect(cancel, &QPushButton::clicked, this, &EntryWindow::reject);
    FormCreate();
}

forms::RecordValues EntryWindow::values() const { return fields_->values(); }

std::optional<forms::RecordValues> EntryWindow::savedValues() const {
    return tag_ == 2 ? std::optional(values()) : std::nullopt;
}

void EntryWindow::save() {
    // The field checks (key, codes, list rules) run before the template's own validation; either
    // failing keeps the window open with tag unchanged.
    if (!fields_->checkAll() || !Cek_Validasi())
        return;
    tag_ = 2;
    accept();
}

bool EntryWindow::FormCloseQuery() {
    // At tag 0 or 2 the window closes without asking; at tag 1 the user must confirm dropping the
    // changes.
    return tag_ != 1 || ShowMessageKind(dm().prompter(), 3, QStringLiteral("Batalkan perubahan data ?"));
}

} // namespace mirel::ui
