#pragma once
#include "ui/common/FormTemplate.h"
#include "core/common/ScreenLock.h"

class QLineEdit;
class QPushButton;

namespace mirel::ui {

// `Tfr_CekMyPassword`: the screen lock's password question. Its status stays
// Locked until a password passes; the screen lock shows it again until then.
class CekMyPasswordWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit CekMyPasswordWindow(DataModule& dm, QWidget* parent = nullptr);

    LockStatus status() const { return status_; }
    void setStatus(LockStatus status) { status_ = status; }

private:
    void checkPassword();

    LockStatus status_ = LockStatus::Locked;
    QLineEdit* password_;
    QPushButton* ok_;
};

} // namespace mirel::ui
