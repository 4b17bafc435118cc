#include "core/reference/ReferenceLoader.h"

#include "core/base/FileField.h"
#include "core/base/Progress.h"
#include "core/base/SqlText.h"
#include "core/data/DbErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <stdexcept>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mirel::reference {

namespace {

// Tables a reference file may replace: the regulator's lists and report line
// tables. The form registry is installation data and comes from the catalogue.
bool isReferenceTable(const QString& table) {
    return table.startsWith(QLatin1String("mirel_ref_")) && table != QLatin1String("mirel_ref_kode_form") &&
           db::IsPlainName(table);
}

struct ColumnInfo {
    QString type; // information_schema DATA_TYPE
    qint64 maxLength = -1;
    bool nullable = false;
};

QHash<QString, ColumnInfo> tableColumns(db::Connection& con, const QString& table) {
    QHash<QString, ColumnInfo> out;
    db::Result r = con.query(
        QStringLiteral("SELECT LOWER(COLUMN_NAME), DATA_TYPE, IFNULL(CHARACTER_MAXIMUM_LENGTH,-1), IS_NULLABLE "
                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=") +
        QuoteSql(table) + QStringLiteral(" AND TABLE_NAME IN (SELECT TABLE_NAME FROM information_schema.TABLES "
                                         "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_TYPE='BASE TABLE')"));
    while (r.next())
        out.insert(r.text(0), {r.text(1).toLower(), r.toInt(2), r.text(3) == QLatin1String("YES")});
    return out;
}

// Characters as the server counts a column's width: code points, so a
// character outside the Basic Multilingual Plane counts once, not twice.
qsizetype characterCount(const QString& text) {
    qsizetype n = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

// The bytes of a file of the folder. Links are refused, so a list cannot pull
// in a file from elsewhere; devices and pipes too, which would never end or
// block. Checked on the opened file, so swapping an entry after the listing
// gains nothing.
std::optional<QByteArray> readListFile(const QString& path, QString& why) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP ? QStringLiteral("tautan simbolik tidak dibaca; salin file aslinya ke folder ini")
                             : QStringLiteral("tidak dapat dibaca: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = QStringLiteral("bukan file biasa, tidak dibaca");
        return std::nullopt;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = QStringLiteral("tidak dapat dibaca: %1").arg(f.errorString());
        return std::nullopt;
    }
#else
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) {
        why = info.isSymLink() ? QStringLiteral("tautan simbolik tidak dibaca; salin file aslinya ke folder ini")
                               : QStringLiteral("bukan file biasa, tidak dibaca");
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("tidak dapat dibaca: %1").arg(f.errorString());
        return std::nullopt;
    }
#endif
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        why = QStringLiteral("tidak dapat dibaca: %1").arg(f.errorString());
        return std::nullopt;
    }
    return data;
}

bool isIntegerType(const QString& type) { return type.endsWith(QLatin1String("int")); }
bool isNumberType(const QString& type) {
    return type == QLatin1String("decimal") || type == QLatin1String("double") || type == QLatin1String("float");
}

// One problem per bad field; the row's line names it.
void checkRow(const ReferenceFile& file, std::size_t index, const std::vector<ColumnInfo>& columns,
              const QString& fileName, std::vector<ReferenceProblem>& problems) {
    const auto& row = file.rows[index];
    for (std::size_t c = 0; c < row.size(); ++c) {
        const ColumnInfo& info = columns[c];
        const QString& column = file.columns[static_cast<qsizetype>(c)];
        const int line = file.lines[index];
        if (!row[c]) {
            if (!info.nullable)
                problems.push_back({fileName, line, QStringLiteral("kolom %1 tidak boleh NULL").arg(column)});
            continue;
        }
        const QString& v = *row[c];
        bool ok = true;
        if (isIntegerType(info.type))
            v.trimmed().toLongLong(&ok);
        else if (isNumberType(info.type))
            v.trimmed().toDouble(&ok);
        if (!ok)
            problems.push_back({fileName, line, QStringLiteral("kolom %1 bukan angka: \"%2\"").arg(column, v)});
        else if (info.maxLength >= 0 && characterCount(v) > info.maxLength)
            problems.push_back(
                {fileName, line, QStringLiteral("kolom %1 lebih dari %2 karakter").arg(column).arg(info.maxLength)});
        // A code is written into the regulator's files, whose fields cannot carry these.
        else if (column == QLatin1String("sandi") && FileFieldBreakAt(v) >= 0)
            problems.push_back({fileName, line,
                                QStringLiteral("kolom sandi berisi tanda | atau karakter kontrol, yang tidak dapat "
                                               "ditulis di file laporan")});
    }
}

} // namespace

namespace {

// The file against its table: false, with the problems appended, when it cannot replace it.
bool checkReferenceTable(db::Connection& con, const ReferenceFile& file, const QString& fileName,
                         std::vector<ReferenceProblem>& problems) {
    const std::size_t before = problems.size();
    if (!isReferenceTable(file.table)) {
        problems.push_back({fileName, 0, QStringLiteral("bukan tabel referensi: %1").arg(file.table)});
        return false;
    }
    const QHash<QString, ColumnInfo> known = tableColumns(con, file.table);
    if (known.isEmpty()) {
        problems.push_back({fileName, 0, QStringLiteral("tabel tidak dikenal: %1").arg(file.table)});
        return false;
    }
    std::vector<ColumnInfo> columns;
    for (const QString& c : file.columns) {
        if (!known.contains(c) || file.columns.count(c) > 1) {
            problems.push_back({fileName, 1, QStringLiteral("kolom tidak dikenal atau ganda: \"%1\"").arg(c)});
            continue;
        }
        columns.push_back(known.value(c));
    }
    if (problems.size() != before)
        return false;
    for (std::size_t i = 0; i < file.rows.size(); ++i)
        checkRow(file, i, columns, fileName, problems);
    return problems.size() == before;
}

// Inside the caller's transaction. DELETE, not TRUNCATE: it stays inside it.
void replaceReferenceTable(db::Connection& con, const ReferenceFile& file) {
    con.exec(QStringLiteral("DELETE FROM ") + db::QuoteIdentifier(file.table));
    for (const QString& statement : ReferenceInsertStatements(file))
        con.exec(statement);
}

} // namespace

bool LoadReferenceTable(db::Connection& con, const ReferenceFile& file, const QString& fileName,
                        std::vector<ReferenceProblem>& problems) {
    if (!checkReferenceTable(con, file, fileName, problems))
        return false;
    try {
        db::Transaction tx(con);
        replaceReferenceTable(con, file);
        tx.commit();
    } catch (const db::DbError& e) {
        problems.push_back({fileName, 0, QStringLiteral("tidak dimuat, isi tabel tetap: %1").arg(db::DescribeDbError(e))});
        return false;
    }
    return true;
}

ReferenceLoadReport LoadReferenceDirectory(db::Connection& con, const QString& directory, Progress& progress) {
    // QDir("") is the current folder: a blank name must not load whatever lies there.
    if (directory.trimmed().isEmpty())
        throw std::runtime_error("Folder referensi tidak disebut");
    const QDir dir(directory);
    if (!dir.exists())
        throw std::runtime_error(QStringLiteral("Folder tidak ada: %1").arg(directory).toStdString());
    // Every entry named *.tsv, links and odd files included, so each is reported rather than skipped.
    const QStringList names = dir.entryList({QStringLiteral("*.tsv")},
                                            QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (names.isEmpty())
        throw std::runtime_error(QStringLiteral("Tidak ada file .tsv di %1").arg(directory).toStdString());
    ReferenceLoadReport report;
    // Every file is read and checked first; the good ones then replace their
    // tables in one transaction, so a failing server leaves every list as it was.
    std::vector<std::pair<QString, ReferenceFile>> good; // file name, contents
    for (const QString& name : names) {
        QString why;
        const std::optional<QByteArray> data = readListFile(dir.filePath(name), why);
        if (!data) {
            report.problems.push_back({name, 0, why});
            continue;
        }
        const std::size_t before = report.problems.size();
        ReferenceFile file = ParseReferenceFile(name, *data, report.problems);
        if (report.problems.size() == before && checkReferenceTable(con, file, name, report.problems))
            good.emplace_back(name, std::move(file));
    }
    progress.start(QStringLiteral("Memuat referensi"), static_cast<qint64>(good.size()));
    std::vector<LoadedTable> loaded;
    QString current;
    try {
        db::Transaction tx(con);
        qint64 done = 0;
        for (const auto& [name, file] : good) {
            current = name;
            // A file the server refuses (a duplicate key) leaves its own table as it was.
            con.exec(QStringLiteral("SAVEPOINT daftar"));
            try {
                replaceReferenceTable(con, file);
                loaded.push_back({file.table, static_cast<qint64>(file.rows.size())});
            } catch (const db::DbError& e) {
                if (e.connectionLost())
                    throw;
                con.exec(QStringLiteral("ROLLBACK TO SAVEPOINT daftar"));
                report.problems.push_back({name, 0,
                                           QStringLiteral("tidak dimuat, isi tabel tetap: %1").arg(e.message())});
            }
            progress.step(++done);
        }
        tx.commit();
        report.loaded = std::move(loaded);
    } catch (const db::DbError& e) {
        report.problems.push_back({current, 0,
                                   QStringLiteral("tidak dimuat, semua tabel referensi tetap: %1").arg(e.message())});
    }
    progress.finish();
    return report;
}

} // namespace mirel::reference
