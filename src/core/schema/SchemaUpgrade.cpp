/*
 * Checks at login that the session's working database has recorded every shipped schema step. If
 * it lags, it asks the user whether to upgrade. Agreement runs InitWorkingDatabase in own-tables
 * mode and reports the new version. Refusal, or any database error while reading or upgrading,
 * ends in a message and false.
 */
#include "core/schema/SchemaUpgrade.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/DbErrorText.h"
#include "core/schema/Migrations.h"

namespace mirel {

bool EnsureCurrentSchema(DataModule& dm) {
    const QString database = dm.session().NamaDatabase;
    Prompter& prompter = dm.prompter();
    try {
        const SchemaStatus status = ReadSchemaStatus(dm.con(), database);
        if (status.current())
            return true;
        const QString behind = SchemaBehindMessage(database, status);
        // The answer to this question decides; on refusal the database is left untouched.
        if (!ShowMessageKind(prompter, 3, behind + QStringLiteral("\nPerbarui database sekarang ?"))) {
            ShowMessageKind(prompter, 2,
                            behind + QStringLiteral("\nProgram tidak dijalankan pada database versi lama."));
            return false;
        }
        // Steps already recorded never run again; views of shared tables stay.
        const InitDbReport r =
            InitWorkingDatabase(dm.con(), database, dm.session().NamaDatabaseCore, SharedTables::Own);
        ShowMessageKind(prompter, 1,
                        QStringLiteral("Database %1 sudah diperbarui ke versi skema %2.").arg(database).arg(r.versionAfter));
        return true;
    } catch (const db::DbError& e) {
        // The error text passes through dm.masked before it is shown.
        ShowMessageKind(prompter, 2,
                        QStringLiteral("Pembaruan database %1 gagal: %2").arg(database, dm.masked(db::DescribeDbError(e))));
        return false;
    }
}

} // namespace mirel
