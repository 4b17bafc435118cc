#pragma once
// How the fault tests break a run halfway and what they compare afterwards:
// a gauge that strikes at its n-th step, checksums of every table, the lines
// of the error files, and a trigger that makes a table refuse writes.
#include "core/base/Progress.h"
#include "core/data/Db.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace mirel::test {

// Counts the steps of every gauge it stands for (and their starts, when
// asked: a run that only starts its gauge still has a point to strike at);
// `fault` runs once, at the `at`-th (never when `at` is 0).
class StepFault final : public Progress {
public:
    explicit StepFault(qint64 at = 0, std::function<void()> fault = {}, bool countStarts = false)
        : at_(at), fault_(std::move(fault)), countStarts_(countStarts) {}
    void start(const QString&, qint64) override {
        if (countStarts_)
            point();
    }
    void step(qint64) override { point(); }
    void finish() override {}
    qint64 steps() const { return steps_; }
    bool fired() const { return at_ > 0 && steps_ >= at_ && !fault_; }

private:
    void point() {
        if (++steps_ == at_ && fault_) {
            auto fault = std::move(fault_);
            fault_ = nullptr;
            fault();
        }
    }
    qint64 at_;
    std::function<void()> fault_;
    bool countStarts_;
    qint64 steps_ = 0;
};

// CHECKSUM TABLE of every base table of `databases` but `skipped` (the logs),
// by "database.table".
inline QMap<QString, QString> TableChecksums(db::Connection& con, const QStringList& databases,
                                             const QStringList& skipped) {
    QStringList tables;
    for (const QString& database : databases) {
        db::Result r = con.query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                "TABLE_SCHEMA='%1' AND TABLE_TYPE='BASE TABLE'")
                                     .arg(database));
        while (r.next())
            if (!skipped.contains(r.text(0)))
                tables << QStringLiteral("`%1`.`%2`").arg(database, r.text(0));
    }
    QMap<QString, QString> sums;
    if (tables.isEmpty())
        return sums;
    db::Result r = con.query(QStringLiteral("CHECKSUM TABLE ") + tables.join(QLatin1Char(',')));
    while (r.next())
        sums.insert(r.text(0), r.text(1));
    return sums;
}

// The lines of a text file; none when it does not exist.
inline qsizetype FileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().count('\n');
}

// Until destroyed, every INSERT and UPDATE on `table` fails with `message`
// (or, with `sleep`, first waits that many seconds, so that the statement can
// be killed while it runs).
class RefusedWrites {
public:
    RefusedWrites(db::Connection& con, const QString& table, const QString& message, int sleep = 0)
        : con_(con), table_(table) {
        const QString body = sleep > 0 ? QStringLiteral("SET @mirel_slow = SLEEP(%1)").arg(sleep)
                                       : QStringLiteral("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='%1'").arg(message);
        for (const char* event : {"INSERT", "UPDATE"})
            con_.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4")
                          .arg(name(event), QLatin1String(event), table_, body));
    }
    ~RefusedWrites() {
        for (const char* event : {"INSERT", "UPDATE"})
            con_.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + name(event));
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    QString name(const char* event) const {
        QString plain = table_;
        plain.remove(QLatin1Char('`'));
        const qsizetype dot = plain.indexOf(QLatin1Char('.'));
        const QString database = dot < 0 ? QString() : QStringLiteral("`%1`.").arg(plain.left(dot));
        return database + QStringLiteral("`refuse_%1_%2`").arg(plain.mid(dot + 1), QString::fromLatin1(event).toLower());
    }
    db::Connection& con_;
    QString table_;
};

// Kills connection `victim` from a connection of its own as soon as it
// sleeps in a statement (a RefusedWrites with `sleep`); gives up after 30 s.
class KillWhenSleeping {
public:
    KillWhenSleeping(const db::ConnectOptions& server, const QString& victim)
        : thread_([server, victim, this] {
              db::Connection killer;
              killer.open(server);
              for (int i = 0; i < 3000 && !killed_; ++i) {
                  db::Result r = killer.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                             "WHERE ID = %1 AND STATE = 'User sleep'")
                                                  .arg(victim));
                  if (r.next() && r.toInt(0) > 0) {
                      killer.exec(QStringLiteral("KILL CONNECTION ") + victim);
                      killed_ = true;
                  } else {
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  }
              }
          }) {}
    ~KillWhenSleeping() { killed(); }
    KillWhenSleeping(const KillWhenSleeping&) = delete;
    KillWhenSleeping& operator=(const KillWhenSleeping&) = delete;
    // Waits for the watch to end (at once after the kill).
    bool killed() {
        if (thread_.joinable())
            thread_.join();
        return killed_;
    }

private:
    std::atomic<bool> killed_ = false;
    std::thread thread_;
};

} // namespace mirel::test
