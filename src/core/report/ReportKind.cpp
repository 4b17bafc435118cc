#include "core/report/ReportKind.h"

#include <array>

namespace mirel {

// The four kinds are built once on first call and live for the whole program, so the returned span
// and references from ReportKindAt stay valid; their order matters because the item index is the
// kind's number.
std::span<const ReportKind> ReportKinds() {
    static const std::array<ReportKind, 4> kinds{{
        {.caption = QStringLiteral("Laporan Bulanan BPR Rutin"),
         .statusCode = QStringLiteral("0"), .fileKind = QStringLiteral("R"), .archivePrefix = QStringLiteral("1_")},
        {.caption = QStringLiteral("Laporan Bulanan BPR Perubahan Inisiatif BPR"),
         .statusCode = QStringLiteral("1"), .fileKind = QStringLiteral("K"), .archivePrefix = QStringLiteral("2_")},
        {.caption = QStringLiteral("Laporan Bulanan BPR Penyesuaian Pengawas OJK"),
         .statusCode = QStringLiteral("2"), .fileKind = QStringLiteral("K"), .archivePrefix = QStringLiteral("3_"),
         .carriesLetterNumber = true},
        {.caption = QStringLiteral("Laporan Bulanan BPR Penyesuaian Kantor Akuntan Publik"),
         .statusCode = QStringLiteral("3"), .fileKind = QStringLiteral("K"), .archivePrefix = QStringLiteral("4_")},
    }};
    return kinds;
}

const ReportKind& ReportKindAt(int index) {
    const auto kinds = ReportKinds();
    // Any index outside 0..3, such as -1 or 4, falls back to the routine report at index 0.
    return index >= 0 && index < int(kinds.size()) ? kinds[std::size_t(index)] : kinds[0];
}

} // namespace mirel
