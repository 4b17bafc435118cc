#include "core/forms/CodeTables.h"

#include "core/forms/FormCatalog.h"

#include <QByteArrayView>
#include <map>
#include <set>

namespace mirel::forms {

namespace {

struct ExtraColumns {
    const char* table;
    const char* definition;
};

// Columns the import and lookup statements filter on besides the code and its text.
constexpr ExtraColumns kExtras[] = {
    {"mirel_ref_kotakab", "`wilayah_bpr` SMALLINT NOT NULL DEFAULT 0"}, // 1 = inside the bank's area
    {"mirel_ref_sandi_bank", "`ketegori` VARCHAR(50) NOT NULL DEFAULT ''"},
    {"mirel_ref_pemeringkat", "`sandi_lembaga_pemeringkat` VARCHAR(1) NOT NULL DEFAULT ''"},
    // The core's collateral kind and legal bond that a code stands for.
    {"mirel_ref_jenis_agunan", "`kode_jenis_agunan_old` VARCHAR(10) NOT NULL DEFAULT ''"},
    {"mirel_ref_jenis_agunan", "`kode_ikatan_hukum_old` VARCHAR(10) NOT NULL DEFAULT ''"},
};

const QLatin1String kTableOptions(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");

} // namespace

std::vector<CodeTable> AllCodeTables() {
    std::map<QString, std::set<QString>> names;
    for (const FormDecl* form : AllForms())
        for (const ColumnDecl& c : form->columns)
            // Some forms take their codes from another form's table; those are the forms' own.
            if (QByteArrayView(c.codeTable).startsWith("mirel_ref_"))
                names[QString::fromUtf8(c.codeTable)].insert(QString::fromUtf8(c.codeName));
    std::vector<CodeTable> out;
    for (const auto& [table, columns] : names) {
        CodeTable t{table, {}, {}};
        for (const QString& c : columns)
            if (!c.isEmpty())
                t.descriptionColumns << c;
        for (const ExtraColumns& e : kExtras)
            if (table == QLatin1String(e.table))
                t.extraColumns << QString::fromUtf8(e.definition);
        out.push_back(std::move(t));
    }
    return out;
}

QString CreateCodeTable(const CodeTable& t) {
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS `") + t.table +
                  QStringLiteral("` (\n"
                                 "  `id` INT NOT NULL AUTO_INCREMENT,\n"
                                 "  `sandi` VARCHAR(20) NOT NULL DEFAULT '',\n");
    for (const QString& c : t.descriptionColumns)
        sql += QStringLiteral("  `") + c + QStringLiteral("` VARCHAR(250) NOT NULL DEFAULT '',\n");
    sql += QStringLiteral("  `selectable` SMALLINT NOT NULL DEFAULT 1,\n");
    for (const QString& e : t.extraColumns)
        sql += QStringLiteral("  ") + e + QStringLiteral(",\n");
    // Codes are not declared unique: an official list may repeat a heading's code.
    sql += QStringLiteral("  PRIMARY KEY (`id`),\n  KEY `idx_%1_sandi` (`sandi`)\n)").arg(t.table);
    return sql + kTableOptions;
}

QStringList CodeTableStatements() {
    QStringList out;
    for (const CodeTable& t : AllCodeTables()) {
        out << CreateCodeTable(t);
        for (const QString& c : t.descriptionColumns)
            out << QStringLiteral("ALTER TABLE `%1` ADD COLUMN IF NOT EXISTS `%2` VARCHAR(250) NOT NULL DEFAULT ''")
                       .arg(t.table, c);
        for (const QString& e : t.extraColumns)
            out << QStringLiteral("ALTER TABLE `%1` ADD COLUMN IF NOT EXISTS %2").arg(t.table, e);
    }
    return out;
}

} // namespace mirel::forms
