#pragma once
// A generated demo bank as the session's core-banking database, seen through
// a working database of its own whose shared tables are views onto it; the
// test's own working database comes back, and the view database goes, when
// the object ends.
#include "core/demo/DemoOptions.h"
#include "support/TestDb.h"

namespace mirel::test {

class DemoCore {
public:
    DemoCore(TestDb& t, const demo::DemoBankOptions& options, const QString& prefix);
    ~DemoCore();
    DemoCore(const DemoCore&) = delete;
    DemoCore& operator=(const DemoCore&) = delete;

    const QString& views() const { return views_; }
    const QString& core() const { return core_; }

private:
    TestDb& t_;
    QString own_;
    QString core_;
    QString views_;
};

} // namespace mirel::test
