#pragma once
// The main window's opener of a report form: the form's window by its shape,
// handed what the main window holds, opened, shown modally and freed. The
// right check and the active menu code come first (OpenFormAllowed).
#include <QDate>
#include <QString>

class QWidget;

namespace mirel {
class DataModule;
}

namespace mirel::forms {
struct FormDecl;
}

namespace mirel::ui {

// The main window's values a form window may need.
struct FormOpening {
    QDate reportDate;        // the period's last day
    int reportKind = 0;      // item index of the report kind
    QString institutionCode; // kode_ljk
    // A row to open on (a finding of the month's validation): its office and
    // its key values joined by "/"; its entry window follows where it has one.
    QString office{};
    QString rowKey{};
};

void OpenFormWindow(DataModule& dm, const forms::FormDecl& form, const FormOpening& opening, QWidget* parent);

} // namespace mirel::ui
