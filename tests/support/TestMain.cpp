#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QApplication>
#include <cstdio>
#include <memory>

namespace mirel::test {
std::vector<std::pair<const char*, Factory>>& registry() {
    static std::vector<std::pair<const char*, Factory>> r;
    return r;
}
} // namespace mirel::test

// Runs every registered test class; "-class Name" limits the run to one class and
// the remaining arguments go to QtTest.
int main(int argc, char** argv) {
    // Windows are tried on the smallest screen the banks' workstations have, 1366x768.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + MIREL_OFFSCREEN_SCREEN);
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    const int at = args.indexOf(QStringLiteral("-class"));
    if (at > 0 && at + 1 < args.size()) {
        only = args.at(at + 1);
        args.remove(at, 2);
    }
    int failed = 0;
    int ran = 0;
    for (auto& [name, make] : mirel::test::registry()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        std::unique_ptr<QObject> t(make());
        ++ran;
        if (QTest::qExec(t.get(), args) != 0)
            ++failed;
    }
    std::printf("%d passed, %d failed\n", ran - failed, failed);
    return failed == 0 ? 0 : 1;
}
