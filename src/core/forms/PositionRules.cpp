#include "core/forms/PositionRules.h"

#include "core/base/SqlText.h"
#include "core/forms/FormDecl.h"
#include "core/forms/PositionList.h"

namespace mirel::forms {

namespace {

constexpr PositionButton kDefaultButtons[] = {PositionButton::Import, PositionButton::Setting};

constexpr PositionRules kDefaults{.buttons = kDefaultButtons};

QString branchRows(PositionList& list, const QString& branch) {
    return QStringLiteral(" FROM ") + list.formTable() + QStringLiteral(" WHERE sandi_kantor=") + QuoteSql(branch);
}

} // namespace

const PositionRules& PositionRulesFor(const FormDecl& form) {
    return form.positionRules ? *form.positionRules : kDefaults;
}

QList<PositionTotal> TotalJumlah(PositionList& list, const QString& branch) {
    return {{QStringLiteral("Total Jumlah"),
             list.decimalValue(QStringLiteral("SELECT SUM(jumlah) AS total") + branchRows(list, branch))}};
}

QList<PositionTotal> TotalJumlahAndRecords(PositionList& list, const QString& branch) {
    QList<PositionTotal> out = TotalJumlah(list, branch);
    out << PositionTotal{QStringLiteral("Jumlah Record"),
                         list.decimalValue(QStringLiteral("SELECT COUNT(*) AS total") + branchRows(list, branch))};
    return out;
}

} // namespace mirel::forms
