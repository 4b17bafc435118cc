#include "core/forms/PositionList.h"

#include "core/data/DataModule.h"

namespace mirel::forms {

PositionList::PositionList(DataModule& dm, const FormDecl& form, const QDate& reportDate)
    : dm_(dm), form_(form), rules_(PositionRulesFor(form)), reportDate_(reportDate), ledger_(dm),
      rows_(dm, form, rules_), figures_(rows_, ledger_, dm.prompter(), reportDate),
      edits_(rows_, figures_, rules_), branches_(dm, rows_, reportDate), konsol_(figures_, rules_, dm.prompter()),
      import_({rows_, edits_, branches_, figures_, ledger_}, rules_, dm.prompter()) {}

bool PositionList::saveAmount(const PositionRow& row, int amountSlot, const Decimal& value) {
    if (konsol_.down() || (hasBranches() && !chosenBranch()))
        return false;
    return edits_.saveAmount(row, amountSlot, value, shownBranch());
}

bool PositionList::saveMapping(const PositionRow& row, int mappingSlot, const QString& text) {
    return !konsol_.down() && edits_.saveMapping(row, mappingSlot, text);
}

QList<PositionTotal> PositionList::totals() {
    return rules_.totals ? rules_.totals(figures_, shownBranch()) : QList<PositionTotal>();
}

} // namespace mirel::forms
