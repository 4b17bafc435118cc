#pragma once
// The reference picker (`Tfr_MasterRefMIREL`): codes of one of the regulator's
// reference tables (`id`, `sandi`, a description column, `selectable`) or of
// another code table, searched by code or description.
#include <QList>
#include <QString>

namespace mirel {

class DataModule;
struct Session;

// What the caller sets before the picker opens (the query's macros).
struct ReferenceSource {
    QString table;                                        // NAMA_TABLE, "db.table"
    QString codeColumn = QStringLiteral("sandi");         // FIELD1
    QString descriptionColumn = QStringLiteral("nama_kotakab"); // FIELD2
    // false: FIELDID and FIELDSELECT are "1" (tables without `id` and `selectable`)
    bool hasIdAndSelectable = true;
    // A condition built by the caller with quoted values ("WHERE ..."), or empty.
    QString preFilter;
};

// `table` of the session's working database. Names are checked here (LookupError).
ReferenceSource WorkingReferenceSource(const Session& session, const QString& table,
                                       const QString& descriptionColumn, const QString& preFilter = {},
                                       bool hasIdAndSelectable = true);

struct ReferenceRow {
    QString id;
    QString sandi;
    QString keterangan;
    bool selectable = true; // false: a heading that cannot be picked
};

// The picker's statement for the (trimmed) search text: a blank search lists the
// caller's rows; otherwise rows whose code or description contains the text.
// Throws LookupError for a name that is not plain.
QString ReferenceSql(const ReferenceSource& source, const QString& search);
QList<ReferenceRow> ReadReferenceRows(DataModule& dm, const ReferenceSource& source, const QString& search);

// "Pilih" and a double click: only an existing row that is not a heading.
bool CanPickReference(const QList<ReferenceRow>& rows, int index);

} // namespace mirel
