/*
 * Gives a position form its rules, falling back to one shared set of defaults when the declaration
 * has none, and turns a rule's question or closing message into a prompt with the branch's text
 * put in place of "%1". Two ready-made totals panels read their figures through PositionFigures.
 */
#include "core/forms/PositionRules.h"

#include "core/base/Prompter.h"
#include "core/forms/FormDecl.h"
#include "core/forms/PositionFigures.h"

namespace mirel::forms {

namespace {

constexpr PositionButton kDefaultButtons[] = {PositionButton::Import, PositionButton::Setting};

constexpr PositionRules kDefaults{.buttons = kDefaultButtons};

// Every "%1" is replaced, so a text without one is shown as written.
QString withBranch(const char* text, const QString& branchText) {
    return QString::fromUtf8(text).replace(QStringLiteral("%1"), branchText);
}

} // namespace

const PositionRules& PositionRulesFor(const FormDecl& form) {
    return form.positionRules ? *form.positionRules : kDefaults;
}

bool AskRule(Prompter& prompter, const char* question, const QString& branchText) {
    return ShowMessageKind(prompter, 3, withBranch(question, branchText));
}

void TellRule(Prompter& prompter, const char* message, const QString& branchText) {
    if (message)
        ShowMessageKind(prompter, 1, withBranch(message, branchText));
}

QList<PositionTotal> TotalJumlah(PositionFigures& figures, const QString& branch) {
    return {{QStringLiteral("Total Jumlah"), figures.branchTotal(branch)}};
}

QList<PositionTotal> TotalJumlahAndRecords(PositionFigures& figures, const QString& branch) {
    // The record count is appended after the total, so it is always the second figure.
    QList<PositionTotal> out = TotalJumlah(figures, branch);
    out << PositionTotal{QStringLiteral("Jumlah Record"), figures.branchRecords(branch)};
    return out;
}

} // namespace mirel::forms
