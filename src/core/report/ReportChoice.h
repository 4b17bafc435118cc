#pragma once
#include "core/report/ReportMonth.h"

#include <QString>

namespace mirel {

// The values of the main window's top area. Every operation of the month reads
// them afresh from the screen, so nothing here is cached.
struct ReportChoice {
    int kind = 0;              // item index of `cb_jenis_laporan`
    bool correction = false;   // `flg_koreksi`
    int correctionNumber = 1;  // `koreksi_ke`
    QString letterNumber{};    // `no_surat`
    ReportMonth period{};      // `per_tgl`
};

// `kode_arsip`: the kind's prefix, "K_" + correction number when the correction
// box is ticked, then the month as "MMyyyy" (no separator before the month:
// 2_K_1082016).
QString ArchiveCode(const ReportChoice& choice);

// "Maaf, Status Kirim Data Pelaporan Bulan=... sudah ada...! (Kode Arsip : ...)":
// the month of the choice has been archived.
QString ArchivedMonthNotice(const ReportChoice& choice);

} // namespace mirel
