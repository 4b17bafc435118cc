// Form 0200's own rules: the line in "000" kept in step after every save, and
// the year's result as Form 0100 shows it.
#include "common/SqlText.h"
#include "data/DataModule.h"
#include "forms/PositionList.h"
#include "forms/catalog/PositionHooks.h"

namespace mirel::forms {

void Form0200AfterSave(PositionList& list, const QString&, const QString& line, const QString&) {
    const QString jumlah = QStringLiteral("jumlah");
    list.storeAmounts(QStringLiteral("000"), line, {jumlah}, {list.sumOverBranches(line, jumlah)});
}

QList<PositionTotal> Form0200Totals(PositionList& list, const QString& branch) {
    return {{QStringLiteral("Laba Rugi Tahun Berjalan (F0100)"),
             list.decimalValue(QStringLiteral("SELECT SUM(jumlah) AS total FROM ") +
                               list.dm().qualified(QStringLiteral("mirel_f0100")) +
                               QStringLiteral(" WHERE sandi_kantor=") + QuoteSql(branch) +
                               QStringLiteral(" AND sandi_pos='3105020000'"))}};
}

} // namespace mirel::forms
