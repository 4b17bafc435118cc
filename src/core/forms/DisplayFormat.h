#pragma once
// Amounts as the grids and totals panels show them, by the declaration's
// display format: "#,#0.00" groups thousands with "," and keeps two decimals,
// "#0.00" two decimals without grouping, "#0" whole numbers. Rounding is half
// away from zero; an empty format shows the exact value.
#include "core/base/Decimal.h"

#include <QString>
#include <QStringView>

namespace mirel::forms {

QString FormatAmount(const Decimal& value, QStringView format);

} // namespace mirel::forms
