#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringView>

// Facts about the program and the machine it runs on, as the login session rows,
// the user log and the status bar record them.
namespace mirel {

// The program version, four parts ("1.0.0.0").
QString GetAppVersion();

// The program's folder with a trailing "/"; empty before the application object
// exists.
QString GetAppPath();

// Login name of the effective user; empty when it cannot be found.
QString GetOSUserName();

// Login name of the effective user; "Unknown" when it cannot be found.
QString GetPCUserName();

// The machine's host name; empty when it cannot be found.
QString GetPCName();

// IPv4 address of the interface that carries the default route; else of the last
// non-loopback interface; else "127.0.0.1".
QString GetLocalIPAddress();

// One configured IPv4 address of an interface that is up.
struct Ipv4Interface {
    QString name;
    QString address;
    bool loopback = false;
};

// GetLocalIPAddress's choice, given the text of /proc/net/route and the addresses
// in the order the system lists them.
QString ChooseLocalIPAddress(QStringView routeTable, const QList<Ipv4Interface>& interfaces);

// A file-size limit makes a write fail instead of killing the process, so
// the program reports the failed file like any other write error. Called
// first thing in main().
void IgnoreFileSizeSignal();

// Appends line + CR LF (UTF-8) to file, creating it when missing; false on any error.
bool AppendTextLine(const QString& file, const QString& line);

// Time since the user last touched keyboard or mouse. The desktop program's event
// filter calls touch() on every input; the screen lock asks GetIdleSeconds().
class IdleClock {
public:
    IdleClock() { timer_.start(); }
    void touch() { timer_.restart(); }
    // Whole seconds since the last touch (or construction), on a monotonic clock.
    int GetIdleSeconds() const { return int(timer_.elapsed() / 1000); }

private:
    QElapsedTimer timer_;
};

} // namespace mirel
