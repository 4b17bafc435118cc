#pragma once
// The server the benchmarks run on (the test server's MIREL_TEST_DB_*
// variables), a prompter that answers Yes, and a fresh working database.
#include "core/data/Session.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/export/ExportAll.h"
#include "core/schema/Migrations.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>

namespace mirel::bench {

inline bool ServerConfigured() {
    return qEnvironmentVariableIsSet("MIREL_TEST_DB_PORT") || qEnvironmentVariableIsSet("MIREL_TEST_DB_SOCKET");
}

inline db::ConnectOptions Server() {
    db::ConnectOptions o;
    o.host = qEnvironmentVariable("MIREL_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    o.port = qEnvironmentVariable("MIREL_TEST_DB_PORT", QStringLiteral("3306")).toUInt();
    o.socket = qEnvironmentVariable("MIREL_TEST_DB_SOCKET");
    o.user = qEnvironmentVariable("MIREL_TEST_DB_USER", QStringLiteral("root"));
    o.password = qEnvironmentVariable("MIREL_TEST_DB_PASSWORD");
    o.compress = false;
    return o;
}

// Answers every question Yes; messages are not shown, dialogs cancelled.
class YesPrompter final : public Prompter {
public:
    bool message(Kind, const QString&) override { return true; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFile(const QString&, const QString&, bool, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// A working database made anew on the bench server (shared tables its own or
// views onto `core`), with its session and a Yes prompter.
class WorkingDatabase {
public:
    WorkingDatabase(const QString& working, const QString& core, SharedTables shared) : dm(session, yes) {
        session.NamaDatabase = working;
        session.NamaDatabaseCore = core;
        dm.connect(Server());
        dm.con().exec(QStringLiteral("DROP DATABASE IF EXISTS ") + working);
        InitWorkingDatabase(dm.con(), working, core, shared);
    }

    Session session;
    YesPrompter yes;
    DataModule dm;
};

// `rows` generated loans in Form 0600 of the connection's database, by the
// server itself (its sequence engine).
inline void FillLoans(db::Connection& con, int rows) {
    con.exec(QStringLiteral(
        "INSERT INTO mirel_f0600 (sandi_kantor, no_cif, no_identitas, kode_kelompok_kredit, no_rekening, jenis, "
        "status_restrukturisasi, jenis_penggunaan, hubungan_bank, sumber_dana_pelunasan, periode_pembayaran_pokok, "
        "periode_pembayaran_bunga, jangka_waktu_mulai, jangka_waktu_jatuh_tempo, angsuran_pokok_pertama, kualitas, "
        "tgl_mulai_macet, jml_hari_tunggakan_pokok, nominal_tunggakan_pokok, jenis_debitur, sektor_ekonomi, "
        "lokasi_penggunaan, suku_bunga_persentase, plafon_awal, plafon_efektif, baki_debet, provisi_belum_amortisasi, "
        "cadangan_kerugian, baki_debet_neto, ppap_dibentuk, pyad, tgl_akad_awal, ckpn_baik) "
        "SELECT LPAD(1 + seq % 20, 3, '0'), CONCAT('C', seq), LPAD(seq * 7919 % 10000000000000000, 16, '3'), '1', "
        "CONCAT('01-', LPAD(seq, 9, '0')), '10', IF(seq % 11 = 0, '1', '0'), IF(seq % 2 = 0, '10', '20'), '2', '21', "
        "'3', '3', '2022-01-01' + INTERVAL seq % 900 DAY, '2026-01-01' + INTERVAL seq % 900 DAY, "
        "'2022-02-01' + INTERVAL seq % 900 DAY, 1 + seq % 5, IF(seq % 5 = 4, '2024-06-30', NULL), seq % 120, "
        "(seq % 120) * 1000.25, '875', '641000', '0102', 12.5 + (seq % 7) / 4, seq * 1000, seq * 1000, "
        "seq * 731.125, seq * 3.5, seq * 1.25, seq * 726.375, seq * 0.5, seq * 0.75, '2022-01-01', seq * 0.25 "
        "FROM seq_1_to_%1")
                      .arg(rows));
}

// Peak resident memory of this process so far, in MiB.
// The December month's files of the bench bank, written to `folder` without
// the kind question, as a script would.
inline exports::ExportAllRequest DecemberFiles(const QString& folder) {
    exports::ExportAllRequest request;
    request.scope.choice.period = ReportMonth(QDate(2024, 12, 31));
    request.scope.sectorCode = QStringLiteral("010201");
    request.scope.institutionCode = QStringLiteral("600999");
    request.folder = folder;
    request.confirmKind = false;
    return request;
}

inline double PeakMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

inline double Seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

} // namespace mirel::bench
