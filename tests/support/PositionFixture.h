#pragma once
// A small statement for the position list tests: two branches that had started
// by 31 December 2024 (a cash office under the second, a branch starting later),
// a ledger of four journals and Form 0100's lines: a caption-only line, a
// heading with three children (one with a child of its own), a total line
// with one child and the year's result line.
//
// Ledger at 2024-12-31: branch 001 cash 1000, income 1000; branch 002 (offices
// 002 and 003) cash -200, current accounts 800.50, income 800.50, expenses 200.
#include "support/TestDb.h"

namespace mirel::test {

inline void LoadPositionLines(TestDb& t) {
    t.exec(QStringLiteral("DELETE FROM mirel_ref_pos_form0100"));
    t.exec(QStringLiteral(
        "INSERT INTO mirel_ref_pos_form0100 (id, sandi, pos_form01, kode_perk, sandi_induk, flg_total, flg_header) "
        "VALUES (1,'','LAPORAN POSISI KEUANGAN','',NULL,0,1), (2,'1000000000','ASET','',NULL,0,1),"
        "(3,'1100000000','Kas','101','1000000000',0,0), (4,'1101000000','Kas kecil','','1100000000',0,0),"
        "(5,'1200000000','Giro','102','1000000000',0,0), (6,'1204000000','Antar kantor','','1000000000',0,0),"
        "(7,'2000000000','LIABILITAS','',NULL,1,0), (8,'2203000000','Antar kantor','','2000000000',0,0),"
        "(9,'3105020000','Laba rugi','31042','3000000000',0,0)"));
}

inline void LoadPositionLedger(TestDb& t) {
    t.exec(QStringLiteral(
        "INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor, tgl_mulai) VALUES "
        "('001','001','001','PUSAT',NULL), ('002','002','002','CABANG A','2020-01-01'),"
        "('003','002','002','KAS A',NULL), ('004','004','004','CABANG BARU','2025-01-01')"));
    t.exec(QStringLiteral(
        "INSERT INTO perkiraan (kode_perk, nama_perk, g_or_d, d_or_k, type_perk, kode_induk) VALUES "
        "('1','ASET','G','D','AKTIVA',''), ('101','Kas','D','D','AKTIVA','1'), ('102','Giro','G','D','AKTIVA','1'),"
        "('10201','Giro A','D','D','AKTIVA','102'), ('10202','Giro B','D','D','AKTIVA','102'),"
        "('4','PENDAPATAN','G','K','PENDAPATAN',''), ('401','Bunga','D','K','PENDAPATAN','4'),"
        "('5','BIAYA','G','D','BIAYA',''), ('501','Gaji','D','D','BIAYA','5')"));
    struct Journal {
        const char *id, *office, *debit, *credit, *amount;
    };
    for (const Journal& j : {Journal{"1", "001", "101", "401", "1000"}, Journal{"2", "002", "10201", "401", "500"},
                             Journal{"3", "003", "501", "101", "200"}, Journal{"4", "003", "10202", "401", "300.50"}}) {
        t.exec(QStringLiteral("INSERT INTO transaksi_master (trans_id, tgl_trans, kode_kantor) VALUES "
                              "(%1,'2024-12-10','%2')")
                   .arg(QLatin1String(j.id), QLatin1String(j.office)));
        t.exec(QStringLiteral("INSERT INTO transaksi_detail (master_id, kode_perk, debet, kredit) VALUES "
                              "(%1,'%2',%4,0), (%1,'%3',0,%4)")
                   .arg(QLatin1String(j.id), QLatin1String(j.debit), QLatin1String(j.credit),
                        QLatin1String(j.amount)));
    }
}

} // namespace mirel::test
