/*
 * Supplies the desktop parts that the engine's UpdateCheck calls: tray balloons, a progress window
 * per transfer and a detached process launcher. UpdateRunner owns them with the check and a
 * 3-second timer; each timeout stops the timer, runs the check once and emits endProgram when the
 * check started the setup.
 */
#include "ui/app/UpdateRunner.h"

#include "core/base/Prompter.h"
#include "core/base/SystemInfo.h"
#include "core/data/DataModule.h"
#include "ui/common/FormTemplate.h"

#include <QApplication>
#include <QProcess>
#include <QProgressBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace mirel::ui {

namespace {
constexpr int kBalloonMs = 60000;
constexpr int kTimerMs = 3000;

class ProsesWindow final : public FormTemplate {
public:
    // The new bar is written back through the reference so UpdateGauge can step it.
    ProsesWindow(DataModule& dm, QProgressBar*& bar) : FormTemplate(dm, QStringLiteral("fr_Proses")) {
        setWindowTitle(QStringLiteral("Proses"));
        setWindowFlag(Qt::WindowStaysOnTopHint);
        bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("Gauge1"));
        bar->setRange(0, 100);
        bar->setValue(0);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(bar);
        resize(320, 60);
        FormCreate();
    }
};
} // namespace

TrayBalloons::TrayBalloons(QObject* parent) : icon_(new QSystemTrayIcon(parent)) {
    icon_->setObjectName(QStringLiteral("TrayIcon1"));
    QIcon picture = QApplication::windowIcon();
    if (picture.isNull())
        picture = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon_->setIcon(picture);
    QObject::connect(icon_, &QSystemTrayIcon::activated, icon_, &QSystemTrayIcon::hide);
}

void TrayBalloons::balloon(const QString& text) {
    // Every text is recorded in shown_ as well as displayed.
    shown_ << text;
    icon_->show();
    icon_->showMessage(QStringLiteral("Update Status :"), text, QSystemTrayIcon::Information, kBalloonMs);
}

UpdateGauge::~UpdateGauge() = default;

void UpdateGauge::start(const QString&, qint64) {
    // The label and total are not used; a new window replaces any window still open.
    window_ = std::make_unique<ProsesWindow>(dm_, bar_);
    window_->show();
    window_->raise();
}

void UpdateGauge::step(qint64 done) {
    if (bar_)
        bar_->setValue(int(std::clamp<qint64>(done, 0, 100)));
}

void UpdateGauge::finish() {
    // The bar belongs to the window, so the pointer is cleared before the window is freed.
    bar_ = nullptr;
    window_.reset();
}

bool DetachedLauncher::launch(const QString& program, const QString& folder) {
    // Runs with no arguments in the given folder and reports whether the process started.
    return QProcess::startDetached(program, {}, folder);
}

// The notifier, gauge and launcher are declared before check_, so they exist when check_ is built
// with references to them.
UpdateRunner::UpdateRunner(DataModule& dm, QObject* parent)
    : QObject(parent), dm_(dm), timer_(new QTimer(this)), balloons_(this), gauge_(dm),
      check_(dm, balloons_, launcher_, gauge_,
             update::UpdateProgram{QStringLiteral("mirel"), GetAppVersion()}) {
    timer_->setObjectName(QStringLiteral("TimerUpdater"));
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Never started again by the check itself.
        timer_->stop();
        try {
            if (check_.run() == update::UpdateEnd::SetupStarted)
                emit endProgram();
        } catch (const db::DbError& e) {
            ShowMessageKind(dm_.prompter(), 2, e.message());
        }
    });
}

UpdateRunner::~UpdateRunner() = default;

void UpdateRunner::startManual() {
    check_.setManual(true);
    timer_->start();
}

update::UpdateEnd UpdateRunner::checkNow() {
    // Runs synchronously and leaves the manual flag untouched.
    return check_.run();
}

} // namespace mirel::ui
