/*
 * Shows, in read-only fields, the user whose finger is to be enrolled. On Finger Print it runs
 * users::EnrollFinger with the window's reader, the enrollee and the store text given by the
 * caller. The outcome is reported through the prompter. The reader is created here as a
 * users::NoFingerprintReader and is owned by the window through a unique_ptr.
 */
#include "ui/users/EnrollFingerWindow.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirel::ui {

EnrollFingerWindow::EnrollFingerWindow(DataModule& dm, users::Enrollee who, QString store, QWidget* parent)
    : FormTemplate(dm, QStringLiteral("fr_EnrollFingerURU"), parent),
      who_(std::move(who)),
      store_(std::move(store)),
      reader_(std::make_unique<users::NoFingerprintReader>()) {
    setWindowTitle(QStringLiteral("Enroll Finger URU"));
    auto* id = new QLineEdit(who_.userId, this);
    id->setObjectName(QStringLiteral("ed_user_id"));
    auto* name = new QLineEdit(who_.name, this);
    name->setObjectName(QStringLiteral("ed_nama"));
    // The window only displays the user being enrolled; it never changes who that is.
    for (QLineEdit* e : {id, name})
        e->setReadOnly(true);
    auto* finger = new QPushButton(QStringLiteral("Finger Print"), this);
    finger->setObjectName(QStringLiteral("bt_finger_print"));
    auto* close = new QPushButton(QStringLiteral("Btn Close"), this);
    close->setObjectName(QStringLiteral("bt_close"));
    connect(finger, &QPushButton::clicked, this, &EnrollFingerWindow::enroll);
    connect(close, &QPushButton::clicked, this, &EnrollFingerWindow::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID"), id);
    fields->addRow(QStringLiteral("Nama"), name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(finger);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    FormCreate();
}

void EnrollFingerWindow::enroll() {
    // An empty result means the finger was stored. Any other text is the problem, and it is shown
    // as is.
    const QString problem = users::EnrollFinger(*reader_, who_, store_);
    if (!problem.isEmpty())
        ShowMessageKind(dm().prompter(), 2, problem);
    else
        ShowMessageKind(dm().prompter(), 1, QStringLiteral("Finger Print tersimpan."));
}

} // namespace mirel::ui
