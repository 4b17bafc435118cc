#pragma once
#include "ui/common/FormTemplate.h"

class QSpinBox;

namespace mirel::ui {

// `Tfr_ScreenTimeOut`: the idle minutes before the screen lock. The main window
// reads the value when it opens, so a new time-out counts from the next login.
class ScreenTimeOutWindow final : public FormTemplate {
    Q_OBJECT
public:
    explicit ScreenTimeOutWindow(DataModule& dm, QWidget* parent = nullptr);

    // 2 once saved, 0 otherwise.
    int status() const { return status_; }
    QSpinBox* minutesField() const { return minutes_; }

private:
    void save();

    int status_ = 0;
    QSpinBox* minutes_;
};

} // namespace mirel::ui
