#pragma once
// Tfr_GetSystemDate: the user picks the business date of the session. Accepted
// (exec() returns Accepted) only through OK with a date the rules allow.
#include "core/app/SystemDate.h"
#include "ui/common/FormTemplate.h"

class QDateEdit;
class QLabel;
class QPushButton;

namespace mirel::ui {

class SystemDateWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit SystemDateWindow(DataModule& dm, QWidget* parent = nullptr);

    QDateEdit* tgl() const { return tgl_; }
    QLabel* description() const { return ketTgl_; }
    QPushButton* okButton() const { return ok_; }

private:
    void showDate();
    void confirm();

    QDateEdit* tgl_;
    QLabel* ketTgl_;
    QPushButton* ok_;
    SystemDateRules rules_;
};

} // namespace mirel::ui
