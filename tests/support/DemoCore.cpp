/*
 * Fills the session's core database with a generated demo bank, then creates a fresh working
 * database whose shared tables are views onto it and points the session there. The destructor
 * restores the test's own database name and drops the view database.
 */
#include "support/DemoCore.h"

#include "core/base/Progress.h"
#include "core/schema/Migrations.h"
#include "core/demo/DemoBank.h"

namespace mirel::test {

DemoCore::DemoCore(TestDb& t, const demo::DemoBankOptions& options, const QString& prefix)
    : t_(t), own_(t.session().NamaDatabase), core_(t.session().NamaDatabaseCore),
      views_(UniqueDatabaseName(prefix + QStringLiteral("views"))) {
    NullProgress none;
    demo::GenerateDemoBank(ServerOptions(), core_, options, none);
    InitWorkingDatabase(t.con(), views_, core_, SharedTables::Views);
    t.session().NamaDatabase = views_;
}

DemoCore::~DemoCore() {
    t_.session().NamaDatabase = own_;
    t_.exec(QStringLiteral("DROP DATABASE `%1`").arg(views_));
}

} // namespace mirel::test
