/*
 * Builds the small tables the lookup tests read. There is a location reference table with two
 * heading rows, and an office table that lacks the id and selectable columns. There is also a
 * five-account chart with two module reservations, and an empty code table. Each function sends
 * its SQL through TestDb::exec in order, so a table is created before it is filled. The chart and
 * code fixtures delete existing rows first, so calling them again gives the same contents. The
 * reference fixture creates its tables without IF NOT EXISTS.
 */
#pragma once
// Small tables the lookup tests read: a reference table with headings, a chart of
// accounts with a module account, an empty code table.
#include "support/TestDb.h"

namespace mirel::test {

inline void CreateReferenceFixture(TestDb& t) {
    t.exec(QStringLiteral("CREATE TABLE uji_ref_lokasi (id INT NOT NULL PRIMARY KEY, sandi VARCHAR(10) NOT NULL, "
                          "nama_lokasi VARCHAR(100) NOT NULL, kelompok VARCHAR(5) NOT NULL DEFAULT '', "
                          "selectable TINYINT NOT NULL DEFAULT 1)"));
    // Rows 1 and 4 are headings with selectable 0. Row 5 doubles the quote so the stored name is
    // Kota O'Neil, and its sandi 0001 sorts before every other.
    t.exec(QStringLiteral("INSERT INTO uji_ref_lokasi VALUES "
                          "(1, '0100', 'Jawa Barat', 'A', 0), "
                          "(2, '0101', 'Kab. Bogor', 'A', 1), "
                          "(3, '0102', 'Kab. Sukabumi 001', 'A', 1), "
                          "(4, '0200', 'Jawa Tengah', 'B', 0), "
                          "(5, '0001', 'Kota O''Neil', 'B', 1)"));
    // An office list without `id` and `selectable`.
    t.exec(QStringLiteral("CREATE TABLE uji_kantor (sandi VARCHAR(3) NOT NULL, nama_kantor VARCHAR(50) NOT NULL)"));
    t.exec(QStringLiteral("INSERT INTO uji_kantor VALUES ('001','Kantor Pusat'), ('002','Cabang Bogor')"));
}

inline void CreateChartFixture(TestDb& t) {
    // perkiraan and app_kode_perk_limit are not created here, so they must already exist in the
    // test database. Emptying them first keeps the fixture repeatable.
    t.exec(QStringLiteral("DELETE FROM perkiraan"));
    t.exec(QStringLiteral("DELETE FROM app_kode_perk_limit"));
    // Levels 0 to 2 nest by code prefix. The balances, including the single negative one, fix the
    // saldo_akhir order: 2, 10102, 10101, 101, 1.
    t.exec(QStringLiteral(
        "INSERT INTO perkiraan (kode_perk, nama_perk, kode_alternatif, type_perk, g_or_d, level_perk, saldo_akhir) VALUES "
        "('1', 'Aset', '', 'ASET', 'G', 0, 1500000), "
        "('101', 'Kas', 'K1', 'ASET', 'G', 1, 1250000.5), "
        "('10101', 'Kas Besar', '', 'ASET', 'D', 2, 1000000.5), "
        "('10102', 'Kas Kecil', '', 'ASET', 'D', 2, 250000), "
        "('2', 'Kewajiban', '', 'KEWAJIBAN', 'G', 0, -300)"));
    // 10101 is reserved for module MOD and 10102 for TAB; the picker test expects only the MOD
    // reservation to be refused.
    t.exec(QStringLiteral("INSERT INTO app_kode_perk_limit (modul, kode_perk) VALUES ('MOD', '10101'), ('TAB', '10102')"));
}

inline void CreateCodeTableFixture(TestDb& t) {
    // IF NOT EXISTS together with the DELETE below lets init call this before every test and still
    // start from an empty table.
    t.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS uji_kode (kode VARCHAR(10) NOT NULL PRIMARY KEY, "
                          "nama VARCHAR(30) NOT NULL DEFAULT '', flg_aktif TINYINT NOT NULL DEFAULT 1)"));
    t.exec(QStringLiteral("DELETE FROM uji_kode"));
}

} // namespace mirel::test
