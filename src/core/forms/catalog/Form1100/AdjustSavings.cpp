/*
 * Moves the gap between the balance sheet's savings figure and the listed total onto individual
 * rows of mirel_f1100, using a single UPDATE. A local floor division turns the gap into a count of
 * whole steps. The step's sign follows which figure is larger. Nothing runs for the consolidated
 * office, for a zero gap, or when the user declines the prompt.
 */
#include "core/forms/catalog/Form1100/AdjustSavings.h"

#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/forms/DisplayFormat.h"

#include <cstdlib>

namespace mirel::forms::savings {

namespace {

// ⌊value / units⌋, towards minus infinity as the bank's rule takes it.
qint64 floorOf(const Decimal& value, qint64 units) {
    // The unit is scaled to millionths so both operands share one scale; for example, 1000 becomes
    // 1 000 000 000.
    const Int128 divisor = Decimal::fromInt(units).millionths();
    // Integer division truncates toward zero, so a negative inexact quotient is stepped down by
    // one. For example, -2.5 with units 1 gives -2, and since the remainder is nonzero it becomes
    // -3.
    Int128 whole = value.millionths() / divisor;
    if (value.millionths() % divisor != 0 && value.isNegative())
        --whole;
    return qint64(whole);
}

} // namespace

bool AdjustSavings(DataModule& dm, const Office& office, const Decimal& balanceSheet, const Decimal& listed) {
    if (office.consolidated())
        return false;
    const Decimal difference = balanceSheet - listed;
    if (difference.isZero())
        return false;
    if (!ShowMessageKind(dm.prompter(), 3,
                         QStringLiteral("Jalankan Proses Adjustment Tabungan (") +
                             FormatAmount(difference, u"#,#0.00") + QStringLiteral(") ?")))
        return false;
    // Only a gap strictly above 1000 in magnitude uses steps of 1000. For example, 2500.40 gives a
    // step of 1000 and floor 2, so 2000 moves and 500.40 is left for the next run.
    const bool large = difference.abs() > Decimal::fromInt(1000);
    const qint64 step = (balanceSheet >= listed ? 1 : -1) * (large ? 1000 : 1);
    // Flooring makes a negative gap count one step more. For example, -2.5 floors to -3, so 3
    // accounts each lose 1.
    const qint64 steps = std::abs(floorOf(difference, large ? 1000 : 1));
    // A positive gap below 1, such as 0.75, floors to 0 steps and changes nothing.
    if (steps == 0)
        return false;
    const QString table = dm.qualified(QStringLiteral("mirel_f1100"));
    const QString d = QString::number(step);
    // An account qualifies only if its nominal exceeds both its blocked amount and the step size.
    // The first `steps` qualifying accounts by no_rekening each get the step added to both nominal
    // and jumlah.
    return ExecSql(dm,
                   QStringLiteral("UPDATE ") + table + QStringLiteral(" f JOIN (SELECT no_rekening FROM ") + table +
                       QStringLiteral(" WHERE nominal > nominal_diblokir AND nominal > ") + QString::number(std::abs(step)) +
                       QStringLiteral(" AND sandi_kantor = ") + QuoteSql(office.sandiCabang) +
                       QStringLiteral(" ORDER BY no_rekening LIMIT ") + QString::number(steps) +
                       QStringLiteral(") x ON x.no_rekening = f.no_rekening SET f.nominal = f.nominal + ") + d +
                       QStringLiteral(", f.jumlah = f.jumlah + ") + d,
                   true);
}

} // namespace mirel::forms::savings
