/*
 * Reads the form registry in code order and checks it before any bulk run uses it: every table
 * name must pass IsSafeIdentifier, and every named table must exist in the session's database,
 * with FormRegistryError naming the first form that fails.
 */
#include "core/report/FormRegistry.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

#include <QSet>
#include <QStringList>

namespace mirel {

FormRegistryError::FormRegistryError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QList<RegisteredForm> ReadFormRegistry(DataModule& dm) {
    db::Result r = dm.con().query(QStringLiteral("SELECT `id`, `kode_form`, `nama_form`, `nama_table` FROM ") +
                                  dm.qualified(QStringLiteral("`mirel_ref_kode_form`")) +
                                  QStringLiteral(" ORDER BY kode_form"));
    QList<RegisteredForm> forms;
    while (r.next()) {
        RegisteredForm f{.id = int(r.toInt(0)), .kodeForm = r.text(1), .namaForm = r.text(2), .namaTable = r.text(3)};
        // Checked while reading, so a bad name throws before it is ever quoted into the existence
        // query.
        if (!IsSafeIdentifier(f.namaTable))
            throw FormRegistryError(QStringLiteral("Nama table Form ") + f.kodeForm +
                                    QStringLiteral(" di mirel_ref_kode_form tidak valid: ") + f.namaTable);
        forms.append(f);
    }
    // A row naming a table the database lacks stops every bulk run before it
    // starts, with the table named, instead of failing halfway at that form.
    if (!forms.isEmpty()) {
        QStringList names;
        for (const RegisteredForm& f : forms)
            names << QuoteSql(f.namaTable);
        db::Result t = dm.con().query(
            QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=") +
            QuoteSql(dm.session().NamaDatabase) + QStringLiteral(" AND TABLE_NAME IN (") +
            names.join(QLatin1Char(',')) + QLatin1Char(')'));
        // Names are compared in lower case on both sides, so an entry differing from the catalog
        // only in case counts as present; one query covers every form.
        QSet<QString> present;
        while (t.next())
            present.insert(t.text(0).toLower());
        for (const RegisteredForm& f : forms)
            if (!present.contains(f.namaTable.toLower()))
                throw FormRegistryError(QStringLiteral("Tabel %1 untuk Form %2 (mirel_ref_kode_form) tidak ditemukan "
                                                       "di database %3")
                                            .arg(f.namaTable, f.kodeForm, dm.session().NamaDatabase));
    }
    return forms;
}

} // namespace mirel
