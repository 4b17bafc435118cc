#pragma once
// New tables built under temporary names and put in place with one
// RENAME TABLE, which the server runs all or nothing: DDL commits on its own,
// so this is how a set of tables changes at once or not at all.
#include <QStringList>

namespace mirel {

class DataModule;
class StatementRunner;

class StagedTables {
public:
    // `finalNames`: the tables the set replaces (or creates).
    StagedTables(StatementRunner& run, QStringList finalNames);

    // The temporary name a table is built under.
    static QString staging(const QString& finalName);

    // Drops what a run that died could have left; then the new tables are built.
    void clearLeftovers();
    // One RENAME: the existing tables of the set aside, the new ones in place.
    void swapIn();
    // After swapIn, when what follows failed: the earlier tables back in place
    // (never throws; a failure is logged).
    void swapBack();
    // After swapIn: the earlier tables dropped (a failure only leaves a
    // leftover that the next run drops).
    void dropReplaced();
    // Unless they are in place: the new tables dropped (never throws).
    void discard();

private:
    static QString setAside(const QString& finalName);
    QString dropList(QString (*name)(const QString&)) const;

    StatementRunner& run_;
    QStringList finalNames_;
    QStringList existed_; // final tables there when swapIn ran
    bool swapped_ = false;
};

} // namespace mirel
