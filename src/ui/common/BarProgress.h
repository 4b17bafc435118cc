#pragma once
// A gauge of the Progress seam on a progress bar: shown while an operation
// runs, its label after the percentage ("%p" + label; "% " + a branch name
// for the branch gauge), the window repainted after every step.
#include "core/base/Progress.h"

class QProgressBar;

namespace mirel::ui {

class BarProgress final : public Progress {
public:
    explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
    void start(const QString& label, qint64 total) override;
    void step(qint64 done) override;
    void finish() override;

private:
    QProgressBar* bar_;
};

} // namespace mirel::ui
