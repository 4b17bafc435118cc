#pragma once
#include "ui/common/FormTemplate.h"
#include "core/users/Fingerprint.h"

#include <memory>

class QLineEdit;

namespace mirel::ui {

// `Tfr_EnrollFingerURU`: the user whose finger is enrolled, and the reader's button.
class EnrollFingerWindow final : public FormTemplate {
    Q_OBJECT
public:
    EnrollFingerWindow(DataModule& dm, users::Enrollee who, QString store, QWidget* parent = nullptr);

    void enroll(); // "Finger Print"

private:
    users::Enrollee who_;
    QString store_;
    std::unique_ptr<users::FingerprintReader> reader_;
};

} // namespace mirel::ui
