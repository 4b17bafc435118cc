/*
 * Starts the built programs as child processes from the test binary's folder and collects each
 * run's exit code, crash flag and both output streams. Helpers build the test server's connection
 * options and an environment that carries its password. RunCli joins the settings file, the server
 * and database options and the command. The password goes only through the environment, never onto
 * the command line.
 */
#include "CliRun.h"

#include "support/TestDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>

namespace mirel::test {

CliRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                  qint64 fileSizeLimit) {
    QProcess p;
    p.setProcessEnvironment(env);
    // The modifier runs in the child between fork and exec, so only the started program gets the
    // file-size limit, not the test runner.
    if (fileSizeLimit > 0)
        p.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            // As a shell starts it: the signal's default would end the program.
            std::signal(SIGXFSZ, SIG_DFL);
        });
    p.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, args);
    // A run still going after two minutes gives a default CliRun: code -1, not crashed, no output.
    if (!p.waitForFinished(120000))
        return {};
    // After a crash, exitCode has no meaning, so the code is set to -1 and crashed to true.
    return {p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode(), p.exitStatus() == QProcess::CrashExit,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QStringList ServerArgs() {
    const db::ConnectOptions o = ServerOptions();
    return {QStringLiteral("--host"),    o.host, QStringLiteral("--port"), QString::number(o.port),
            QStringLiteral("--db-user"), o.user};
}

QStringList DatabaseArgs(const QString& database) {
    // The core database name is the working name plus _core; for example, cliexp_x gives
    // cliexp_x_core.
    return {QStringLiteral("--database"), database, QStringLiteral("--core-database"),
            database + QStringLiteral("_core")};
}

QProcessEnvironment WithPassword() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIREL_DB_PASSWORD"), ServerOptions().password);
    return env;
}

CliRun RunCli(const QString& ini, const QString& database, const QStringList& args) {
    return RunProgram(QStringLiteral("mirel-cli"),
                      QStringList{QStringLiteral("--ini"), ini} + ServerArgs() +
                          DatabaseArgs(database) + args,
                      WithPassword());
}

CliRun RunCli(const QString& ini, const QString& database, const QString& core, const QStringList& args) {
    return RunProgram(QStringLiteral("mirel-cli"),
                      QStringList{QStringLiteral("--ini"), ini} + ServerArgs() +
                          QStringList{QStringLiteral("--database"), database, QStringLiteral("--core-database"), core} +
                          args,
                      WithPassword());
}

} // namespace mirel::test
