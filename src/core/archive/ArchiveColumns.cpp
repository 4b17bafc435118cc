/*
 * Finds the column lists the month archives copy. The catalogue declaration of a registered form,
 * looked up by its table name, gives the archived columns and whether the archive numbers its
 * rows. LiveColumns asks the server which of the given tables exist and which columns each has.
 */
#include "core/archive/ArchiveColumns.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/forms/FormCatalog.h"
#include "core/report/FormRegistry.h"

namespace mirel {

// message_ keeps the QString as given, so message() returns it without a round trip through
// std::string.
ArchiveError::ArchiveError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

// Both ArchivedColumns and ArchiveHasRowNumber go through this lookup, so a table missing from the
// catalogue stops either of them with the same ArchiveError.
const forms::FormDecl& DeclarationOf(const RegisteredForm& form) {
    const forms::FormDecl* decl = forms::FindFormByTable(form.namaTable);
    if (!decl)
        throw ArchiveError(QStringLiteral("Form ") + form.kodeForm + QStringLiteral(" (") + form.namaTable +
                           QStringLiteral(") tidak ada di katalog form: kolom arsipnya tidak diketahui."));
    return *decl;
}

} // namespace

QStringList ArchivedColumns(const RegisteredForm& form) {
    QStringList names;
    for (const forms::ColumnDecl& c : DeclarationOf(form).columns)
        names << QString::fromUtf8(c.name);
    return names;
}

bool ArchiveHasRowNumber(const RegisteredForm& form) {
    const forms::FormDecl& decl = DeclarationOf(form);
    return decl.rowId || decl.archiveRowId;
}

QHash<QString, QStringList> LiveColumns(DataModule& dm, const QStringList& tables) {
    QHash<QString, QStringList> columns;
    // An empty list returns at once, because the IN list below would otherwise be empty, which is
    // not valid SQL.
    if (tables.isEmpty())
        return columns;
    QStringList quoted;
    for (const QString& t : tables)
        quoted << QuoteSql(t);
    db::Result r = dm.con().query(
        QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=") +
        QuoteSql(dm.session().NamaDatabase) + QStringLiteral(" AND TABLE_NAME IN (") + quoted.join(QLatin1Char(',')) +
        QStringLiteral(") ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    // The server sends one row per column, sorted by table and then ORDINAL_POSITION, so each
    // table's list keeps its column order; a table that has no rows gets no key.
    while (r.next())
        columns[r.text(0)] << r.text(1);
    return columns;
}

QString ColumnList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << db::QuoteIdentifier(n);
    return quoted.join(QStringLiteral(", "));
}

} // namespace mirel
