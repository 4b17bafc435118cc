// The report tables that init-db builds from the catalogue, read back from the
// server: columns, types and keys of every form table and its archive, the
// line tables, the export header, the registry rows, the archive statements
// of the month's close running on them, and a second run changing nothing.
#include "core/base/SqlText.h"
#include "core/schema/Migrations.h"
#include "core/forms/FormCatalog.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

// Declarations hold UTF-8 C strings; every comparison with text read from the server converts
// through here.
QString text(const char* s) { return QString::fromUtf8(s); }

// "name type" per column of a live table, in table order, the way a
// declaration says it.
QStringList liveColumns(TestDb& t, const QString& table) {
    // Reads the test database's own columns of the table from information_schema, ordered by
    // ORDINAL_POSITION so the list follows the live table's order; schema and table go in as
    // quoted literals through QuoteSql.
    db::Result r = t.con().query(
        QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, "
                       "IS_NULLABLE, COLUMN_DEFAULT, EXTRA FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA=%1 AND TABLE_NAME=%2 ORDER BY ORDINAL_POSITION")
            .arg(QuoteSql(t.name()), QuoteSql(table)));
    QStringList out;
    while (r.next()) {
        // DATA_TYPE is the bare type name, and only varchar and decimal get their size appended,
        // so int, smallint, date and bigint stay bare as declared() writes them. A varchar of
        // length 2 becomes "varchar(2)", a decimal of precision 24 and scale 6 "decimal(24,6)".
        QString type = r.text(1);
        if (type == QLatin1String("varchar"))
            type += QLatin1Char('(') + r.text(2) + QLatin1Char(')');
        else if (type == QLatin1String("decimal"))
            type += QLatin1Char('(') + r.text(3) + QLatin1Char(',') + r.text(4) + QLatin1Char(')');
        // EXTRA (column 7) carries auto_increment, which becomes the " auto" suffix, so an
        // identity column reads "id bigint auto"; IS_NULLABLE and COLUMN_DEFAULT are selected but
        // never enter the text.
        if (r.text(7).contains(QLatin1String("auto_increment")))
            type += QStringLiteral(" auto");
        // One entry per column in the form "name type", e.g. "psp varchar(2)".
        out << r.text(0) + QLatin1Char(' ') + type;
    }
    return out;
}

// Writes a declared column in the same "name type" form liveColumns builds, so the two lists
// compare entry by entry; every Number column is expected as decimal(24,6) and every Text column
// at its declared width.
QString declared(const ColumnDecl& c) {
    switch (c.type) {
    case ColumnType::Text:
        return text(c.name) + QStringLiteral(" varchar(%1)").arg(c.width);
    case ColumnType::Number:
        return text(c.name) + QStringLiteral(" decimal(24,6)");
    case ColumnType::Integer:
        return text(c.name) + QStringLiteral(" int");
    case ColumnType::SmallInt:
        return text(c.name) + QStringLiteral(" smallint");
    case ColumnType::Date:
        return text(c.name) + QStringLiteral(" date");
    }
    // A type outside the switch yields an empty entry, which matches no live column and so fails
    // the comparison.
    return {};
}

// Columns of the named index in key order; empty when there is none.
QStringList indexColumns(TestDb& t, const QString& table, const QString& index) {
    // NON_UNIQUE is chosen from the index name: names starting with "idx_" are looked up as
    // non-unique, all others (PRIMARY, uq_...) as unique, so a uq_ index built without uniqueness
    // reads as empty. Ordering by SEQ_IN_INDEX gives the key's column order.
    db::Result r = t.con().query(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE "
                                                "TABLE_SCHEMA=%1 AND TABLE_NAME=%2 AND INDEX_NAME=%3 AND NON_UNIQUE=%4 "
                                                "ORDER BY SEQ_IN_INDEX")
                                     .arg(QuoteSql(t.name()), QuoteSql(table), QuoteSql(index))
                                     .arg(index.startsWith(QLatin1String("idx_")) ? 1 : 0));
    QStringList out;
    while (r.next())
        out << r.text(0);
    return out;
}

// Turns a list of C-string names, such as a form's table key, into a QStringList comparable with
// indexColumns.
QStringList names(std::span<const char* const> list) {
    QStringList out;
    for (const char* n : list)
        out << text(n);
    return out;
}

// Every column name, type and default of the database: the schema's fingerprint.
QString schemaFingerprint(TestDb& t) {
    // Concatenates, table by table in column order, each column's table, name, full COLUMN_TYPE,
    // nullability, default (a NULL default written as '-') and key marker, then hashes the result
    // with MD5; adding, dropping, reordering or altering a column changes the value.
    return t.value(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS(' ', TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, "
                                  "IS_NULLABLE, IFNULL(COLUMN_DEFAULT,'-'), COLUMN_KEY) ORDER BY TABLE_NAME, "
                                  "ORDINAL_POSITION SEPARATOR '|')) FROM information_schema.COLUMNS "
                                  "WHERE TABLE_SCHEMA=%1")
                       .arg(QuoteSql(t.name())));
}

} // namespace

// One database, created in initTestCase, serves most slots; QTest runs slots in declaration order,
// so rows written by keysTheStatementsRelyOn are still in the form tables when
// archiveStatementsRunOnEveryForm copies them. The last two slots build databases of their own.
class FormSchemaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t_;

private slots:
    // Built once for the whole class; cleanupTestCase releases it after the last slot.
    void initTestCase() { t_ = std::make_unique<TestDb>(QStringLiteral("forms")); }
    void cleanupTestCase() { t_.reset(); }

    // One data row per form returned by AllForms, named by the form's code.
    void formTablesAsDeclared_data() {
        QTest::addColumn<QString>("code");
        for (const FormDecl* f : AllForms())
            QTest::newRow(f->code) << text(f->code);
    }
    void formTablesAsDeclared() {
        QFETCH(QString, code);
        // The code comes from AllForms, so the result of FindForm is dereferenced without a null
        // check.
        const FormDecl& f = *FindForm(code);
        const QString table = text(f.table);

        // Expected columns are the declarations in order; a form with a row id leads with an
        // auto-increment bigint id.
        QStringList expected;
        for (const ColumnDecl& c : f.columns)
            expected << declared(c);
        if (f.rowId)
            expected.prepend(QStringLiteral("id bigint auto"));
        QCOMPARE(liveColumns(*t_, table), expected);

        // The archive: the form's columns and the archive code; Forms 0500 and
        // 0700 lead with a row number of their own.
        QStringList archive = expected;
        if (f.archiveRowId && !f.rowId)
            archive.prepend(QStringLiteral("id bigint auto"));
        // Every archive ends with kode_arsip, a varchar of width 50.
        archive << QStringLiteral("kode_arsip varchar(50)");
        QCOMPARE(liveColumns(*t_, table + QStringLiteral("_arsip")), archive);
        // The idx_ prefix makes indexColumns look for a non-unique index, so this checks that
        // kode_arsip alone is indexed on the archive without being a key.
        QCOMPARE(indexColumns(*t_, table + QStringLiteral("_arsip"), QStringLiteral("idx_%1_arsip_kode_arsip").arg(table)),
                 QStringList{QStringLiteral("kode_arsip")});

        // Three key shapes: a row-id table has id as primary key and no uq_ index; a single-record
        // table has no uq_ index; every other table's uq_<table> holds exactly tableKey() in
        // declared order.
        if (f.rowId) {
            QCOMPARE(indexColumns(*t_, table, QStringLiteral("PRIMARY")), QStringList{QStringLiteral("id")});
            QVERIFY(indexColumns(*t_, table, QStringLiteral("uq_") + table).isEmpty());
        } else if (f.shape == FormShape::SingleRecord) {
            QVERIFY(indexColumns(*t_, table, QStringLiteral("uq_") + table).isEmpty());
        } else {
            QCOMPARE(indexColumns(*t_, table, QStringLiteral("uq_") + table), names(f.tableKey()));
        }
        // Every form table's flag_detail defaults to D01; the expected text carries the quotes
        // with which the server reports a string default.
        QCOMPARE(t_->value(QStringLiteral("SELECT COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=%1 "
                                          "AND TABLE_NAME=%2 AND COLUMN_NAME='flag_detail'")
                               .arg(QuoteSql(t_->name()), QuoteSql(table))),
                 QStringLiteral("'D01'"));
    }

    void unspokenWidthsAndKeys() {
        // Decisions where the forms leave width or key open.
        QCOMPARE(liveColumns(*t_, QStringLiteral("mirel_f0001")).at(5), QStringLiteral("psp varchar(2)"));
        // Form 0400's unique key is no_surat alone; Form 0901's is office code, then uraian.
        QCOMPARE(indexColumns(*t_, QStringLiteral("mirel_f0400"), QStringLiteral("uq_mirel_f0400")),
                 QStringList{QStringLiteral("no_surat")});
        QCOMPARE(indexColumns(*t_, QStringLiteral("mirel_f0901"), QStringLiteral("uq_mirel_f0901")),
                 (QStringList{QStringLiteral("sandi_kantor"), QStringLiteral("uraian")}));
        // Form 1600 has no leading id: its first column is flag_detail, three wide.
        QCOMPARE(liveColumns(*t_, QStringLiteral("mirel_f1600")).first(), QStringLiteral("flag_detail varchar(3)"));
    }

    void positionTables_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        const QStringList flags{QStringLiteral("sandi_induk"), QStringLiteral("flg_total"), QStringLiteral("flg_header")};
        // Every plain line table has id, sandi, a caption column named per form, kode_perk, then
        // the three flags; several forms share the pos_form01 caption column.
        auto plain = [&](const char* caption) {
            return QStringList{QStringLiteral("id"), QStringLiteral("sandi"), QString::fromLatin1(caption),
                               QStringLiteral("kode_perk")} +
                   flags;
        };
        QTest::newRow("0100") << "mirel_ref_pos_form0100" << plain("pos_form01");
        QTest::newRow("0101") << "mirel_ref_pos_form0101" << plain("pos_form01");
        // Form 0200's line table adds flg_minus after the flags.
        QTest::newRow("0200") << "mirel_ref_pos_form0200" << plain("pos_form02") + QStringList{"flg_minus"};
        QTest::newRow("0014") << "mirel_ref_pos_form0014" << plain("pos_form01");
        QTest::newRow("0015") << "mirel_ref_pos_form0015" << plain("pos_form01");
        QTest::newRow("0018") << "mirel_ref_pos_form0018" << plain("pos_form0018");
        QTest::newRow("0900") << "mirel_ref_pos_form0900" << plain("pos_form09");
        QTest::newRow("1000") << "mirel_ref_pos_form1000" << plain("pos_form10");
        QTest::newRow("1400") << "mirel_ref_pos_form1400" << plain("pos_form14");
        // Form 0017's line table replaces the single kode_perk with nine account columns before
        // the same flags.
        QTest::newRow("0017") << "mirel_ref_pos_form0017"
                              << QStringList{"id", "sandi", "pos_form0017", "kode_perk_modal_disetor",
                                             "kode_perk_tambahan_modal", "kode_perk_modal_sumbangan",
                                             "kode_perk_dsm_ekuitas", "kode_perk_laba_rugi_belum_direalisasi",
                                             "kode_perk_surplus_revaluasi_aset_tetap", "kode_perk_cadangan_tujuan",
                                             "kode_perk_cadangan_umum", "kode_perk_saldo_laba_belum_ditentukan"} +
                                     flags;
    }
    // Only names are compared: section(' ', 0, 0) keeps the text before the first space of each
    // "name type" entry, so the line tables' types are not checked here.
    void positionTables() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QStringList live;
        for (const QString& c : liveColumns(*t_, table))
            live << c.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(live, columns);
    }

    // A branch's rows come from its line table: one per coded line, amount 0;
    // the unique key then refuses a second set.
    void branchRowsFromTheLineTable() {
        TestDb& t = *t_;
        // The line table is emptied so only the three lines below feed the fill.
        t.exec(QStringLiteral("DELETE FROM mirel_ref_pos_form0100"));
        // A header line with an empty sandi and two coded lines; only the coded ones should become
        // branch rows.
        t.exec(QStringLiteral("INSERT INTO mirel_ref_pos_form0100 (id, sandi, pos_form01, sandi_induk, flg_header) VALUES "
                              "(1,'','ASET',NULL,1), (2,'1000000000','Aset',NULL,0), (3,'1101000000','Kas','1000000000',0)"));
        // Copies each coded line as a row for office 001 with amount 0, skipping the empty-sandi
        // header, so two rows result. The INSERT has no column list and so relies on mirel_f0100
        // starting with flag_detail, sandi_kantor, sandi_pos, jumlah.
        const QString fill = QStringLiteral("INSERT INTO mirel_f0100 SELECT \"D01\", '001', sandi, 0 "
                                            "FROM mirel_ref_pos_form0100 WHERE sandi <> \"\"");
        t.exec(fill);
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0100 WHERE sandi_kantor='001' AND jumlah=0")),
                 QStringLiteral("2"));
        // Running the same fill again repeats office and line codes; the unique key makes the
        // server refuse it, and exec reports that as db::DbError.
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.exec(fill));
        // The first upsert inserts office 000's row with 12.5; the identical second one hits the
        // key and adds 12.5, giving 25.000000 at the column's six decimals.
        t.exec(QStringLiteral("INSERT INTO mirel_f0100 (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES "
                              "('D01','000','1101000000',12.5) ON DUPLICATE KEY UPDATE jumlah = jumlah + 12.5"));
        t.exec(QStringLiteral("INSERT INTO mirel_f0100 (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES "
                              "('D01','000','1101000000',12.5) ON DUPLICATE KEY UPDATE jumlah = jumlah + 12.5"));
        QCOMPARE(t.value(QStringLiteral("SELECT jumlah FROM mirel_f0100 WHERE sandi_kantor='000'")),
                 QStringLiteral("25.000000"));
    }

    // The add statements' upsert lands on the same row; forms whose statements
    // leave flag_detail out get "D01"; Form 0500 numbers its rows.
    void keysTheStatementsRelyOn() {
        TestDb& t = *t_;
        // Two upserts on the same account land on one row, the second replacing the amount;
        // GROUP_CONCAT over the whole table therefore shows a single value.
        for (const char* nominal : {"1000.10", "2000.20"})
            t.exec(QStringLiteral("INSERT INTO mirel_f0600 (flag_detail, no_rekening, baki_debet) VALUES ('D01','01-001',%1) "
                                  "ON DUPLICATE KEY UPDATE baki_debet=%1")
                       .arg(QLatin1String(nominal)));
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(baki_debet) FROM mirel_f0600")), QStringLiteral("2000.200000"));

        // These inserts leave flag_detail out, so the column default fills it.
        t.exec(QStringLiteral("INSERT INTO mirel_f0016 (id_pihak_lawan, nama_nasabah) VALUES ('C1','A')"));
        t.exec(QStringLiteral("INSERT INTO mirel_f0602 (sandi_kantor, no_rekening) VALUES ('001','R1')"));
        t.exec(QStringLiteral("INSERT INTO mirel_f1900 (sandi_kantor, bpr_no_rekening) VALUES ('001','R1')"));
        for (const char* table : {"mirel_f0016", "mirel_f0602", "mirel_f1900"})
            QCOMPARE(t.value(QStringLiteral("SELECT flag_detail FROM %1").arg(QLatin1String(table))), QStringLiteral("D01"));

        // Two identical rows are both accepted and get distinct ids, as Form 0500's table is
        // numbered by its auto-increment id rather than keyed by its values.
        t.exec(QStringLiteral("INSERT INTO mirel_f0500 (sandi_kantor, jumlah) VALUES ('001',5), ('001',5)"));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(DISTINCT id) FROM mirel_f0500")), QStringLiteral("2"));

        // Form 0007 identifies a loan received by creditor, bank and start date.
        const QString loan = QStringLiteral("INSERT INTO mirel_f0007 (flag_detail, no_cif, sandi_bank, jangka_waktu_mulai) "
                                            "VALUES ('D01','K1','008','2024-01-%1')");
        // The same creditor and bank with start dates of 2 and 3 January are two loans; repeating
        // the 2 January start collides on the key.
        t.exec(loan.arg(QLatin1String("02")));
        t.exec(loan.arg(QLatin1String("03")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.exec(loan.arg(QLatin1String("02"))));

        // A whole-bank amount keeps its cents exactly.
        t.exec(QStringLiteral("INSERT INTO mirel_f0017 (sandi_pos, modal_disetor) VALUES ('10000000', 123456789012345678.25)"));
        // decimal(24,6) leaves 18 integer digits, exactly enough for 123456789012345678 with its
        // .25 kept to the cent.
        QCOMPARE(t.value(QStringLiteral("SELECT modal_disetor FROM mirel_f0017")), QStringLiteral("123456789012345678.250000"));
    }

    // Save Point, Update Status and Restore Data as the month's close runs
    // them, on every form table.
    void archiveStatementsRunOnEveryForm() {
        TestDb& t = *t_;
        // Archive code as the month's close writes it; the save point tables take the _112024
        // suffix.
        const QString code = QStringLiteral("1_112024");
        // Two Form 0700 rows differing only in address, so its archive must number them itself
        // (checked after the loop).
        t.exec(QStringLiteral("INSERT INTO mirel_f0700 (sandi_kantor, jenis_agunan, alamat_agunan, jumlah) VALUES "
                              "('001','02','JL. A',10), ('001','02','JL. B',10)"));
        for (const FormDecl* f : AllForms()) {
            const QString table = text(f->table);
            const QString point = table + QStringLiteral("_112024");
            const QString arsip = table + QStringLiteral("_arsip");
            t.exec(QStringLiteral("DROP TABLE IF EXISTS ") + point);
            // Save Point is a plain copy of the table's current rows under the period suffix,
            // dropped first so a leftover copy does not stop CREATE TABLE.
            t.exec(QStringLiteral("CREATE TABLE %1 SELECT * FROM %2").arg(point, table));
            // Row count before archiving, which both the archive and the restored table must
            // match.
            const QString rows = t.value(QStringLiteral("SELECT COUNT(*) FROM ") + table);

            // Update Status first removes rows already archived under this code, so a second close
            // of the same month replaces them rather than doubling them.
            t.exec(QStringLiteral("DELETE FROM %1 WHERE kode_arsip=%2").arg(arsip, QuoteSql(code)));
            if (table == QLatin1String("mirel_f0500")) {
                // Form 0500 names its columns and passes a null id, so the archive's
                // auto-increment assigns a fresh id instead of copying the table's.
                t.exec(QStringLiteral("INSERT INTO %1 SELECT null AS id, `flag_detail`,`sandi_kantor`, `sandi_bank`, "
                                      "`lokasi_bank`, `jenis`, `hubungan_bank`, `jangka_waktu_mulai`, "
                                      "`jangka_waktu_jatuh_tempo`, `kualitas`, `suku_bunga`, `jumlah`, "
                                      "`nominal_dijaminkan`,`alasan_blokir`, `ppap`, `pyad`, `pad`, `status_bmpk`, "
                                      "`id_pihak_lawan`, `ckpn_baik`, `ckpn_kurang_baik`, `ckpn_tidak_baik`, "
                                      "`klasifikasi_aset`, `jenis_ckpn`, %2 AS kode_arsip FROM %3")
                           .arg(arsip, QuoteSql(code), point));
            } else if (table == QLatin1String("mirel_f0700")) {
                // Form 0700's archive has a leading id the table lacks: null fills it, followed by
                // every column of the save point.
                t.exec(QStringLiteral("INSERT INTO %1 SELECT null AS id, %3.*, %2 AS kode_arsip FROM %3")
                           .arg(arsip, QuoteSql(code), point));
            } else {
                // Every other archive is the table's columns plus kode_arsip at the end, so SELECT
                // * followed by the code lines up.
                t.exec(QStringLiteral("INSERT INTO %1 SELECT *, %2 AS kode_arsip FROM %3").arg(arsip, QuoteSql(code), point));
            }
            t.exec(QStringLiteral("DROP TABLE IF EXISTS ") + point);
            QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kode_arsip=%2").arg(arsip, QuoteSql(code))), rows);

            // Restore Data: the form's own column list out of the archive.
            QStringList columns;
            // LIMIT 0 yields the table's column names without reading rows; the restore selects
            // just these, backquoted, so the archive's extra id and kode_arsip are left behind.
            db::Result r = t.con().query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
            for (const QString& c : r.columns())
                columns << QLatin1Char('`') + c + QLatin1Char('`');
            // The table is emptied before the restore so the count compares the restored rows
            // alone.
            t.exec(QStringLiteral("TRUNCATE TABLE ") + table);
            t.exec(QStringLiteral("INSERT INTO %1 SELECT %2 FROM %3 WHERE kode_arsip=%4")
                       .arg(table, columns.join(QStringLiteral(", ")), arsip, QuoteSql(code)));
            QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM ") + table), rows);
        }
        // Both Form 0700 rows got distinct archive ids.
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(DISTINCT id) FROM mirel_f0700_arsip")), QStringLiteral("2"));
    }

    void exportHeaderAndItsArchive() {
        TestDb& t = *t_;
        // In the header upsert, a repeated row with the same correction status only replaces
        // nomor_surat, while a different status makes a row of its own.
        const QString upsert = QStringLiteral(
            "INSERT INTO `mirel_header` (`flag_header`, `kode_sektor`, `sandi_bpr`, `periode_data`, "
            "`kode_jenis_pelaporan`, `kode_form_laporan`, `kode_status_koreksi`, `nomor_surat`) VALUES "
            "('H01','010201','600123','2024-11-30','LBBPRK','0600','%1','%2') ON DUPLICATE KEY UPDATE `nomor_surat`='%2'");
        // Status 2 is written twice, S-1 then S-2, and status 0 once with an empty letter number,
        // giving "0:,2:S-2".
        t.exec(upsert.arg(QLatin1String("2"), QLatin1String("S-1")));
        t.exec(upsert.arg(QLatin1String("2"), QLatin1String("S-2")));
        t.exec(upsert.arg(QLatin1String("0"), QString()));
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(kode_status_koreksi,':',nomor_surat) "
                                        "ORDER BY kode_status_koreksi) FROM mirel_header")),
                 QStringLiteral("0:,2:S-2"));
        // The header archive is the header's columns plus kode_arsip, so SELECT * with the code
        // fits; only the status-2 row is archived.
        t.exec(QStringLiteral("INSERT INTO mirel_header_arsip SELECT *, '3_112024' AS kode_arsip FROM mirel_header "
                              "WHERE sandi_bpr='600123' AND periode_data='2024-11-30' AND kode_status_koreksi='2'"));
        QCOMPARE(t.value(QStringLiteral("SELECT CONCAT(kode_form_laporan,' ',nomor_surat,' ',kode_arsip) FROM mirel_header_arsip")),
                 QStringLiteral("0600 S-2 3_112024"));
    }

    void registryRowsInFormCodeOrder() {
        // The registry rows in id order must equal AllForms in order, with code, caption and table
        // each.
        db::Result r = t_->con().query(
            QStringLiteral("SELECT kode_form, nama_form, nama_table FROM mirel_ref_kode_form ORDER BY id"));
        QStringList rows;
        while (r.next())
            rows << r.text(0) + QLatin1Char('|') + r.text(1) + QLatin1Char('|') + r.text(2);
        QStringList expected;
        for (const FormDecl* f : AllForms())
            expected << text(f->code) + QLatin1Char('|') + text(f->caption) + QLatin1Char('|') + text(f->table);
        QCOMPARE(rows, expected);
        // Ordering by code and ordering by id give the same sequence, so ids follow form codes.
        QCOMPARE(t_->value(QStringLiteral("SELECT GROUP_CONCAT(kode_form ORDER BY kode_form)=GROUP_CONCAT(kode_form ORDER BY id) "
                                          "FROM mirel_ref_kode_form")),
                 QStringLiteral("1"));
    }

    void initDbAgainChangesNothing() {
        // A database of its own, as this slot reruns initialisation on it.
        TestDb t(QStringLiteral("formsagain"));
        // A data row and a hand-changed registry caption, both of which a rerun must keep.
        t.exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('R1', 10)"));
        t.exec(QStringLiteral("UPDATE mirel_ref_kode_form SET nama_form='Kredit' WHERE kode_form='0600'"));
        const QString before = schemaFingerprint(t);
        const QString registry = t.value(QStringLiteral("SELECT GROUP_CONCAT(id, kode_form, nama_form, nama_table) "
                                                        "FROM mirel_ref_kode_form"));

        // With every step recorded, a second initialisation applies nothing and the schema
        // fingerprint is unchanged.
        const InitDbReport again = InitWorkingDatabase(t.con(), t.name(), t.session().NamaDatabaseCore, SharedTables::Own);
        QVERIFY(again.applied.isEmpty());
        QCOMPARE(schemaFingerprint(t), before);

        // Run the catalogue's step once more as if it were new: it is written to
        // be re-runnable, keeps the rows and the installation's registry text.
        t.exec(QStringLiteral("DELETE FROM mirel_schema_version WHERE version=%1").arg(kFormCatalogueVersion));
        const InitDbReport rerun = InitWorkingDatabase(t.con(), t.name(), t.session().NamaDatabaseCore, SharedTables::Own);
        // Only the catalogue file runs; afterwards the schema, the registry text with its edited
        // caption and the Form 0600 amount are as before.
        QCOMPARE(rerun.applied, QStringList{QStringLiteral("0100_form_catalogue.sql")});
        QCOMPARE(schemaFingerprint(t), before);
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(id, kode_form, nama_form, nama_table) FROM mirel_ref_kode_form")),
                 registry);
        QCOMPARE(t.value(QStringLiteral("SELECT baki_debet FROM mirel_f0600 WHERE no_rekening='R1'")),
                 QStringLiteral("10.000000"));
    }

    // A step numbered below the newest recorded one (a file added after the
    // generated step) still runs once.
    void lowerNumberedStepAddedLaterStillRuns() {
        // Another database of its own; forgetting version 4 leaves a gap below the newest recorded
        // version.
        TestDb t(QStringLiteral("formslow"));
        t.exec(QStringLiteral("DELETE FROM mirel_schema_version WHERE version=4"));
        const InitDbReport r = InitWorkingDatabase(t.con(), t.name(), t.session().NamaDatabaseCore, SharedTables::Own);
        // The gap is filled by running exactly 0004_workspace.sql, although the newest recorded
        // version is already at or past the catalogue's.
        QCOMPARE(r.applied, QStringList{QStringLiteral("0004_workspace.sql")});
        QVERIFY(r.versionBefore >= kFormCatalogueVersion);
        // Filling a lower gap leaves the newest version where it was, and a further run finds
        // nothing to do.
        QCOMPARE(r.versionAfter, r.versionBefore);
        QVERIFY(InitWorkingDatabase(t.con(), t.name(), t.session().NamaDatabaseCore, SharedTables::Own).applied.isEmpty());
    }
};

MIREL_TEST(FormSchemaTest)
#include "tst_formschema.moc"
