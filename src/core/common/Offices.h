#pragma once
// The bank's offices (`app_kode_kantor`): one type for an office wherever it is
// listed or chosen, and one query whose filter says which offices.
#include <QDate>
#include <QList>
#include <QString>

namespace mirel {

class DataModule;

struct Office {
    QString kodeKantor{};   // office code; "*" for the consolidated entry
    QString kodeCabang{};   // office code of its branch
    QString sandiCabang{};  // regulator's branch code; "000" for the consolidated entry
    QString name{};         // nama_kantor
    QString namaDatabase{};
    QString sandiBank{};
    bool consolidated() const { return kodeKantor == QLatin1String("*"); }
    // "000 - Konsolidasi", "001 - Kantor Pusat"
    QString text() const { return sandiCabang + QStringLiteral(" - ") + name; }
};

// Which offices a query reads; every list is ordered by kode_kantor.
enum class OfficeFilter {
    All,             // every office
    OwnBranches,     // the offices that are their own branch (kode_kantor = kode_cabang)
    StartedBranches, // those of them started before `startedBefore` (or without a start date)
    OfBranch,        // the offices of the branch `code` (kode_cabang)
    Code,            // the office `code` (kode_kantor)
};

struct OfficeQuery {
    OfficeFilter filter = OfficeFilter::All;
    QString code{};        // OfBranch and Code
    QDate startedBefore{}; // StartedBranches
};

// The WHERE clause of the filter ("" for All).
QString OfficeCondition(const OfficeQuery& query);

// The offices the filter selects, ordered by kode_kantor; throws db::DbError.
QList<Office> Offices(DataModule& dm, const OfficeQuery& query);

Office ConsolidatedOffice();

// The office box of the account-list forms, their imports and the command
// line: "000 - Konsolidasi", then the own branches.
QList<Office> ReportOffices(DataModule& dm);

} // namespace mirel
