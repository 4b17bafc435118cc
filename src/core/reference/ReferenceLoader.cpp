#include "reference/ReferenceLoader.h"

#include "common/Progress.h"
#include "common/SqlText.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <stdexcept>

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
        else if (info.maxLength >= 0 && v.size() > info.maxLength)
            problems.push_back(
                {fileName, line, QStringLiteral("kolom %1 lebih dari %2 karakter").arg(column).arg(info.maxLength)});
    }
}

} // namespace

bool LoadReferenceTable(db::Connection& con, const ReferenceFile& file, const QString& fileName,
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
    if (problems.size() != before)
        return false;
    try {
        db::Transaction tx(con);
        // DELETE, not TRUNCATE: it stays inside the transaction.
        con.exec(QStringLiteral("DELETE FROM ") + db::QuoteIdentifier(file.table));
        for (const QString& statement : ReferenceInsertStatements(file))
            con.exec(statement);
        tx.commit();
    } catch (const db::DbError& e) {
        problems.push_back({fileName, 0, QStringLiteral("tidak dimuat, isi tabel tetap: %1").arg(e.message())});
        return false;
    }
    return true;
}

ReferenceLoadReport LoadReferenceDirectory(db::Connection& con, const QString& directory, Progress& progress) {
    const QDir dir(directory);
    if (!dir.exists())
        throw std::runtime_error(QStringLiteral("Folder tidak ada: %1").arg(directory).toStdString());
    const QStringList names = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        throw std::runtime_error(QStringLiteral("Tidak ada file .tsv di %1").arg(directory).toStdString());
    ReferenceLoadReport report;
    progress.start(QStringLiteral("Memuat referensi"), names.size());
    qint64 done = 0;
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            report.problems.push_back({name, 0, QStringLiteral("tidak dapat dibaca: %1").arg(f.errorString())});
        } else {
            const std::size_t before = report.problems.size();
            const ReferenceFile file = ParseReferenceFile(name, f.readAll(), report.problems);
            if (report.problems.size() == before && LoadReferenceTable(con, file, name, report.problems))
                report.loaded.push_back({file.table, static_cast<qint64>(file.rows.size())});
        }
        progress.step(++done);
    }
    progress.finish();
    return report;
}

} // namespace mirel::reference
