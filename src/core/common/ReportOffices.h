#pragma once
// The office filter of the account-list forms: the consolidated entry and
// the offices that are their own branch, as the lists, imports and the
// command line choose them.
#include <QList>
#include <QString>

namespace mirel {

class DataModule;

struct ReportOffice {
    QString kodeKantor;  // "*" for the consolidated entry
    QString sandiCabang; // "000" for the consolidated entry
    QString name;
    bool consolidated() const { return kodeKantor == QLatin1String("*"); }
    // "000 - Konsolidasi", "001 - Kantor Pusat"
    QString text() const { return sandiCabang + QStringLiteral(" - ") + name; }
};

ReportOffice ConsolidatedOffice();

// "000 - Konsolidasi", then the offices that are their own branch
// (kode_kantor = kode_cabang) ordered by kode_kantor.
QList<ReportOffice> ReportOffices(DataModule& dm);

} // namespace mirel
