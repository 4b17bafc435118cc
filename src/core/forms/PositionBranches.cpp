/*
 * Holds the branch list of a position form that keeps rows per branch, and the index of the branch
 * chosen in it. load() rereads the list and drops the choice, so userIndex(), choose() and
 * chosen() depend on the last load(). choose() also creates the chosen branch's rows, and shown()
 * decides which branch's rows appear.
 */
#include "core/forms/PositionBranches.h"

#include "core/common/Calendar.h"
#include "core/data/DataModule.h"
#include "core/forms/PositionRows.h"

namespace mirel::forms {

OfficeQuery PositionBranches::query() const {
    return {.filter = OfficeFilter::StartedBranches, .startedBefore = reportDate_};
}

void PositionBranches::load() {
    branches_.clear();
    // Reset before rereading so that an index into the old list never points into the new one.
    chosen_ = -1;
    if (rows_.hasBranches())
        branches_ = Offices(dm_, query());
}

int PositionBranches::userIndex() {
    if (branches_.isEmpty())
        return -1;
    const Session& s = dm_.session();
    QString branch = s.KodeCabangUser.trimmed();
    // With no branch code, the branch is taken from the office code.
    if (branch.isEmpty() && !s.KodeKantorUser.trimmed().isEmpty())
        branch = GetBranchCode(dm_, s.KodeKantorUser).trimmed();
    for (int i = 0; i < branches_.size(); ++i)
        if (branches_[i].kodeKantor == branch)
            return i;
    // The user's branch is not listed, so the first branch is used.
    return 0;
}

void PositionBranches::choose(int index) {
    // An out-of-range index leaves the current choice and the rows unchanged.
    if (index < 0 || index >= branches_.size())
        return;
    chosen_ = index;
    rows_.createIfNone(branches_[index].sandiCabang);
}

const Office* PositionBranches::chosen() const {
    return chosen_ >= 0 && chosen_ < branches_.size() ? &branches_[chosen_] : nullptr;
}

QString PositionBranches::shown(bool konsol) const {
    if (!rows_.hasBranches())
        return {};
    if (konsol)
        return QString::fromLatin1(kKonsolBranch);
    const Office* b = chosen();
    return b ? b->sandiCabang : QString();
}

} // namespace mirel::forms
