#pragma once
#include <QObject>

namespace mirel {
class IdleClock;
}

namespace mirel::ui {

// The Ctrl key is held at this moment.
bool IsCtrlDown();

// Installed on the application: every key or mouse input restarts the idle clock
// the screen lock reads.
class IdleInputFilter final : public QObject {
    Q_OBJECT
public:
    IdleInputFilter(IdleClock& clock, QObject* parent = nullptr) : QObject(parent), clock_(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IdleClock& clock_;
};

} // namespace mirel::ui
