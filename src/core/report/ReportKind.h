#pragma once
#include <QString>
#include <span>

namespace mirel {

// One item of the report kind list (`cb_jenis_laporan`); the item index is the
// kind's number everywhere else (header status, archive code).
struct ReportKind {
    QString caption;
    QString statusCode;    // `kode_status_koreksi` of the header record
    QString fileKind;      // "R" routine or "K" correction, in the file names
    QString archivePrefix; // start of `kode_arsip`
    bool carriesLetterNumber = false; // only this kind writes `no_surat`
};

std::span<const ReportKind> ReportKinds();

// The kind of an item index; an index outside the list is the routine report.
const ReportKind& ReportKindAt(int index);

} // namespace mirel
