/*
 * Holds a fixed table of the nine workflow buttons. Each entry ties an action to a button object
 * name, caption, menu code and an optional hint text. WorkspaceActionOf looks an entry up by its
 * enumerator, and GrantedWorkspaceActions filters the table by the session user's menu rights. The
 * table is built once, on first use, and handed out as a span over a function-local static array,
 * so references into it stay valid for the program's run.
 */
#include "core/workspace/WorkspaceActions.h"

#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"

#include <QStringList>
#include <array>

namespace mirel {

namespace {
// Joins hint lines with newlines; an empty QString in the list gives a blank line between
// paragraphs.
QString lines(const QStringList& l) { return l.join(QLatin1Char('\n')); }
} // namespace

std::span<const WorkspaceActionInfo> WorkspaceActions() {
    // Each enumerator appears exactly once; the array order is the order every caller iterates,
    // and an empty hint means the button has none.
    static const std::array<WorkspaceActionInfo, 9> actions{{
        {WorkspaceAction::ExportAll, QStringLiteral("bt_export_all"), QStringLiteral("Export All"),
         QStringLiteral("fr_MIRELMenuProses"),
         lines({QStringLiteral(":: PERHATIAN ::"), QStringLiteral("Pastikan anda sudah memeriksa tiap form pelaporan "),
                QStringLiteral("dengan meng-klik tombol masing-masing"), QString(),
                QStringLiteral("Dan Klik Save Point untuk mengarsip kegiatan pelaporan sebelum mengirimkan"),
                QStringLiteral("laporan ke OJK"), QString(), QStringLiteral("Terima Kasih")})},
        {WorkspaceAction::SavePoint, QStringLiteral("bt_save_point"), QStringLiteral("Save Point"),
         QStringLiteral("fr_MIRELMenuSavePoint"), QString()},
        {WorkspaceAction::ImportAll, QStringLiteral("bt_import_text_all"), QStringLiteral("Import All"),
         QStringLiteral("fr_MIRELMenuImport"),
         lines({QStringLiteral(":: PERHATIAN ::"), QStringLiteral("Pastikan anda sudah melakukan :"),
                QStringLiteral("1. Save Point"), QStringLiteral("2. Update Status"),
                QStringLiteral("Karena Proses ini akan mereplace semua data dari text file")})},
        {WorkspaceAction::ExportAllExcel, QStringLiteral("bt_export_excel"), QStringLiteral("Export All Excel"),
         QStringLiteral("fr_MIRELMenuExportExcel"), QString()},
        {WorkspaceAction::UpdateStatus, QStringLiteral("bt_update_status"), QStringLiteral("Update Status"),
         QStringLiteral("fr_MIRELMenuUpdateStatus"), QString()},
        {WorkspaceAction::RestorePoint, QStringLiteral("bt_restore_point"), QStringLiteral("Restore Point"),
         QStringLiteral("fr_MIRELMenuRestorePoint"), QString()},
        {WorkspaceAction::RestoreData, QStringLiteral("bt_restore_data"), QStringLiteral("Restore Data"),
         QStringLiteral("fr_MIRELMenuRestoreData"), QString()},
        {WorkspaceAction::GantiBulan, QStringLiteral("bt_ganti_bulan"), QStringLiteral("Ganti Bulan"),
         QStringLiteral("fr_MIRELMenuGantiBulan"), QString()},
        {WorkspaceAction::Validasi, QStringLiteral("bt_validasi"), QStringLiteral("Validasi"),
         QStringLiteral("fr_MIRELMenuValidasi"),
         lines({QStringLiteral("Memeriksa semua form bulan ini sebelum dikirim:"),
                QStringLiteral("kode, isian wajib, tanggal, karakter, total dan kecocokan antar form")})},
    }};
    // The span views the static array, so it outlives this call.
    return actions;
}

const WorkspaceActionInfo& WorkspaceActionOf(WorkspaceAction action) {
    // Linear search over the nine entries; the first match is returned.
    for (const WorkspaceActionInfo& a : WorkspaceActions())
        if (a.action == action)
            return a;
    return WorkspaceActions()[0]; // every enumerator is declared above
}

QSet<WorkspaceAction> GrantedWorkspaceActions(DataModule& dm) {
    QSet<WorkspaceAction> granted;
    const QString user = dm.session().UserLogin;
    // One CheckMenuAccess call per table entry under the login name; a user holding none of the
    // menu codes gets an empty set and no buttons.
    for (const WorkspaceActionInfo& a : WorkspaceActions())
        if (CheckMenuAccess(dm, user, a.menuCode, a.caption, false))
            granted.insert(a.action);
    return granted;
}

} // namespace mirel
