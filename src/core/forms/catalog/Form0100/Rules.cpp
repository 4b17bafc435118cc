// Form 0100's own rules: the year's result line, the consolidated set "000"
// kept in step after a save and rebuilt by View Konsol, the totals panel.
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"
#include "core/forms/PositionList.h"
#include "core/forms/catalog/Form0100/Rules.h"

namespace mirel::forms {

namespace {

const QString kJumlah = QStringLiteral("jumlah");
const QString kKonsol = QStringLiteral("000");
const QString kInterOfficeAsset = QStringLiteral("1204000000");
const QString kInterOfficeLiability = QStringLiteral("2203000000");

void storeKonsol(PositionList& list, const QString& line, const Decimal& amount) {
    list.storeAmounts(kKonsol, line, {kJumlah}, {amount});
}

} // namespace

Decimal Form0100LineAmount(PositionList& list, const QString& office, const QString& mapping, const PositionRow&) {
    if (mapping == QLatin1String("31042"))
        return list.ledgerBalance(office, QStringLiteral("4")) - list.ledgerBalance(office, QStringLiteral("5;6"));
    return list.ledgerBalance(office, mapping);
}

void Form0100AfterSave(PositionList& list, const QString& branch, const QString& line, const QString& parent) {
    if (branch == kKonsol)
        return;
    storeKonsol(list, line, list.sumOverBranches(line, kJumlah));
    if (!IsBlank(parent))
        storeKonsol(list, parent, list.sumOverBranches(parent, kJumlah));
}

void Form0100AfterSaves(PositionList& list, const QString& branch, const QStringList& lines, const QStringList& parents) {
    if (branch != kKonsol)
        list.konsolSums(lines + parents);
}

void Form0100Konsol(PositionList& list) {
    DataModule& dm = list.dm();
    const QString table = list.formTable();
    if (ShowMessageKind(dm.prompter(), 3, QStringLiteral("Generate ulang summary console ?"))) {
        ExecSql(dm, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE sandi_kantor = '000'"));
        ExecSql(dm, QStringLiteral("INSERT INTO ") + table +
                        QStringLiteral(" (flag_detail, sandi_kantor, sandi_pos, jumlah) SELECT 'D01', '000', sandi_pos, "
                                       "SUM(jumlah) AS total FROM ") +
                        table + QStringLiteral(" WHERE sandi_kantor <> '000' GROUP BY sandi_pos"));
        // Inter-office accounts cancel out over the bank; what is left shows on both sides.
        const Decimal x = list.sumOverBranches(kInterOfficeAsset, kJumlah) -
                          list.sumOverBranches(kInterOfficeLiability, kJumlah);
        storeKonsol(list, kInterOfficeAsset, x);
        storeKonsol(list, kInterOfficeLiability, x);
    }
    for (const QString& top : {QStringLiteral("1000000000"), QStringLiteral("2000000000")})
        storeKonsol(list, top, list.sumOfChildren(kKonsol, {top}, kJumlah));
}

QList<PositionTotal> Form0100Totals(PositionList& list, const QString& branch) {
    const Decimal aktiva = list.sumOfChildren(branch, {QStringLiteral("1000000000")}, kJumlah);
    const Decimal pasiva =
        list.sumOfChildren(branch, {QStringLiteral("2000000000"), QStringLiteral("3000000000")}, kJumlah);
    const Decimal selisih = aktiva - pasiva;
    const Decimal result = list.decimalValue(QStringLiteral("SELECT SUM(jumlah) AS total FROM ") +
                                             list.dm().qualified(QStringLiteral("mirel_f0200")) +
                                             QStringLiteral(" WHERE sandi_kantor=") + QuoteSql(branch) +
                                             QStringLiteral(" AND sandi_pos='3104040400'"));
    return {{QStringLiteral("Total Aktiva"), aktiva},
            {QStringLiteral("Total Pasiva"), pasiva},
            {QStringLiteral("Selisih"), selisih, !selisih.isZero()},
            {QStringLiteral("Laba Rugi Tahun Berjalan (F0200)"), result}};
}

} // namespace mirel::forms
