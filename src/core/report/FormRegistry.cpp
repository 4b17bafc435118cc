#include "core/report/FormRegistry.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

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
        if (!IsSafeIdentifier(f.namaTable))
            throw FormRegistryError(QStringLiteral("Nama table Form ") + f.kodeForm +
                                    QStringLiteral(" di mirel_ref_kode_form tidak valid: ") + f.namaTable);
        forms.append(f);
    }
    return forms;
}

} // namespace mirel
