/*
 * Drives a QProgressBar through the Progress calls: start sizes and shows it, step moves it,
 * finish hides it, and the first two pump events so it repaints.
 */
#include "ui/common/BarProgress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace mirel::ui {

void BarProgress::start(const QString& label, qint64 total) {
    // Uses at least 1, because a 0..0 range is drawn by Qt as a busy indicator rather than a
    // percentage.
    bar_->setRange(0, int(qMax<qint64>(total, 1)));
    bar_->setValue(0);
    bar_->setFormat(label.isEmpty() ? QStringLiteral("%p%") : QStringLiteral("%p") + label);
    bar_->setVisible(true);
    QCoreApplication::processEvents();
}

void BarProgress::step(qint64 done) {
    bar_->setValue(int(done));
    QCoreApplication::processEvents();
}

void BarProgress::finish() { bar_->setVisible(false); }

} // namespace mirel::ui
