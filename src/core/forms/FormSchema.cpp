/*
 * Generates MySQL DDL text from the form catalogue and returns it; nothing here runs it.
 * ColumnDefinition maps each declared column type to its SQL definition. CreateFormTable and
 * CreateArchiveTable share columnLines, so a form table and its archive always carry the same
 * columns. FormSchemaStatements orders the output: each form's table, archive and line table
 * first, then the header tables and the registry insert. Every CREATE uses IF NOT EXISTS, and the
 * insert keeps rows that already exist, so the whole list can run again.
 */
#include "core/forms/FormSchema.h"

#include "core/base/SqlText.h"
#include "core/data/Db.h"
#include "core/forms/FormCatalog.h"

#include <cstring>

namespace mirel::forms {

namespace {

const QLatin1String kTableOptions(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");

// Identifiers pass through db::QuoteIdentifier, so a column name is never spliced into the SQL
// bare.
QString q(const char* name) { return db::QuoteIdentifier(QString::fromUtf8(name)); }

QString nameList(std::span<const char* const> names) {
    QStringList out;
    for (const char* n : names)
        out << q(n);
    return out.join(QStringLiteral(", "));
}

// Names must match exactly, case included.
bool contains(std::span<const char* const> names, const char* name) {
    for (const char* n : names)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

// The unique key, unless it is just the row number that is the primary key already.
std::span<const char* const> uniqueKeyOf(const FormDecl& form) {
    const auto key = form.tableKey();
    // Example: with rowId set and keyColumns {"id"}, the result is empty. No UNIQUE KEY is
    // emitted, and no column counts as a key column in columnLines.
    if (form.rowId && key.size() == 1 && std::strcmp(key[0], "id") == 0)
        return {};
    return key;
}

QString columnLines(const FormDecl& form, std::span<const char* const> key) {
    QStringList lines;
    for (const ColumnDecl& c : form.columns)
        lines << QStringLiteral("  ") + q(c.name) + QLatin1Char(' ') + ColumnDefinition(c, contains(key, c.name));
    return lines.join(QStringLiteral(",\n"));
}

// Ends with ",\n" so the first column line can follow it directly.
const QLatin1String kRowId("  `id` BIGINT NOT NULL AUTO_INCREMENT,\n");

} // namespace

QString ColumnDefinition(const ColumnDecl& column, bool inKey) {
    switch (column.type) {
    case ColumnType::Text:
        // A null defaultText gives an empty default. flag_detail (width 3, default D01) becomes a
        // three-character VARCHAR with D01 as its default.
        return QStringLiteral("VARCHAR(%1) NOT NULL DEFAULT %2")
            .arg(column.width)
            .arg(QuoteSql(QString::fromUtf8(column.defaultText ? column.defaultText : "")));
    case ColumnType::Number:
        return QStringLiteral("DECIMAL(24,6) NOT NULL DEFAULT 0");
    case ColumnType::Integer:
        return QStringLiteral("INT NOT NULL DEFAULT 0");
    case ColumnType::SmallInt:
        return QStringLiteral("SMALLINT NOT NULL DEFAULT 0");
    case ColumnType::Date:
        // NULL is the empty date; a date that identifies a row must be there.
        return inKey ? QStringLiteral("DATE NOT NULL") : QStringLiteral("DATE NULL DEFAULT NULL");
    }
    // Reached only for a type outside the enum; the result is an empty definition.
    return {};
}

QString CreateFormTable(const FormDecl& form) {
    // Computed once and used twice: it marks the NOT NULL key dates and lists the UNIQUE KEY
    // columns.
    const auto key = uniqueKeyOf(form);
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + q(form.table) + QStringLiteral(" (\n");
    if (form.rowId)
        sql += kRowId;
    sql += columnLines(form, key);
    if (form.rowId)
        sql += QStringLiteral(",\n  PRIMARY KEY (`id`)");
    // The key is named uq_ plus the table, e.g. uq_mirel_f0600. The comma in front attaches it
    // after the last column or the primary key.
    if (!key.empty())
        sql += QStringLiteral(",\n  UNIQUE KEY `uq_%1` (%2)").arg(QString::fromUtf8(form.table), nameList(key));
    return sql + QStringLiteral("\n)") + kTableOptions;
}

// The archive holds the rows of every archived month: the form's columns and
// the archive code, without the form's unique key.
QString CreateArchiveTable(const FormDecl& form) {
    const QString table = QString::fromUtf8(form.table) + QStringLiteral("_arsip");
    // The archive numbers its rows when either the form table or the archive declaration asks for
    // it.
    const bool rowId = form.rowId || form.archiveRowId;
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS `") + table + QStringLiteral("` (\n");
    if (rowId)
        sql += kRowId;
    // The form's key still decides which dates are NOT NULL here, though the archive gets no
    // UNIQUE KEY because it holds many months.
    sql += columnLines(form, uniqueKeyOf(form));
    sql += QStringLiteral(",\n  `kode_arsip` VARCHAR(50) NOT NULL DEFAULT ''");
    if (rowId)
        sql += QStringLiteral(",\n  PRIMARY KEY (`id`)");
    // A plain, non-unique index, because every row of one archived month shares its kode_arsip.
    sql += QStringLiteral(",\n  KEY `idx_%1_kode_arsip` (`kode_arsip`)").arg(table);
    return sql + QStringLiteral("\n)") + kTableOptions;
}

// Line tables: content comes from the regulator and is loaded outside the
// program. A blank `sandi` marks a caption-only line, so codes are not unique;
// `sandi_induk` is NULL on top lines.
QString CreatePositionTable(const PositionDecl& p) {
    // `id` is given, not auto-numbered, because the regulator's content supplies it. `sandi` is
    // indexed but not unique.
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + q(p.table) + QStringLiteral(" (\n") +
                  QStringLiteral("  `id` INT NOT NULL,\n"
                                 "  `sandi` VARCHAR(10) NOT NULL DEFAULT '',\n") +
                  QStringLiteral("  ") + q(p.captionColumn) + QStringLiteral(" VARCHAR(250) NOT NULL DEFAULT '',\n");
    for (const char* m : p.mappingColumns)
        sql += QStringLiteral("  ") + q(m) + QStringLiteral(" VARCHAR(250) NOT NULL DEFAULT '',\n");
    sql += QStringLiteral("  `sandi_induk` VARCHAR(10) NULL DEFAULT NULL,\n"
                          "  `flg_total` SMALLINT NOT NULL DEFAULT 0,\n"
                          "  `flg_header` SMALLINT NOT NULL DEFAULT 0,\n");
    if (p.signColumn)
        sql += QStringLiteral("  `flg_minus` SMALLINT NOT NULL DEFAULT 0,\n");
    const QString table = QString::fromUtf8(p.table);
    // Both %1 placeholders take the same table name, giving idx_<table>_sandi and
    // idx_<table>_sandi_induk.
    sql += QStringLiteral("  PRIMARY KEY (`id`),\n"
                          "  KEY `idx_%1_sandi` (`sandi`),\n"
                          "  KEY `idx_%1_sandi_induk` (`sandi_induk`)\n)")
               .arg(table);
    return sql + kTableOptions;
}

namespace {

// Shared by the header and its archive. periode_data has no default, so every insert must supply
// it.
const QLatin1String kHeaderColumns("  `flag_header` VARCHAR(3) NOT NULL DEFAULT 'H01',\n"
                                   "  `kode_sektor` VARCHAR(10) NOT NULL DEFAULT '',\n"
                                   "  `sandi_bpr` VARCHAR(20) NOT NULL DEFAULT '',\n"
                                   "  `periode_data` DATE NOT NULL,\n"
                                   "  `kode_jenis_pelaporan` VARCHAR(10) NOT NULL DEFAULT '',\n"
                                   "  `kode_form_laporan` VARCHAR(4) NOT NULL DEFAULT '',\n"
                                   "  `kode_status_koreksi` VARCHAR(1) NOT NULL DEFAULT '',\n"
                                   "  `nomor_surat` VARCHAR(100) NOT NULL DEFAULT ''");

} // namespace

// One row per exported form; exporting the same form again for the same bank,
// period and correction status only refreshes the letter number.
QString CreateHeaderTable() {
    // The primary key over these four columns allows one row per form, bank, period and correction
    // status.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS `mirel_header` (\n") + kHeaderColumns +
           QStringLiteral(",\n  PRIMARY KEY (`sandi_bpr`, `periode_data`, `kode_form_laporan`, `kode_status_koreksi`)\n)") +
           kTableOptions;
}

QString CreateHeaderArchiveTable() {
    // The archive has no primary key, only the kode_arsip index, so repeated rows are kept.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS `mirel_header_arsip` (\n") + kHeaderColumns +
           QStringLiteral(",\n  `kode_arsip` VARCHAR(50) NOT NULL DEFAULT '',\n"
                          "  KEY `idx_mirel_header_arsip_kode_arsip` (`kode_arsip`)\n)") +
           kTableOptions;
}

QString FillFormRegistry() {
    QStringList rows;
    // One VALUES row per form with a table, in ascending form code.
    for (const FormDecl* f : AllForms())
        rows << QLatin1Char('(') + QuoteSql(QString::fromUtf8(f->code)) + QStringLiteral(", ") +
                    QuoteSql(QString::fromUtf8(f->caption)) + QStringLiteral(", ") +
                    QuoteSql(QString::fromUtf8(f->table)) + QLatin1Char(')');
    // The update sets kode_form to itself. A row whose key already exists therefore keeps its
    // stored name and table.
    return QStringLiteral("INSERT INTO `mirel_ref_kode_form` (`kode_form`, `nama_form`, `nama_table`) VALUES\n") +
           rows.join(QStringLiteral(",\n")) + QStringLiteral("\nON DUPLICATE KEY UPDATE `kode_form` = `kode_form`");
}

QStringList FormSchemaStatements() {
    QStringList out;
    for (const FormDecl* f : AllForms()) {
        // Each form's table comes before its archive. Position forms add their line table right
        // after.
        out << CreateFormTable(*f) << CreateArchiveTable(*f);
        if (f->positions)
            out << CreatePositionTable(*f->positions);
    }
    out << CreateHeaderTable() << CreateHeaderArchiveTable() << FillFormRegistry();
    return out;
}

} // namespace mirel::forms
