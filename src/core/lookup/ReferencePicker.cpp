/*
 * Builds and runs the reference picker's query. WorkingReferenceSource checks the caller's names
 * and puts the session's working database in front of the table. ReferenceSql fills kQuery's
 * macros with backquoted columns, the checked table and one WHERE that joins the pre-filter and
 * the search. ReadReferenceRows turns each result row into a ReferenceRow, and CanPickReference
 * decides whether a chosen index may be taken.
 */
#include "core/lookup/ReferencePicker.h"

#include "core/data/Session.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/lookup/LookupNames.h"

#include <QHash>
#include <QRegularExpression>

namespace mirel {

namespace {

// The fixed aliases give every source the same four result columns, so ReadReferenceRows reads
// them by position 0 to 3.
const char* const kQuery = "SELECT &FIELDID as `id`, &FIELD1 AS `sandi`, &FIELD2 AS `keterangan`, "
                           "&FIELDSELECT as `selectable` FROM &NAMA_TABLE &WHERE ORDER BY `id`";


// The caller's condition without its WHERE keyword.
QString conditionOf(const QString& filter) {
    // Removes only a leading WHERE in any case, so " where a=1" gives "a=1". The keyword is then
    // written once for all conditions together.
    static const QRegularExpression where(QStringLiteral("^\\s*WHERE\\s+"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString c = filter;
    c.remove(where);
    return c.trimmed();
}

} // namespace

ReferenceSource WorkingReferenceSource(const Session& session, const QString& table,
                                       const QString& descriptionColumn, const QString& preFilter,
                                       bool hasIdAndSelectable) {
    ReferenceSource s;
    // A bare name: the working database is put in front here.
    s.table = session.NamaDatabase + QLatin1Char('.') + CheckedBareTable(table);
    // The result is discarded. The call is made so that the throw also covers
    // session.NamaDatabase, which was not checked above.
    CheckedTable(s.table); // the database name too
    s.descriptionColumn = CheckedColumn(descriptionColumn);
    s.preFilter = preFilter;
    s.hasIdAndSelectable = hasIdAndSelectable;
    return s;
}

QString ReferenceSql(const ReferenceSource& source, const QString& search) {
    const QString code = BackquotedColumn(source.codeColumn);
    const QString description = BackquotedColumn(source.descriptionColumn);
    const QString text = search.trimmed();
    // The search narrows the caller's list; it never widens it past the pre-filter.
    QStringList conditions;
    if (const QString pre = conditionOf(source.preFilter); !pre.isEmpty())
        conditions << QLatin1Char('(') + pre + QLatin1Char(')');
    if (!text.isEmpty()) {
        // A search of "12" becomes the quoted pattern '%12%', used for both the code and the
        // description.
        const QString like = QuoteSql(QLatin1Char('%') + text + QLatin1Char('%'));
        conditions << QStringLiteral("(") + code + QStringLiteral(" LIKE ") + like + QStringLiteral(" or  ") +
                          description + QStringLiteral(" like ") + like + QLatin1Char(')');
    }
    const QString one = QStringLiteral("1");
    // Without `id` and `selectable`, both macros become the literal 1, so each row reads id "1"
    // and is pickable.
    const QHash<QString, QString> macros{
        {QStringLiteral("FIELDID"), source.hasIdAndSelectable ? QStringLiteral("`id`") : one},
        {QStringLiteral("FIELD1"), code},
        {QStringLiteral("FIELD2"), description},
        {QStringLiteral("FIELDSELECT"), source.hasIdAndSelectable ? QStringLiteral("`selectable`") : one},
        {QStringLiteral("NAMA_TABLE"), CheckedTable(source.table)},
        {QStringLiteral("WHERE"),
         conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "))},
    };
    return ExpandMacros(QString::fromLatin1(kQuery), macros);
}

QList<ReferenceRow> ReadReferenceRows(DataModule& dm, const ReferenceSource& source, const QString& search) {
    db::Result r = dm.con().query(ReferenceSql(source, search));
    QList<ReferenceRow> rows;
    while (r.next())
        rows << ReferenceRow{r.text(0), r.text(1), r.text(2), r.toInt(3) != 0};
    return rows;
}

bool CanPickReference(const QList<ReferenceRow>& rows, int index) {
    // An index outside the list, such as -1 when nothing is chosen, gives false.
    return index >= 0 && index < rows.size() && rows[index].selectable;
}

} // namespace mirel
