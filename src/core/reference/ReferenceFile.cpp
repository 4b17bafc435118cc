/*
 * Reads tab-separated reference files and turns them into SQL. ParseReferenceFile takes the table
 * from the file name, the first non-blank line as lower-cased column names and later lines as
 * rows. It appends problems instead of throwing. ReferenceInsertStatements batches rows into
 * multi-row INSERTs. ShippedReferenceFiles parses the .tsv files under ":/db/reference" and throws
 * on any problem. ShippedReferenceScript joins a DELETE and the INSERTs of each table into one
 * script.
 */
#include "core/reference/ReferenceFile.h"

#include "core/base/SqlText.h"
#include "core/data/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <stdexcept>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this file-scope wrapper. It runs before
// the resource folder is listed.
static void initReferenceResources() { Q_INIT_RESOURCE(mirel_db); }

namespace mirel::reference {

namespace {

// With 300 rows per INSERT, 301 rows give two statements: one of 300 rows and one of 1.
constexpr int kRowsPerStatement = 300;

} // namespace

QString ReferenceProblem::toString() const {
    return line > 0 ? QStringLiteral("%1 baris %2: %3").arg(file).arg(line).arg(text)
                    : QStringLiteral("%1: %2").arg(file, text);
}

ReferenceFile ParseReferenceFile(const QString& fileName, const QByteArray& data,
                                 std::vector<ReferenceProblem>& problems) {
    ReferenceFile out;
    const QString base = QFileInfo(fileName).fileName();
    // "Mirel_Ref_X.tsv" gives "mirel_ref_x". completeBaseName keeps everything before the last
    // dot.
    out.table = QFileInfo(fileName).completeBaseName().toLower();
    QByteArray bytes = data;
    // Dropping the UTF-8 byte order mark keeps it from sticking to the first column name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QList<QByteArray> lines = bytes.split('\n');
    int lineNo = 0;
    for (QByteArray line : lines) {
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank lines are skipped but still counted, so reported line numbers match the file.
        if (line.isEmpty())
            continue;
        // Replacement characters would reach the table unseen: refuse the file.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(line);
        if (utf8.hasError()) {
            problems.push_back({base, lineNo, QStringLiteral("bukan teks UTF-8; simpan file sebagai UTF-8")});
            if (out.columns.isEmpty())
                return out; // without its header no later line can be read
            continue;
        }
        const QStringList fields = text.split(QLatin1Char('\t'));
        if (out.columns.isEmpty()) {
            for (const QString& f : fields)
                out.columns << f.trimmed().toLower();
            continue;
        }
        // A header of 3 columns and a row of 2 fields gives "2 kolom, seharusnya 3", and the row
        // is left out.
        if (fields.size() != out.columns.size()) {
            problems.push_back({base, lineNo,
                                QStringLiteral("%1 kolom, seharusnya %2").arg(fields.size()).arg(out.columns.size())});
            continue;
        }
        std::vector<std::optional<QString>> row;
        row.reserve(fields.size());
        for (const QString& f : fields)
            row.push_back(f == QLatin1String("\\N") ? std::nullopt : std::optional<QString>(f));
        out.rows.push_back(std::move(row));
        // Kept parallel to rows, so row i came from lines[i].
        out.lines.push_back(lineNo);
    }
    // This also covers a file whose lines were all blank.
    if (out.columns.isEmpty())
        problems.push_back({base, 0, QStringLiteral("file kosong, baris judul kolom tidak ada")});
    return out;
}

QStringList ReferenceInsertStatements(const ReferenceFile& file) {
    QStringList columns;
    for (const QString& c : file.columns)
        columns << db::QuoteIdentifier(c);
    const QString head = QStringLiteral("INSERT INTO ") + db::QuoteIdentifier(file.table) + QStringLiteral(" (") +
                         columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES\n");
    QStringList out;
    QStringList values;
    for (const auto& row : file.rows) {
        QStringList fields;
        for (const auto& v : row)
            fields << (v ? QuoteSql(*v) : QStringLiteral("NULL"));
        values << QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (values.size() == kRowsPerStatement) {
            out << head + values.join(QStringLiteral(",\n"));
            values.clear();
        }
    }
    // Whatever is left after the last full batch of 300 rows becomes one final statement.
    if (!values.isEmpty())
        out << head + values.join(QStringLiteral(",\n"));
    return out;
}

std::vector<ReferenceFile> ShippedReferenceFiles() {
    initReferenceResources();
    std::vector<ReferenceFile> out;
    const QDir dir(QStringLiteral(":/db/reference"));
    // Sorting by name fixes the order in which tables are filled.
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read shipped reference file " + name.toStdString());
        std::vector<ReferenceProblem> problems;
        out.push_back(ParseReferenceFile(name, f.readAll(), problems));
        // A single problem, even one skipped row, stops the whole load.
        if (!problems.empty())
            throw std::runtime_error("shipped reference data damaged: " + problems.front().toString().toStdString());
    }
    return out;
}

QString ShippedReferenceScript() {
    QStringList statements;
    for (const ReferenceFile& file : ShippedReferenceFiles()) {
        // A table the schema does not hold fails the step loudly, as it should.
        if (!db::IsPlainName(file.table))
            throw std::runtime_error("shipped reference file with a bad name: " + file.table.toStdString());
        // The DELETE comes before the INSERTs, so the table ends up holding exactly the file's
        // rows.
        statements << QStringLiteral("DELETE FROM ") + db::QuoteIdentifier(file.table);
        statements << ReferenceInsertStatements(file);
    }
    // With no files this is an empty string. Otherwise the statements are separated by ";\n" and
    // end with ";".
    return statements.isEmpty() ? QString() : statements.join(QStringLiteral(";\n")) + QLatin1Char(';');
}

} // namespace mirel::reference
