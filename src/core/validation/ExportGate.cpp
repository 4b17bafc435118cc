/*
 * Runs the month's validation before Export All. When it finds errors, or checks that could not
 * run, it asks the user whether to export anyway and logs the error count and the answer under the
 * gate's menu code.
 */
#include "core/validation/ExportGate.h"

#include "core/base/Prompter.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/validation/Validation.h"

namespace mirel::validation {

bool ExportDespiteErrors(DataModule& dm, const QDate& reportDate, Progress& progress) {
    const ValidationResult r = Validate(dm, {.reportDate = reportDate}, progress);
    const int errors = r.count(Severity::Error);
    // A clean month exports without a question or a log line. A failed check alone, with zero
    // errors, still leads to the question.
    if (errors == 0 && r.failures.isEmpty())
        return true;
    QString text = QStringLiteral("Validasi menemukan %1 kesalahan pada laporan bulan ini").arg(errors);
    if (!r.failures.isEmpty())
        text += QStringLiteral(" dan %1 pemeriksaan gagal dijalankan").arg(r.failures.size());
    const bool goOn = ShowMessageKind(dm.prompter(), 3,
                                      text + QStringLiteral(".\nTombol Validasi menampilkan rinciannya.\n\n"
                                                            "Tetap lanjutkan Export All?"));
    // The log line is written whichever way the user answers.
    WriteUserLog(dm, QString::fromLatin1(kExportGateMenu), true,
                 QStringLiteral("Export All dengan %1 kesalahan validasi: %2")
                     .arg(errors)
                     .arg(goOn ? QStringLiteral("dilanjutkan") : QStringLiteral("dibatalkan")));
    return goOn;
}

} // namespace mirel::validation
