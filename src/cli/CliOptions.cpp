/*
 * Builds the command-line options that commands share and reads their values. AddGlobalOptions
 * puts the program's options, the connection overrides, --yes and the positional command on the
 * one parser. Each command then adds its own options from the small factory functions, so a shared
 * option keeps one name and value name whichever command declares it. WholeNumberOption and
 * ReportChoiceOptions turn option text into checked numbers and throw UsageError with the given
 * text on a bad value. OfficeNamed matches a typed code against a list of offices.
 */
#include "CliOptions.h"

#include "CliContext.h"
#include "core/app/ProgramOptions.h"
#include "core/report/ReportKind.h"

namespace mirel::cli {

// AddProgramOptions runs first, so the program's own options come before the connection options in
// the help listing, which follows the order options were added.
void AddGlobalOptions(QCommandLineParser& p) {
    AddProgramOptions(p);
    p.addOption({QStringLiteral("connection"), QStringLiteral("Connection entry number, 1 = KONEKSI_01."),
                 QStringLiteral("n")});
    p.addOption({QStringLiteral("host"), QStringLiteral("Database server host."), QStringLiteral("host")});
    p.addOption({QStringLiteral("port"), QStringLiteral("Database server port."), QStringLiteral("port")});
    p.addOption({QStringLiteral("socket"), QStringLiteral("Database server socket."), QStringLiteral("path")});
    p.addOption({QStringLiteral("db-user"), QStringLiteral("Database user (password from MIREL_DB_PASSWORD)."),
                 QStringLiteral("user")});
    p.addOption({QStringLiteral("database"), QStringLiteral("Working database."), QStringLiteral("name")});
    p.addOption({QStringLiteral("core-database"), QStringLiteral("Core-banking database."), QStringLiteral("name")});
    // --yes takes no value; commands read it with isSet.
    p.addOption({QStringLiteral("yes"), QStringLiteral("Answer Yes to every question.")});
    // Only the command name is declared as a positional argument. Commands read their further
    // arguments by index from positionalArguments(), where index 0 is the command name.
    p.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the commands below."));
}

QCommandLineOption PeriodOption(const QString& description) {
    return {QStringLiteral("period"), description, QStringLiteral("YYYY-MM-DD")};
}

QCommandLineOption OfficeOption(const QString& description) {
    return {QStringLiteral("office"), description, QStringLiteral("code")};
}

QCommandLineOption UserOption() { return {QStringLiteral("user"), QStringLiteral("Login name."), QStringLiteral("name")}; }

QCommandLineOption KindOption() {
    return {QStringLiteral("kind"),
            QStringLiteral("Report kind: 0 routine, 1 bank's correction, 2 supervisor's, 3 auditor's (default 0)."),
            QStringLiteral("0|1|2|3")};
}

QCommandLineOption CorrectionOption() {
    return {QStringLiteral("correction"), QStringLiteral("Correction number (ticks the correction box)."),
            QStringLiteral("N")};
}

QCommandLineOption ArchiveOption() {
    return {QStringLiteral("archive"), QStringLiteral("The archive code (kode_arsip; mirel-cli archives lists them)."),
            QStringLiteral("CODE")};
}

QCommandLineOption MonthOption() {
    return PeriodOption(QStringLiteral("Any day of the month (default: the stored report period)."));
}

// toInt fails on empty or non-numeric text, so an option given without a number is also a usage
// error. Example: low 1, high 999 and "0" gives ok true, but n is below low, so it throws.
int WholeNumberOption(const QCommandLineParser& p, const QString& option, int low, int high, const QString& usage) {
    bool ok = false;
    const int n = p.value(option).toInt(&ok);
    if (!ok || n < low || n > high)
        throw UsageError{usage};
    return n;
}

ReportChoice ReportChoiceOptions(const QCommandLineParser& p) {
    ReportChoice choice;
    // The upper bound follows the size of ReportKinds: with four kinds the range is 0..3. When
    // --kind is unset, the ReportChoice default is kept.
    if (p.isSet(QStringLiteral("kind")))
        choice.kind = WholeNumberOption(p, QStringLiteral("kind"), 0, int(ReportKinds().size()) - 1,
                                        QStringLiteral("--kind takes 0, 1, 2 or 3"));
    // A given --correction sets the flag and requires a number in 1..999. The flag is never set
    // without a number.
    if (p.isSet(QStringLiteral("correction"))) {
        choice.correction = true;
        choice.correctionNumber = WholeNumberOption(p, QStringLiteral("correction"), 1, 999,
                                                    QStringLiteral("--correction takes a number from 1 to 999"));
    }
    return choice;
}

// The code is trimmed before matching, and either the regulator's code (sandiCabang) or the office
// code may match. The first match in list order wins. The returned pointer points into offices, so
// that list must outlive it.
const Office* OfficeNamed(const QList<Office>& offices, const QString& code) {
    const QString c = code.trimmed();
    for (const Office& o : offices)
        if (o.sandiCabang == c || o.kodeKantor == c)
            return &o;
    return nullptr;
}

} // namespace mirel::cli
