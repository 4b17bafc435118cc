#pragma once
#include <QString>

namespace mirel {

// Gauges of long operations: progress bars in the desktop program, a stderr line
// in the CLI, nothing in tests.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(const QString& label, qint64 total) = 0;
    virtual void step(qint64 done) = 0;
    virtual void finish() = 0;
    // False when nothing shows the gauge: work done only for it, such as
    // counting the rows first, is left out.
    virtual bool shown() const { return true; }
};

class NullProgress final : public Progress {
public:
    void start(const QString&, qint64) override {}
    void step(qint64) override {}
    void finish() override {}
    bool shown() const override { return false; }
};

} // namespace mirel
