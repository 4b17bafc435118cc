#pragma once
// The update check on the desktop: the timer TimerUpdater that "Check Update"
// starts, the tray icon TrayIcon1 with the check's balloons, the "Proses"
// gauge window of every transfer, and the installer started as a process of
// its own. The login window owns one; the check itself is the engine's.
#include "core/base/Progress.h"
#include "core/update/UpdateCheck.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QProgressBar;
class QSystemTrayIcon;
class QTimer;
class QWidget;

namespace mirel::ui {

class FormTemplate;

// Balloons titled "Update Status :", 60 seconds, information icon; a click
// on the icon hides it.
class TrayBalloons final : public update::UpdateNotifier {
public:
    explicit TrayBalloons(QObject* parent);
    void balloon(const QString& text) override;
    QSystemTrayIcon* icon() const { return icon_; }
    // Every balloon of this run, for the tests of the windows.
    const QStringList& shown() const { return shown_; }

private:
    QSystemTrayIcon* icon_;
    QStringList shown_;
};

// The "Proses" window: shown on top at the start of a transfer with its gauge
// at 0 of 100, closed and freed at its end.
class UpdateGauge final : public Progress {
public:
    explicit UpdateGauge(DataModule& dm) : dm_(dm) {}
    ~UpdateGauge() override;
    void start(const QString& label, qint64 total) override;
    void step(qint64 done) override;
    void finish() override;
    FormTemplate* window() const { return window_.get(); }

private:
    DataModule& dm_;
    std::unique_ptr<FormTemplate> window_;
    QProgressBar* bar_ = nullptr;
};

class DetachedLauncher final : public update::SetupLauncher {
public:
    bool launch(const QString& program, const QString& folder) override;
};

class UpdateRunner final : public QObject {
    Q_OBJECT
public:
    UpdateRunner(DataModule& dm, QObject* parent);
    ~UpdateRunner() override;

    // "Check Update": the manual flag set and TimerUpdater started (3 s).
    void startManual();
    // The login's version check: one check now, the manual flag as it is.
    update::UpdateEnd checkNow();

    QTimer* timer() const { return timer_; }
    const TrayBalloons& balloons() const { return balloons_; }
    UpdateGauge& gauge() { return gauge_; }

signals:
    // The installer runs: the program ends.
    void endProgram();

private:
    DataModule& dm_;
    QTimer* timer_;
    TrayBalloons balloons_;
    UpdateGauge gauge_;
    DetachedLauncher launcher_;
    update::UpdateCheck check_;
};

} // namespace mirel::ui
