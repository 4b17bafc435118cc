// Form 0200's own rules: the line in "000" kept in step after every save, the
// year's result as Form 0100 shows it, and Update Konsol: "000", the parents
// and the result subtotals of every branch rebuilt from the branches' lines,
// then the inter-office lines of "000" netted.
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionKonsol.h"
#include "core/forms/catalog/Form0200/Rules.h"

namespace mirel::forms {

namespace {

// The consolidated office: its lines are rebuilt as sums over the branches, and the netting then
// overwrites its inter-office lines.
const QString kKonsol = QStringLiteral("000");
// Only this office's inter-office income enters the netting.
const QString kHeadOffice = QStringLiteral("001");
// Result subtotals, in the order a row feeds them: operating or other result first, then before
// tax, year and comprehensive.
const QString kOperatingResult = QStringLiteral("3104040100");
const QString kOtherResult = QStringLiteral("3104040200");
const QString kResultBeforeTax = QStringLiteral("3104040300");
const QString kYearResult = QStringLiteral("3104040400");
const QString kComprehensiveResult = QStringLiteral("3104040600");
const QString kOtherIncome = QStringLiteral("4200000000");
const QString kOtherExpense = QStringLiteral("5200000000");
// Inter-office lines netted in "000" after the walk.
const QString kInterOfficeIncome = QStringLiteral("4204000000");
const QString kInterOfficeExpense = QStringLiteral("5203000000");
const QString kTax = QStringLiteral("5300000000");

// Other income and expense lines that count in the operating result.
const QStringList kOperatingIncome = {QStringLiteral("4201020000"), QStringLiteral("4203000000"),
                                      QStringLiteral("4202020000")};
const QStringList kOperatingExpense = {QStringLiteral("5201020000"), QStringLiteral("5202020000")};

// Adds one amount to four lines of the row's branch. For example, an operating income row of 100
// adds 100 to 3104040100, 3104040300, 3104040400 and 3104040600.
void addToResults(KonsolAdds& adds, const KonsolRow& row, const QString& subtotal, const Decimal& amount) {
    for (const QString& line : {subtotal, kResultBeforeTax, kYearResult, kComprehensiveResult})
        adds.addBoth(row, line, amount);
}

// Classifies a row by its line code. The first test wins, so 4201020000, though it starts with 42,
// counts in the operating result.
void addResults(KonsolAdds& adds, const KonsolRow& row) {
    const QString& l = row.line;
    const bool operatingIncome = l.startsWith(QLatin1String("41")) || kOperatingIncome.contains(l);
    // Income counts positive and expense negative. For example, 5201020000 at 30 takes 30 off the
    // operating, before-tax, year and comprehensive results.
    if (operatingIncome || l.startsWith(QLatin1String("51")) || kOperatingExpense.contains(l))
        addToResults(adds, row, kOperatingResult, operatingIncome ? row.amount : -row.amount);
    else if (l.startsWith(QLatin1String("42")) || l.startsWith(QLatin1String("52")))
        addToResults(adds, row, kOtherResult, l.startsWith(QLatin1String("42")) ? row.amount : -row.amount);
    // Tax starts with 53, so it passes both branches above and lowers only the year and
    // comprehensive results, never the result before tax.
    if (l == kTax)
        for (const QString& line : {kYearResult, kComprehensiveResult})
            adds.addBoth(row, line, -row.amount);
}

// The inter-office income of the head office is set against the other
// branches' inter-office expense; what is left shows in "000".
void netInterOffice(PositionFigures& figures) {
    const auto set = [&](const QString& line, const Decimal& amount) { figures.setAmount(kKonsol, line, amount); };
    // Head office inter-office income less the inter-office expense summed over the branches other
    // than kHeadOffice.
    const Decimal x = figures.amount(kHeadOffice, kInterOfficeIncome) -
                      figures.sumOverBranches(kInterOfficeExpense, {kHeadOffice});
    // The old "000" figures are read before any set below overwrites them.
    const Decimal y = figures.amount(kKonsol, kInterOfficeIncome);
    const Decimal z = figures.amount(kKonsol, kInterOfficeExpense);
    const Decimal otherIncome = figures.amount(kKonsol, kOtherIncome);
    Decimal otherExpense = figures.amount(kKonsol, kOtherExpense);
    set(kInterOfficeIncome, x);
    set(kInterOfficeExpense, x);
    set(kOtherIncome, otherIncome - y + x);
    // For example, other income 500 that held y = 200 becomes 500 - 200 + 50 when x is 50; other
    // expense is changed the same way with z.
    otherExpense = otherExpense - z + x;
    // What the branches' inter-office expense exceeds their income by. When this is nonzero, it
    // replaces x as the inter-office expense of "000" and is added once more to other expense.
    const Decimal w = figures.sumOverBranches(kInterOfficeExpense) - figures.sumOverBranches(kInterOfficeIncome);
    if (!w.isZero()) {
        set(kInterOfficeExpense, w);
        otherExpense += w;
    }
    set(kOtherExpense, otherExpense);
}

} // namespace

// The branch and parent are not used: the saved line of "000" becomes that line's sum over the
// branches.
void Form0200AfterSave(PositionFigures& figures, const QString&, const QString& line, const QString&) {
    figures.setAmount(kKonsol, line, figures.sumOverBranches(line));
}

// The branch and parents are not used; konsolSums brings every line in the list up to date in
// "000".
void Form0200AfterSaves(PositionFigures& figures, const QString&, const QStringList& lines, const QStringList&) {
    figures.konsolSums(lines);
}

QList<PositionTotal> Form0200Totals(PositionFigures& figures, const QString& branch) {
    return {{QStringLiteral("Laba Rugi Tahun Berjalan (F0100)"),
             figures.amountInForm("0100", branch, QStringLiteral("3105020000"))}};
}

// The walk must come first: it rebuilds "000" from the branches, clears and refills the five
// result subtotals through addResults, and only then can netInterOffice read the rebuilt "000" and
// overwrite its inter-office lines.
void Form0200UpdateKonsol(PositionFigures& figures, Progress& rows) {
    figures.konsolWalk(rows, {kOperatingResult, kOtherResult, kResultBeforeTax, kYearResult, kComprehensiveResult},
                       addResults);
    netInterOffice(figures);
}

} // namespace mirel::forms
