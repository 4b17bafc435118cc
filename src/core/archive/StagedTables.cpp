/*
 * Replaces a set of tables in one step. Each final name has a staging name (`__new`) that the
 * caller builds, and a set-aside name (`__old`) for the table it replaces. The order is
 * clearLeftovers, then build, then swapIn, followed by dropReplaced on success or swapBack and
 * discard on failure. `existed_` and `swapped_` carry what swapIn did to the later steps. Cleanup
 * runs through tidy, which logs a failure instead of throwing.
 */
#include "core/archive/StagedTables.h"

#include "core/archive/ArchiveColumns.h"
#include "core/archive/StatementRunner.h"
#include "core/data/DataModule.h"

namespace mirel {

StagedTables::StagedTables(StatementRunner& run, QStringList finalNames)
    : run_(run), finalNames_(std::move(finalNames)) {}

// A restore-point name ends with the month's digits, so these never name one.
QString StagedTables::staging(const QString& finalName) { return finalName + QStringLiteral("__new"); }
QString StagedTables::setAside(const QString& finalName) { return finalName + QStringLiteral("__old"); }

// For final names {a, b} with staging, this gives "DROP TABLE IF EXISTS a__new, b__new", each
// qualified. Every caller checks first that the list is not empty.
QString StagedTables::dropList(QString (*name)(const QString&)) const {
    QStringList tables;
    for (const QString& t : finalNames_)
        tables << run_.table(name(t));
    return QStringLiteral("DROP TABLE IF EXISTS ") + tables.join(QStringLiteral(", "));
}

void StagedTables::clearLeftovers() {
    if (finalNames_.isEmpty())
        return;
    run_.exec(dropList(&StagedTables::staging));
    run_.exec(dropList(&StagedTables::setAside));
}

// Only final tables that LiveColumns finds are set aside; a name not yet present is simply created
// by the rename.
void StagedTables::swapIn() {
    const QHash<QString, QStringList> live = LiveColumns(run_.dm(), finalNames_);
    QStringList renames;
    existed_.clear();
    for (const QString& t : finalNames_)
        if (live.contains(t)) {
            existed_ << t;
            renames << run_.table(t) + QStringLiteral(" TO ") + run_.table(setAside(t));
        }
    for (const QString& t : finalNames_)
        renames << run_.table(staging(t)) + QStringLiteral(" TO ") + run_.table(t);
    run_.exec(QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")));
    swapped_ = true;
}

// The new tables go back to their staging names and the set-aside ones return. If tidy fails,
// `swapped_` stays true, so discard leaves the tables alone.
void StagedTables::swapBack() {
    if (!swapped_)
        return;
    QStringList renames;
    for (const QString& t : finalNames_)
        renames << run_.table(t) + QStringLiteral(" TO ") + run_.table(staging(t));
    for (const QString& t : existed_)
        renames << run_.table(setAside(t)) + QStringLiteral(" TO ") + run_.table(t);
    if (run_.tidy(QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", "))))
        swapped_ = false;
}

void StagedTables::dropReplaced() {
    if (!existed_.isEmpty())
        run_.tidy(dropList(&StagedTables::setAside));
}

void StagedTables::discard() {
    if (!finalNames_.isEmpty() && !swapped_)
        run_.tidy(dropList(&StagedTables::staging)); // else the next run drops them
}

} // namespace mirel
