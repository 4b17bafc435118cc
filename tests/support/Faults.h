#pragma once
// How the fault tests break a run halfway and what they compare afterwards:
// a gauge that strikes at its n-th step, checksums of every table, the lines
// of the error files, and a trigger that makes a table refuse writes.
#include "core/base/Progress.h"
#include "core/data/Db.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <functional>

namespace mirel::test {

// Counts the steps of every gauge it stands for; `fault` runs once, at the
// `at`-th step (never when `at` is 0).
class StepFault final : public Progress {
public:
    explicit StepFault(qint64 at = 0, std::function<void()> fault = {}) : at_(at), fault_(std::move(fault)) {}
    void start(const QString&, qint64) override {}
    void step(qint64) override {
        if (++steps_ == at_ && fault_) {
            auto fault = std::move(fault_);
            fault_ = nullptr;
            fault();
        }
    }
    void finish() override {}
    qint64 steps() const { return steps_; }
    bool fired() const { return at_ > 0 && steps_ >= at_ && !fault_; }

private:
    qint64 at_;
    std::function<void()> fault_;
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

// Until destroyed, every INSERT and UPDATE on `table` fails with `message`.
class RefusedWrites {
public:
    RefusedWrites(db::Connection& con, const QString& table, const QString& message) : con_(con), table_(table) {
        for (const char* event : {"INSERT", "UPDATE"})
            con_.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW "
                                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='%4'")
                          .arg(name(event), QLatin1String(event), table_, message));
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

} // namespace mirel::test
