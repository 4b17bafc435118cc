#pragma once
// A fresh working database on the test server for one test class, built from the
// shipped migrations and dropped again at the end.
#include "core/data/Session.h"
#include "core/data/DataModule.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <memory>

namespace mirel::test {

// The private server started by the test script (MIREL_TEST_DB_* variables).
db::ConnectOptions ServerOptions();

// A database name no other running test uses.
QString UniqueDatabaseName(const QString& prefix);

class TestDb {
public:
    explicit TestDb(const QString& prefix = QStringLiteral("t"));
    ~TestDb();

    DataModule& dm() { return *dm_; }
    Session& session() { return session_; }
    ScriptedPrompter& prompter() { return prompter_; }
    db::Connection& con() { return dm_->con(); }
    const QString& name() const { return name_; }
    // Folder of the error files and the settings file.
    QString folder() const { return dir_.path(); }

    void exec(const QString& sql) { con().exec(sql); }
    QString value(const QString& sql);
    // The first column of every row.
    QStringList column(const QString& sql);

private:
    QTemporaryDir dir_;
    QString name_;
    Session session_;
    ScriptedPrompter prompter_;
    std::unique_ptr<DataModule> dm_;
};

} // namespace mirel::test
