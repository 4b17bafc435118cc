/*
 * Gathers facts about the process and its host through POSIX and Qt calls: the login name from the
 * passwd database with $USER as fallback, the host name, and an IPv4 address. GetLocalIPAddress
 * lists up IPv4 interfaces with getifaddrs, reads /proc/net/route, and passes both to
 * ChooseLocalIPAddress, which holds the choice apart from the system calls. AppendTextLine reports
 * every failed open, write or close as false, and IgnoreFileSizeSignal lets a size-limited write
 * fail with an error instead of a signal.
 */
#include "core/base/SystemInfo.h"

#include "Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QSysInfo>

#include <arpa/inet.h>
#include <csignal>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace mirel {

QString GetAppVersion() {
    return QStringLiteral(MIREL_VERSION);
}

QString GetAppPath() {
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

namespace {

QString loginName() {
    // sysconf can return -1 when there is no fixed limit; 16384 bytes is then used.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(size_t(size), '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 with found left null when no entry exists; an empty name is treated
    // the same.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    // Containers often run under a uid without a passwd entry.
    return qEnvironmentVariable("USER");
}

} // namespace

QString GetOSUserName() {
    return loginName();
}

QString GetPCUserName() {
    const QString name = loginName();
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString GetPCName() {
    return QSysInfo::machineHostName();
}

QString ChooseLocalIPAddress(QStringView routeTable, const QList<Ipv4Interface>& interfaces) {
    // /proc/net/route: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    // (hexadecimal). The default route has destination and mask 0; the lowest
    // metric wins as it does for the kernel.
    constexpr uint routeUp = 0x1;
    QString defaultIface;
    qint64 bestMetric = -1;
    const auto lines = routeTable.split(QLatin1Char('\n'));
    // Starts at 1 to skip the header line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // simplified turns tabs and runs of blanks into single spaces, so split yields one column
        // each.
        const QStringList fields = lines.at(i).toString().simplified().split(QLatin1Char(' '));
        if (fields.size() < 8)
            continue;
        bool flagsOk = false;
        bool metricOk = false;
        const uint flags = fields.at(3).toUInt(&flagsOk, 16);
        const qint64 metric = fields.at(6).toLongLong(&metricOk, 10);
        // Destination and mask are compared as text, so they must read exactly eight zeros; routes
        // without the up flag are skipped.
        if (fields.at(1) != u"00000000" || fields.at(7) != u"00000000" || !flagsOk || !metricOk ||
            !(flags & routeUp))
            continue;
        // Lower metric wins, and equal metrics keep the earlier line: metrics 600 then 100 choose
        // the second route.
        if (bestMetric < 0 || metric < bestMetric) {
            bestMetric = metric;
            defaultIface = fields.at(0);
        }
    }

    if (!defaultIface.isEmpty()) {
        for (const Ipv4Interface& i : interfaces) {
            // The first listed address of that interface is taken.
            if (i.name == defaultIface)
                return i.address;
        }
    }
    // Walks backwards so the last non-loopback address in the system's order wins.
    for (auto it = interfaces.crbegin(); it != interfaces.crend(); ++it) {
        if (!it->loopback)
            return it->address;
    }
    return QStringLiteral("127.0.0.1");
}

QString GetLocalIPAddress() {
    QList<Ipv4Interface> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* a = list; a; a = a->ifa_next) {
            // Skips entries without an address, non-IPv4 entries and interfaces that are down.
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP))
                continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
            if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
                continue;
            interfaces.append({QString::fromLocal8Bit(a->ifa_name), QString::fromLatin1(text),
                               (a->ifa_flags & IFF_LOOPBACK) != 0});
        }
        freeifaddrs(list);
    }

    QString routeTable;
    QFile route(QStringLiteral("/proc/net/route"));
    // /proc files report size 0, so read until the end rather than by size.
    if (route.open(QIODevice::ReadOnly | QIODevice::Text))
        routeTable = QString::fromLatin1(route.readAll());
    return ChooseLocalIPAddress(routeTable, interfaces);
}

bool AppendTextLine(const QString& file, const QString& line) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    // A short write counts as failure.
    if (f.write(bytes) != bytes.size())
        return false;
    // close flushes the buffer, so the error check after it catches a failed flush.
    f.close();
    return f.error() == QFileDevice::NoError;
}

// With SIGXFSZ ignored, a write past the file-size limit returns an error (EFBIG) instead of
// ending the process.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace mirel
