/*
 * Applies the working database's schema. The steps come from numbered SQL files compiled into the
 * program's resources, plus one generated step that loads the reference lists. Each applied step
 * is recorded by version in `mirel_schema_version`. ReadSchemaStatus compares that record with the
 * shipped steps without running anything. InitWorkingDatabase creates the database, optionally
 * turns shared core tables into views, and runs each step that is not yet recorded, splitting its
 * text with SplitSqlScript. SharedTableNames reads the shared-table list from a comment line
 * inside the shipped step texts.
 */
#include "core/schema/Migrations.h"

#include "core/base/SqlText.h"
#include "core/reference/ReferenceFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

// Registers the compiled-in resource set so ":/db/migrations" can be listed. Qt needs
// Q_INIT_RESOURCE outside any namespace, so it is wrapped here and called from each function that
// reads the directory.
static void initDbResources() { Q_INIT_RESOURCE(mirel_db); }

namespace mirel {

std::vector<Migration> ShippedMigrations() {
    initDbResources();
    std::vector<Migration> out;
    const QDir dir(QStringLiteral(":/db/migrations"));
    // Only names of four digits, an underscore and ".sql" are steps, and the digits give the
    // version, so "0100_form_catalogue.sql" becomes version 100.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})_.*\\.sql$"));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = re.match(name);
        if (!m.hasMatch())
            continue;
        QFile f(dir.filePath(name));
        // A file that cannot be opened is left out of the list, and so is never run or recorded.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        out.push_back({m.captured(1).toInt(), name, QString::fromUtf8(f.readAll())});
    }
    // The shipped lists are data files; the step loads whatever they hold.
    out.push_back({kReferenceDataVersion, QStringLiteral("0103_reference_data"), reference::ShippedReferenceScript()});
    // The reference step is appended last, so sorting places it among the files by number. Two
    // entries of one version would come out in no fixed order.
    std::sort(out.begin(), out.end(), [](const Migration& a, const Migration& b) { return a.version < b.version; });
    return out;
}

namespace {

// Versions and names of the shipped steps, without reading their text.
std::vector<std::pair<int, QString>> shippedSteps() {
    initDbResources();
    std::vector<std::pair<int, QString>> out;
    // Uses the same pattern as ShippedMigrations so both agree on which files are steps. Here a
    // file is counted even if it could not be read.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})_.*\\.sql$"));
    for (const QString& name : QDir(QStringLiteral(":/db/migrations")).entryList(QDir::Files, QDir::Name))
        if (const auto m = re.match(name); m.hasMatch())
            out.emplace_back(m.captured(1).toInt(), name);
    out.emplace_back(kReferenceDataVersion, QStringLiteral("0103_reference_data"));
    // Pairs sort by version, then by name.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

SchemaStatus ReadSchemaStatus(db::Connection& con, const QString& database) {
    SchemaStatus status;
    QSet<int> recorded;
    // The version table is looked up first so that a database without it reads as "nothing
    // recorded" instead of failing the SELECT.
    db::Result t = con.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=") +
                             QuoteSql(database) + QStringLiteral(" AND TABLE_NAME='mirel_schema_version'"));
    if (t.next() && t.toInt(0) > 0) {
        db::Result r = con.query(QStringLiteral("SELECT version FROM ") + db::QuoteIdentifier(database) +
                                 QStringLiteral(".`mirel_schema_version`"));
        while (r.next())
            recorded.insert(static_cast<int>(r.toInt(0)));
    }
    for (int v : recorded)
        status.recorded = std::max(status.recorded, v);
    // Missing is decided per version, not by comparison with the newest recorded one. With
    // recorded {100, 102, 103} and a shipped file 0101, that file is listed as missing while
    // `recorded` stays 103.
    for (const auto& [version, name] : shippedSteps()) {
        status.newest = std::max(status.newest, version);
        if (!recorded.contains(version))
            status.missing << name;
    }
    return status;
}

QString SchemaBehindMessage(const QString& database, const SchemaStatus& status) {
    return QStringLiteral("Database %1 masih pada versi skema %2, program ini memerlukan versi %3 "
                          "(belum dijalankan: %4).")
        .arg(database)
        .arg(status.recorded)
        .arg(status.newest)
        .arg(status.missing.join(QStringLiteral(", ")));
}

QStringList SplitSqlScript(const QString& script) {
    QStringList out;
    // Statements end at the current delimiter. A line "DELIMITER //" makes "//" end statements
    // until the next DELIMITER line.
    QString delimiter = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    // True at the start of the script and after each newline copied into the text; DELIMITER is
    // recognised only there.
    bool atLineStart = true;
    // Trimming and dropping empty text means repeated delimiters, comment-only stretches and
    // trailing blanks add no empty statement.
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out << s;
        current.clear();
    };
    while (i < n) {
        if (atLineStart) {
            // A DELIMITER line stands alone, as in the mysql client.
            qsizetype j = i;
            while (j < n && (script[j] == QLatin1Char(' ') || script[j] == QLatin1Char('\t')))
                ++j;
            // Matches the ten characters "DELIMITER " in any case, and only while no statement
            // text is pending. Inside an unfinished statement, the line is kept as ordinary text.
            if (script.mid(j, 10).compare(QLatin1String("DELIMITER "), Qt::CaseInsensitive) == 0 &&
                current.trimmed().isEmpty()) {
                qsizetype e = script.indexOf(QLatin1Char('\n'), j);
                if (e < 0)
                    e = n;
                // The rest of the line, trimmed, is the new delimiter. The newline is skipped and
                // atLineStart stays true, so the next line may change it again. Without a newline,
                // i passes n and the loop ends.
                delimiter = script.mid(j + 10, e - j - 10).trimmed();
                i = e + 1;
                continue;
            }
        }
        const QChar c = script[i];
        atLineStart = false;
        // A quoted run is copied whole, so delimiters and comment markers inside it do not count.
        // A doubled quote character, as in 'it''s', stays inside the run.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) { // doubled quote
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote runs to the end of the script: j stops at n and the copy takes
            // everything left.
            current += script.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        // "--" starts a comment only when a blank or the end follows, so "a--1" stays text. The
        // comment stops before its newline, which is then copied and re-arms DELIMITER detection.
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-') &&
            (i + 2 >= n || script[i + 2].isSpace())) {
            qsizetype e = script.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e;
            continue;
        }
        if (c == QLatin1Char('#')) {
            qsizetype e = script.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            qsizetype e = script.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        // The delimiter is tested only after quotes and comments. With "//" as delimiter, "a//b"
        // outside quotes becomes two statements.
        if (script.mid(i, delimiter.size()) == delimiter) {
            flush();
            i += delimiter.size();
            continue;
        }
        if (c == QLatin1Char('\n'))
            atLineStart = true;
        current += c;
        ++i;
    }
    // A last statement without a closing delimiter is still returned.
    flush();
    return out;
}

// The first step, in version order, whose raw text has a line like "-- shared: a b c" gives the
// list, split on spaces. Later such lines are ignored. Without one the list is empty. The raw text
// is read because SplitSqlScript drops comments.
QStringList SharedTableNames() {
    for (const Migration& m : ShippedMigrations()) {
        static const QRegularExpression re(QStringLiteral("^--\\s*shared:\\s*(.+)$"),
                                           QRegularExpression::MultilineOption);
        const auto match = re.match(m.sql);
        if (match.hasMatch())
            return match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

namespace {

// Gives the table's TABLE_TYPE in that schema, such as "BASE TABLE" or "VIEW", and an empty string
// when no such table exists.
QString tableType(db::Connection& con, const QString& schema, const QString& table) {
    db::Result r = con.query(QStringLiteral("SELECT TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA=") +
                             QuoteSql(schema) + QStringLiteral(" AND TABLE_NAME=") + QuoteSql(table));
    return r.next() ? r.text(0) : QString();
}

} // namespace

InitDbReport InitWorkingDatabase(db::Connection& con, const QString& database, const QString& coreDatabase,
                                 SharedTables shared) {
    InitDbReport report;
    const QString qdb = db::QuoteIdentifier(database);
    {
        // Counted before the CREATE below, after which the schema always exists.
        db::Result r = con.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=") +
                                 QuoteSql(database));
        report.createdDatabase = r.next() && r.toInt(0) == 0;
    }
    con.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + qdb +
             QStringLiteral(" DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    // Unqualified names from here on, including every step's statements, refer to this database.
    con.selectDatabase(database);
    // Created before reading, so a new database reads as an empty set and every step runs.
    con.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS `mirel_schema_version` ("
                            "`version` INT NOT NULL PRIMARY KEY, `name` VARCHAR(200) NOT NULL, "
                            "`applied_at` DATETIME NOT NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    // Every step not yet recorded runs, also one numbered below the newest
    // recorded step (a file added after a generated step of a higher number).
    QSet<int> recorded;
    {
        db::Result r = con.query(QStringLiteral("SELECT version FROM `mirel_schema_version`"));
        while (r.next())
            recorded.insert(static_cast<int>(r.toInt(0)));
    }
    for (int v : recorded)
        report.versionBefore = std::max(report.versionBefore, v);
    report.versionAfter = report.versionBefore;

    // A shared table that is already a real table stays as it is and is reported as kept.
    // Otherwise an existing view is re-pointed by CREATE OR REPLACE, and only a table that was
    // absent is reported as newly made. The core must hold the table, or the whole run stops with
    // a DbError.
    if (shared == SharedTables::Views) {
        const QString qcore = db::QuoteIdentifier(coreDatabase);
        for (const QString& table : SharedTableNames()) {
            const QString here = tableType(con, database, table);
            if (here == QLatin1String("BASE TABLE")) {
                report.keptTables << table;
                continue;
            }
            if (tableType(con, coreDatabase, table).isEmpty())
                throw db::DbError(db::ErrNoSuchTable, QStringLiteral("Database core %1 tidak memiliki tabel %2")
                                                          .arg(coreDatabase, table));
            // With SQL SECURITY INVOKER the view reads the core table with the rights of whoever
            // queries it.
            con.exec(QStringLiteral("CREATE OR REPLACE SQL SECURITY INVOKER VIEW ") + db::QuoteIdentifier(table) +
                     QStringLiteral(" AS SELECT * FROM ") + qcore + QLatin1Char('.') + db::QuoteIdentifier(table));
            if (here.isEmpty())
                report.viewsMade << table;
        }
    }
    // The core's view of the customers to report as counterparties, which the
    // counterparty import reads from the working database.
    const QString view = QStringLiteral("view_nasabah_id");
    // Done in either shared mode, but only when the core has the view and the working database
    // holds no real table of that name.
    if (tableType(con, database, view) != QLatin1String("BASE TABLE") && !tableType(con, coreDatabase, view).isEmpty())
        con.exec(QStringLiteral("CREATE OR REPLACE SQL SECURITY INVOKER VIEW ") + db::QuoteIdentifier(view) +
                 QStringLiteral(" AS SELECT * FROM ") + db::QuoteIdentifier(coreDatabase) + QLatin1Char('.') +
                 db::QuoteIdentifier(view));

    for (const Migration& m : ShippedMigrations()) {
        if (recorded.contains(m.version))
            continue;
        // Every step is written to run again over a half-applied self (IF NOT
        // EXISTS, ON DUPLICATE KEY), so a run broken here finishes on the next.
        try {
            // The version row is written only after every statement succeeded. A step that fails
            // is therefore not recorded and runs again from its start next time.
            for (const QString& statement : SplitSqlScript(m.sql))
                con.exec(statement);
            con.exec(QStringLiteral("INSERT INTO `mirel_schema_version` (version, name, applied_at) VALUES (") +
                     QString::number(m.version) + QLatin1Char(',') + QuoteSql(m.name) + QStringLiteral(", NOW())"));
        } catch (const db::DbError& e) {
            // The error keeps its code and lost-connection flag, and gains the name of the step
            // that stopped.
            throw db::DbError(e.code(),
                              QStringLiteral("Langkah skema %1 tidak selesai (jalankan init-db lagi setelah "
                                             "penyebabnya diatasi): %2")
                                  .arg(m.name, e.message()),
                              e.connectionLost());
        }
        report.applied << m.name;
        // versionAfter is the highest version among the steps applied this run, or versionBefore
        // when none ran or none was higher.
        report.versionAfter = std::max(report.versionAfter, m.version);
    }
    return report;
}

} // namespace mirel
