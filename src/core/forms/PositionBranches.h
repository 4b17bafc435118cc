#pragma once
// The branch box of a position form that keeps branches (`sandi_kantor`):
// the branch offices that had started by the reporting date, the user's
// branch, the branch chosen (its rows created when it has none) and the
// branch whose rows are shown.
#include "core/common/Offices.h"

#include <QDate>
#include <QList>
#include <QString>

namespace mirel {
class DataModule;
}

namespace mirel::forms {

class PositionRows;

class PositionBranches {
public:
    PositionBranches(DataModule& dm, PositionRows& rows, const QDate& reportDate)
        : dm_(dm), rows_(rows), reportDate_(reportDate) {}

    // The opener's filter: branch offices that had started by the reporting date.
    OfficeQuery query() const;
    // Reads the list under query(); none for a whole-bank form.
    void load();
    const QList<Office>& list() const { return branches_; }
    // The branch of the user's office (KodeCabangUser, else the branch of
    // KodeKantorUser); the first branch when it is not in the list; -1 when
    // the list is empty.
    int userIndex();
    // Choosing a branch: its rows are created when it has none.
    void choose(int index);
    int chosenIndex() const { return chosen_; }
    const Office* chosen() const;
    // The branch whose rows are shown: "000" while View Konsol is down, else
    // the chosen one; "" for whole-bank forms.
    QString shown(bool konsol) const;

private:
    DataModule& dm_;
    PositionRows& rows_;
    QDate reportDate_;
    QList<Office> branches_;
    int chosen_ = -1;
};

} // namespace mirel::forms
