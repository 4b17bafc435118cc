/*
 * Checks the program and machine facts that the system helpers report, and how a local IPv4
 * address is chosen. The choice is tested through ChooseLocalIPAddress with a route table and
 * interface list given as data, so its rules run the same on any machine. GetLocalIPAddress itself
 * is only checked for dotted form. Appending text lines to a file and an idle clock are covered
 * too.
 */
#include "core/base/SystemInfo.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace mirel;

class TestSystemInfo : public QObject {
    Q_OBJECT
private slots:
    void program();
    void userAndMachine();
    void localAddressChoice_data();
    void localAddressChoice();
    void localAddress();
    void appendTextLine();
    void idleClock();
};

void TestSystemInfo::program() {
    QCOMPARE(GetAppVersion(), QStringLiteral("1.0.0.0"));
    const QString path = GetAppPath();
    // GetAppPath must end with a slash so a file name can be appended directly, as the next line
    // does.
    QVERIFY(path.endsWith(QLatin1Char('/')));
    QVERIFY(QFile::exists(path + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

void TestSystemInfo::userAndMachine() {
    const QString user = GetOSUserName();
    QVERIFY(!user.isEmpty());
    QCOMPARE(GetPCUserName(), user);
    QVERIFY(!GetPCName().isEmpty());
}

void TestSystemInfo::localAddressChoice_data() {
    QTest::addColumn<QString>("routes");
    QTest::addColumn<QString>("expected");

    // Columns are tab-separated as in the header. Each route names an interface, and the expected
    // address is the one that interface has in the list below.
    const QString header = QStringLiteral(
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");
    const QString lan = QStringLiteral("eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
    const QString viaEth0 = QStringLiteral("eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    const QString viaWlan = QStringLiteral("wlan0\t00000000\t01000A0A\t0003\t0\t0\t600\t00000000\t0\t0\t0\n");
    const QString viaTunDown = QStringLiteral("tun0\t00000000\t00000000\t0000\t0\t0\t0\t00000000\t0\t0\t0\n");

    QTest::newRow("default route") << header + lan + viaWlan << "10.10.0.7";
    // eth0's metric of 100 beats wlan0's 600 whichever is listed first.
    QTest::newRow("lowest metric wins") << header + viaWlan + viaEth0 << "192.168.0.20";
    QTest::newRow("lowest metric listed first") << header + viaEth0 + viaWlan << "192.168.0.20";
    QTest::newRow("route that is down is ignored") << header + viaTunDown + viaWlan << "10.10.0.7";
    // With no usable default route, the choice falls back to the last interface not marked
    // loopback. That is docker0, because the final lo entry is loopback.
    QTest::newRow("no default route: last non-loopback") << header + lan << "172.17.0.2";
    QTest::newRow("no route table") << QString() << "172.17.0.2";
    // ppp0 has a default route but no entry in the interface list, so the fallback applies.
    QTest::newRow("default route on interface without address")
        << header + QStringLiteral("ppp0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n")
        << "172.17.0.2";
}

void TestSystemInfo::localAddressChoice() {
    QFETCH(QString, routes);
    QFETCH(QString, expected);
    // Fields are interface name, address and loopback flag.
    const QList<Ipv4Interface> interfaces{
        {"lo", "127.0.0.1", true},
        {"eth0", "192.168.0.20", false},
        {"wlan0", "10.10.0.7", false},
        {"docker0", "172.17.0.2", false},
        {"lo", "127.0.0.2", true},
    };
    QCOMPARE(ChooseLocalIPAddress(routes, interfaces), expected);
}

void TestSystemInfo::localAddress() {
    QCOMPARE(ChooseLocalIPAddress(QString(), {}), QStringLiteral("127.0.0.1"));
    QCOMPARE(ChooseLocalIPAddress(QString(), {{"lo", "127.0.0.1", true}}), QStringLiteral("127.0.0.1"));
    // On this machine: some IPv4 address in dotted form.
    const QString address = GetLocalIPAddress();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$")).match(address).hasMatch(),
             qPrintable(address));
}

void TestSystemInfo::appendTextLine() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("log.txt"));
    QVERIFY(AppendTextLine(file, QStringLiteral("first")));
    QVERIFY(AppendTextLine(file, QString()));
    QVERIFY(AppendTextLine(file, QString::fromUtf8("ketiga é")));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each line is written as UTF-8 ending in CR LF, an empty text still adds a bare line break,
    // and earlier lines are kept.
    QCOMPARE(f.readAll(), QByteArray("first\r\n\r\nketiga \xC3\xA9\r\n"));
    // Appending returns false when the folder is missing or when the path names a folder.
    QVERIFY(!AppendTextLine(dir.filePath(QStringLiteral("missing/log.txt")), QStringLiteral("x")));
    QVERIFY(!AppendTextLine(dir.path(), QStringLiteral("x")));
}

void TestSystemInfo::idleClock() {
    IdleClock clock;
    QCOMPARE(clock.GetIdleSeconds(), 0);
    // Just over a second must read as 1, since the clock counts whole seconds. touch then starts
    // the count again from zero.
    QThread::msleep(1100);
    QCOMPARE(clock.GetIdleSeconds(), 1);
    clock.touch();
    QCOMPARE(clock.GetIdleSeconds(), 0);
}

MIREL_TEST(TestSystemInfo)
#include "tst_systeminfo.moc"
