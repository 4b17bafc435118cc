// Form 0100's own rules: the year's result line, the consolidated set "000"
// kept in step after a save and rebuilt by View Konsol, the totals panel.
#include "core/base/Text.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/catalog/Form0100/Rules.h"
#include "core/forms/catalog/YearResult.h"

namespace mirel::forms {

namespace {

// The consolidated branch; the after-save hooks return early for edits made in it.
const QString kKonsol = QStringLiteral("000");
// Inter-office lines; Form0100Konsol writes these two itself after a rebuild.
const QString kInterOfficeAsset = QStringLiteral("1204000000");
const QString kInterOfficeLiability = QStringLiteral("2203000000");

} // namespace

// The row is unused; the amount depends only on office and mapping.
Decimal Form0100LineAmount(PositionFigures& figures, const QString& office, const QString& mapping, const PositionRow&) {
    return LedgerOrYearResult(figures, office, mapping);
}

// A save in a real branch recomputes the same line in "000" as the sum over branches, then the
// parent line if there is one. A save in "000" changes nothing else.
void Form0100AfterSave(PositionFigures& figures, const QString& branch, const QString& line, const QString& parent) {
    if (branch == kKonsol)
        return;
    figures.setAmount(kKonsol, line, figures.sumOverBranches(line));
    if (!IsBlank(parent))
        figures.setAmount(kKonsol, parent, figures.sumOverBranches(parent));
}

// The saved lines and their parents go to konsolSums in one list.
void Form0100AfterSaves(PositionFigures& figures, const QString& branch, const QStringList& lines,
                        const QStringList& parents) {
    if (branch != kKonsol)
        figures.konsolSums(lines + parents);
}

// A declined question skips the rebuild. The two top lines below are still recomputed from their
// children in "000".
void Form0100Konsol(PositionFigures& figures) {
    if (figures.ask(QStringLiteral("Generate ulang summary console ?"))) {
        figures.rebuildKonsol();
        // Inter-office accounts cancel out over the bank; what is left shows on both sides.
        const Decimal x = figures.sumOverBranches(kInterOfficeAsset) - figures.sumOverBranches(kInterOfficeLiability);
        figures.setAmount(kKonsol, kInterOfficeAsset, x);
        figures.setAmount(kKonsol, kInterOfficeLiability, x);
    }
    for (const QString& top : {QStringLiteral("1000000000"), QStringLiteral("2000000000")})
        figures.setAmount(kKonsol, top, figures.sumOfChildren(kKonsol, {top}));
}

QList<PositionTotal> Form0100Totals(PositionFigures& figures, const QString& branch) {
    const Decimal aktiva = figures.sumOfChildren(branch, {QStringLiteral("1000000000")});
    const Decimal pasiva = figures.sumOfChildren(branch, {QStringLiteral("2000000000"), QStringLiteral("3000000000")});
    const Decimal selisih = aktiva - pasiva;
    const Decimal result = figures.amountInForm("0200", branch, QStringLiteral("3104040400"));
    return {{QStringLiteral("Total Aktiva"), aktiva},
            {QStringLiteral("Total Pasiva"), pasiva},
            {QStringLiteral("Selisih"), selisih, !selisih.isZero()},
            {QStringLiteral("Laba Rugi Tahun Berjalan (F0200)"), result}};
}

} // namespace mirel::forms
