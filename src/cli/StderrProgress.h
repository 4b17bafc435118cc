/*
 * A progress sink that redraws one stderr line with a carriage return, e.g. "label 12/40". It
 * writes only when stderr is a terminal, so redirected output gets no progress text.
 */
#pragma once
#include "core/base/Progress.h"

#include <QString>
#include <cstdio>
#include <unistd.h>

namespace mirel::cli {

// A progress line on stderr while a terminal watches.
class StderrProgress final : public Progress {
public:
    void start(const QString& label, qint64 total) override {
        label_ = label;
        total_ = total;
        step(0);
    }
    void step(qint64 done) override {
        if (tty_)
            std::fprintf(stderr, "\r%s %lld/%lld   ", qPrintable(label_), static_cast<long long>(done),
                         static_cast<long long>(total_));
    }
    void finish() override {
        if (tty_)
            std::fprintf(stderr, "\r%s\n", qPrintable(label_.leftJustified(60)));
    }
    bool shown() const override { return tty_; }

private:
    // Decided once, at construction; shown() reports it.
    bool tty_ = isatty(fileno(stderr)) != 0;
    QString label_;
    qint64 total_ = 0;
};

} // namespace mirel::cli
