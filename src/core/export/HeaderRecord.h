#pragma once
// The first line of every regulator file, "H01|sector|institution|yyyy-MM-dd|
// LBBPRK|form|status|letter", and the form's row of `mirel_header`.
#include "core/export/ExportScope.h"

namespace mirel {
class DataModule;
}

namespace mirel::exports {

struct HeaderRecord {
    QString sectorCode;
    QString institutionCode;
    QDate period;
    QString formCode;
    QString statusCode;   // the report kind's digit
    QString letterNumber; // `no_surat` for the kind that carries one, else empty
};

HeaderRecord MakeHeaderRecord(const ExportScope& scope, const QString& formCode);

// Eight fields joined by "|"; a routine report's ends with "|" (no letter).
QString HeaderLine(const HeaderRecord& header);

// Upserts the row (same bank, period, form and status: only the letter number
// changes). False, logged by ExecSql, when the statement fails.
bool UpsertHeaderRow(DataModule& dm, const HeaderRecord& header);

} // namespace mirel::exports
