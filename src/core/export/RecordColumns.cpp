/*
 * Compares a form table's selected columns, ignoring case, with the record the catalogue declares,
 * and explains the first difference found.
 */
#include "core/export/RecordColumns.h"

#include "core/forms/FormCatalog.h"

#include <QLatin1StringView>

namespace mirel::exports {

QString RecordColumnsProblem(const QString& table, const QStringList& selected) {
    const forms::FormDecl* form = forms::FindFormByTable(table);
    if (!form)
        return {};
    QStringList declared;
    for (const forms::ColumnDecl& c : form->columns)
        declared << QString::fromLatin1(c.name);
    // Column names are not case-sensitive on the server.
    const auto lower = [](QStringList names) {
        for (QString& n : names)
            n = n.toLower();
        return names;
    };
    declared = lower(declared);
    const QStringList selectedLower = lower(selected);
    // The record matches only when it has the same names in the same order.
    if (selectedLower == declared)
        return {};
    const QString lead =
        QStringLiteral("Tabel %1 tidak sesuai dengan Form %2: ").arg(table, QLatin1StringView(form->code));
    // Differences are reported in this order: a missing declared column, then an unknown column,
    // then the first place where the order differs.
    for (const QString& name : declared)
        if (!selectedLower.contains(name))
            return lead + QStringLiteral("kolom %1 tidak ada").arg(name);
    for (const QString& name : selected)
        if (!declared.contains(name.toLower()))
            return lead + QStringLiteral("kolom %1 tidak dikenal").arg(name);
    for (qsizetype i = 0; i < declared.size(); ++i)
        if (i >= selected.size() || selectedLower[i] != declared[i])
            return lead + QStringLiteral("kolom ke-%1 adalah %2, seharusnya %3")
                              .arg(i + 1)
                              .arg(selected.value(i), declared[i]);
    // Reaching here means every name appears in both lists and every declared place matches. The
    // selection is therefore longer, and its first extra name is a repeat: declared (a, b) with
    // selected (a, b, a) reports "a" twice.
    return lead + QStringLiteral("kolom %1 muncul dua kali").arg(selected.value(declared.size()));
}

} // namespace mirel::exports
