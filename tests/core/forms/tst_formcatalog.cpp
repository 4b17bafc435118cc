// The form catalogue against the report set: every form of the set with its
// caption, table and shape; the column counts the forms state; the field
// positions the regulator file's rules name; and declarations that hold
// together (keys among the columns, code tables with a name column, ...).
#include "core/base/SqlText.h"
#include "core/forms/FormCatalog.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>
#include <cstring>

using namespace mirel;
using namespace mirel::forms;

// These declarations let the two enum types serve as QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(mirel::forms::FormShape)
Q_DECLARE_METATYPE(mirel::forms::EditStyle)

namespace {

// A missing form code stops the whole run through qFatal, so callers use the returned reference
// without null checks.
const FormDecl& form(const QString& code) {
    const FormDecl* f = FindForm(code);
    if (!f)
        qFatal("form %s is not declared", qPrintable(code));
    return *f;
}

// Declarations keep their texts as C strings. This reads them as UTF-8, so non-ASCII captions
// compare correctly with QString literals.
QString text(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Checks the catalogue's declarations alone; no database is opened by any slot.
class FormCatalogTest : public QObject {
    Q_OBJECT

private slots:
    void everyFormOfTheSet_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<FormShape>("shape");
        QTest::addColumn<EditStyle>("edit");
        // The short aliases keep each table row on one line; 0000 spells its shape and edit style
        // out because it is the only single-record form.
        const auto a = FormShape::RecordList;
        const auto b = FormShape::PositionList;
        const auto entry = EditStyle::EntryWindow;
        const auto group = EditStyle::GroupPanel;
        const auto grid = EditStyle::InGrid;
        struct Row {
            const char* code;
            const char* caption;
            FormShape shape;
            EditStyle edit;
        };
        const Row rows[] = {
            {"0000", "Form 0000 - Informasi Pokok BPR Pelapor", FormShape::SingleRecord, EditStyle::InWindow},
            {"0001", "Form 0001 - Data Kepemilikan BPR", a, group},
            {"0002", "Form 0002 - Data Anggota Direksi dan Dewan Komisaris BPR", a, entry},
            {"0003", "Form 0003 - Data Organ Pelaksana BPR", a, entry},
            {"0004", "Form 0004 - Data Daftar Rincian Kantor BPR", a, entry},
            {"0005", "Form 0005 - Data Pihak Terkait BPR Selain Pemilik, Direksi, Komisaris, dan PE", a, group},
            {"0006", "Form 0006 - Daftar Modal Disetor, Modal Sumbangan, Dan Dana Setoran Modal - Ekuitas", a, group},
            {"0007", "Form 0007 - Daftar Pinjaman Yang Diterima", a, entry},
            {"0008", "Form 0008 - Rincian Rasio Keuangan Triwulanan", a, grid},
            {"0009", "Form 0009 - Data Anggota Direksi dan Dewan Komisaris Yang Berhenti Menjabat", a, entry},
            {"0010", "Form 0010 - Data Organ Pelaksana Yang Berhenti Menjabat", a, entry},
            {"0011", "Form 0011 - Data Kantor Kas dan Kegiatan Pelayanan Kas BPR", a, entry},
            {"0012", "Form 0012 - Data Penutupan Kantor Kas dan Kegiatan Pelayanan Kas BPR", a, entry},
            {"0014", "Form 0014 - Daftar Data Jenis Nasabah dan Produk Simpanan di BPR", b, grid},
            {"0015", "Form 0015 - Rincian Transaksi Terkait Penilaian Risiko TPPU dan TPPT", b, grid},
            {"0016", "Form 0016 - Daftar Pihak Lawan", a, entry},
            {"0017", "Form 0017 - Laporan Perubahan Ekuitas", b, grid},
            {"0018", "Form 0018 - Laporan Arus Kas", b, grid},
            {"0100", "Form 0100 - Laporan Posisi Keuangan", b, grid},
            {"0101", "Form 0101 - Rekening Administratif", b, grid},
            {"0200", "Form 0200 - Laporan Laba Rugi", b, grid},
            {"0400", "Form 0400 - Daftar Surat Berharga", a, entry},
            {"0500", "Form 0500 - Daftar Rekening Penempatan Bank Lain", a, entry},
            {"0600", "Form 0600 - Daftar Rekening Kredit Yang Diberikan", a, entry},
            {"0601", "Form 0601 - Daftar Rekening Agunan", a, entry},
            {"0602", "Form 0602 - Daftar Kredit Sindikasi", a, entry},
            {"0700", "Form 0700 - Daftar Agunan Yang Diambil Alih", a, entry},
            {"0800", "Form 0800 - Daftar Aset Tetap, Inventaris dan Aset Tidak Berwujud", a, entry},
            {"0900", "Form 0900 - Rincian Aset Lainnya", b, grid},
            {"0901", "Form 0901 - Daftar Aset Lainya Lain-Lain", a, entry},
            {"1000", "Form 1000 - Rincian Liabilitas Segera", b, grid},
            {"1100", "Form 1100 - Daftar Rekening Tabungan", a, entry},
            {"1200", "Form 1200 - Daftar Rekening Deposito", a, entry},
            {"1300", "Form 1300 - Daftar Rekening Simpanan Dari Bank Lain", a, entry},
            {"1400", "Form 1400 - Rincian Liabilitas Lainnya", b, grid},
            {"1401", "Form 1401 - Daftar Liabilitas Lainya Lain-Lain", a, entry},
            {"1500", "Form 1500 - Daftar Aset Produktif Yang Dihapusbuku", a, entry},
            {"1600", "Form 1600 - Daftar Penyertaan Modal", a, entry},
            {"1700", "Form 1700 - Daftar Properti Terbengkalai", a, entry},
            {"1800", "Form 1800 - Daftar Aset Keuangan Lainnya", a, entry},
            {"1900", "Form 1900 - Daftar Perbedaan Kualitas Aset Produktif", a, entry},
        };
        // Each data row is named by its form code, so a failure names the form.
        for (const Row& r : rows)
            QTest::newRow(r.code) << QString::fromLatin1(r.code) << QString::fromUtf8(r.caption) << r.shape << r.edit;
    }
    void everyFormOfTheSet() {
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(FormShape, shape);
        QFETCH(EditStyle, edit);
        const FormDecl& f = form(code);
        QCOMPARE(text(f.code), code);
        QCOMPARE(text(f.caption), caption);
        // Each table name is 'mirel_f' followed by the code, for example mirel_f0016 for 0016.
        QCOMPARE(text(f.table), QStringLiteral("mirel_f") + code);
        QVERIFY(f.shape == shape);
        QVERIFY(f.edit == edit);
        // A positions table is declared exactly for the PositionList forms, and for no other
        // shape.
        QCOMPARE(f.positions != nullptr, shape == FormShape::PositionList);
    }

    void catalogueHoldsExactlyTheSetInCodeOrder() {
        // The catalogue must yield 41 codes, already in ascending order and without duplicates.
        // Codes are four-digit strings, so string order is also numeric order.
        QStringList codes;
        for (const FormDecl* f : AllForms())
            codes << text(f->code);
        QCOMPARE(codes.size(), 41);
        QStringList sorted = codes;
        sorted.sort();
        QCOMPARE(codes, sorted);
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
        // 0013 is left out of the set. Lookups need the full four-digit code, so '600' finds
        // nothing even though 0600 exists.
        QVERIFY(!FindForm(QStringLiteral("0013")));
        QVERIFY(!FindForm(QStringLiteral("600")));
    }

    // The counts the forms state for their records (the 0500 record leaves its
    // row number out).
    void statedColumnCounts_data() {
        // The stated counts include flag_detail, which declarationsHoldTogether requires as every
        // form's first column.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        const std::pair<const char*, int> rows[] = {
            {"0000", 45}, {"0007", 18}, {"0009", 14}, {"0010", 19}, {"0011", 15}, {"0012", 9},
            {"0016", 21}, {"0017", 12}, {"0100", 4},  {"0101", 4},  {"0200", 4},  {"0400", 27},
            {"0500", 23}, {"0600", 58}, {"0602", 18}, {"1200", 19}, {"1300", 17}, {"1500", 18},
        };
        for (const auto& [code, count] : rows)
            QTest::newRow(code) << QString::fromLatin1(code) << count;
    }
    void statedColumnCounts() {
        QFETCH(QString, code);
        QFETCH(int, count);
        // Counts every declared column, flag_detail included, so a column added or dropped changes
        // this number.
        QCOMPARE(int(form(code).columns.size()), count);
    }

    // Field numbers the regulator file's rules name, counted from 1 with
    // flag_detail: an independent check of each record's order.
    void fieldPositions_data() {
        // Field numbers come from rules counted from 1, independent of the declaration order
        // itself.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("column");
        const std::tuple<const char*, int, const char*> rows[] = {
            {"0000", 17, "flag_audit_kap"}, {"0000", 20, "informasi_audit_pemerikasaan"},
            {"0000", 24, "flag_penawaran_saham"}, {"0000", 25, "izin_pva"}, {"0000", 26, "tanggal_izin_pva"},
            {"0000", 27, "jumlah_pva"}, {"0000", 32, "flag_laku_pandai"}, {"0000", 33, "laku_pandai_jumlah_agen"},
            {"0000", 45, "nama_ultimate_shareholder10"},
            {"0001", 8, "persentase_kepemilikan"},
            {"0002", 5, "jabatan"}, {"0002", 18, "keanggotaan_komite_audit"},
            {"0002", 19, "keanggotaan_komite_pemantauan"}, {"0002", 20, "kenggotaan_remunerasi_nominasi"},
            {"0002", 21, "keanggotaan_komite_manajemen_risiko"}, {"0002", 22, "kepatuhan"},
            {"0002", 23, "komisaris_independen"}, {"0002", 24, "perubahan_kepengurusan"},
            {"0002", 25, "alasan_perubahan"}, {"0002", 26, "keterangan_jabatan"},
            {"0004", 2, "sandi_kantor"}, {"0004", 30, "jml_atm_lain"}, {"0004", 31, "nama_pihak_kerjasama_atm"},
            {"0004", 32, "ket_data_kantor"}, {"0004", 33, "no_persetujuan_ojk"}, {"0004", 34, "tgl_persetujuan_ojk"},
            {"0004", 35, "alamat_sebelumnya"}, {"0004", 36, "tgl_pelaksanaan"}, {"0004", 50, "jml_skk"},
            {"0007", 10, "suku_bunga_persen"}, {"0008", 3, "nilai_rasio"},
            {"0009", 4, "jabatan"}, {"0009", 11, "komisaris_independen"},
            {"0010", 16, "penyebab_berhenti_menjabat"}, {"0010", 17, "alasan_berhenti_menjabat"},
            {"0010", 18, "no_surat_pemberhentian"}, {"0010", 19, "tgl_surat_pemberhentian"},
            {"0011", 2, "jenis"}, {"0011", 9, "nama_pimpinan"}, {"0011", 10, "no_telp"},
            {"0011", 11, "ket_data_kantor_kas"}, {"0011", 12, "tgl_pelaksanaan"}, {"0011", 14, "tgl_persetujuan"},
            {"0012", 3, "sandi_kantor_kas"}, {"0012", 4, "sandi_kantor_induk"}, {"0012", 5, "nama_kantor_kas"},
            {"0014", 2, "sandi_pos"}, {"0014", 3, "jumlah_row"}, {"0014", 4, "jumlah"},
            {"0015", 3, "jumlah_row"}, {"0015", 4, "jumlah"},
            {"0100", 3, "sandi_pos"}, {"0100", 4, "jumlah"},
            {"0500", 3, "sandi_bank"}, {"0500", 5, "jenis"}, {"0500", 8, "jangka_waktu_jatuh_tempo"},
            {"0500", 9, "kualitas"}, {"0500", 10, "suku_bunga"}, {"0500", 11, "jumlah"},
            {"0500", 12, "nominal_dijaminkan"}, {"0500", 14, "ppap"}, {"0500", 15, "pyad"}, {"0500", 16, "pad"},
            {"0500", 17, "status_bmpk"}, {"0500", 19, "ckpn_baik"}, {"0500", 22, "klasifikasi_aset"},
            {"0500", 23, "jenis_ckpn"},
            {"0600", 3, "no_cif"}, {"0600", 4, "no_identitas"}, {"0600", 6, "no_rekening"},
            {"0600", 8, "status_restrukturisasi"}, {"0600", 12, "periode_pembayaran_pokok"},
            {"0600", 16, "angsuran_pokok_pertama"}, {"0600", 17, "kualitas"}, {"0600", 18, "tgl_mulai_macet"},
            {"0600", 23, "jenis_debitur"}, {"0600", 24, "sandi_bank"}, {"0600", 28, "suku_bunga_persentase"},
            {"0600", 30, "golongan_penjamin"}, {"0600", 31, "bagian_dijamin"}, {"0600", 41, "cadangan_kerugian"},
            {"0600", 44, "ppap_kelebihan"}, {"0600", 45, "pyad"}, {"0600", 46, "pad"}, {"0600", 54, "ckpn_baik"},
            {"0600", 55, "ckpn_kurang_baik"}, {"0600", 56, "ckpn_tidak_baik"}, {"0600", 57, "klasifikasi_aset"},
            {"0601", 3, "no_agunan"}, {"0601", 4, "no_rekening"}, {"0601", 10, "nilai_agunan_tgl_penilaian"},
            {"0601", 11, "nilai_diperhitungkan_likuid"}, {"0601", 12, "nilai_diperhitungkan_nonlikuid"},
            {"0602", 5, "no_rekening"}, {"0602", 12, "no_perjanjian"},
            {"1100", 3, "no_cif"}, {"1100", 4, "no_rekening"}, {"1100", 5, "jenis"},
            {"1100", 10, "tgl_jatuh_tempo"}, {"1100", 11, "suku_bunga"}, {"1100", 13, "nominal_diblokir"},
            {"1100", 14, "alasan_blokir"}, {"1100", 17, "no_identitas"},
            {"1200", 4, "no_rekening"}, {"1200", 10, "suku_bunga"}, {"1200", 12, "nominal_diblokir"},
            {"1200", 13, "alasan_blokir"},
            {"1300", 4, "no_rekening"}, {"1300", 12, "suku_bunga"},
            {"1500", 3, "no_cif"}, {"1500", 4, "no_rekening"}, {"1500", 5, "jenis"}, {"1500", 18, "agunan_nilai"},
            {"1900", 5, "bpr_no_rekening"},
        };
        // The row name joins code and field, for example '0600 field 17'.
        for (const auto& [code, field, column] : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 field %2").arg(QLatin1String(code)).arg(field)))
                << QString::fromLatin1(code) << field << QString::fromLatin1(column);
    }
    void fieldPositions() {
        QFETCH(QString, code);
        QFETCH(int, field);
        QFETCH(QString, column);
        const FormDecl& f = form(code);
        // The bound is checked first, so a short declaration fails here instead of indexing past
        // the end of columns.
        QVERIFY(field <= int(f.columns.size()));
        // Field n is columns[n - 1]; with flag_detail as field 1, field 17 of 0600 is columns[16],
        // 'kualitas'.
        QCOMPARE(text(f.columns[size_t(field - 1)].name), column);
    }

    // What every consumer of a declaration relies on.
    void declarationsHoldTogether() {
        // Every form: flag_detail first with default 'D01'; key columns unless single-record;
        // names unique and identifier-safe when lowercased; widths only on text columns; code
        // table and name column paired; pages within 0 to 4; a caption for every required column;
        // keys among the declared columns; and a well-formed positions table where one exists.
        for (const FormDecl* f : AllForms()) {
            const QString code = text(f->code);
            QVERIFY2(!f->columns.empty(), qPrintable(code));
            QCOMPARE(text(f->columns[0].name), QStringLiteral("flag_detail"));
            QCOMPARE(text(f->columns[0].defaultText), QStringLiteral("D01"));
            // Every form except a single record declares at least one key column.
            QVERIFY2(f->shape == FormShape::SingleRecord || !f->keyColumns.empty(), qPrintable(code));
            QSet<QString> names;
            for (const ColumnDecl& c : f->columns) {
                const QString where = code + QLatin1Char(' ') + text(c.name);
                // Names are lowercased for both the identifier check and the duplicate check, so
                // two names differing only in case fail as 'twice'.
                QVERIFY2(IsSafeIdentifier(text(c.name).toLower()), qPrintable(where));
                QVERIFY2(!names.contains(text(c.name).toLower()), qPrintable(where + QStringLiteral(" twice")));
                names.insert(text(c.name).toLower());
                // A positive width goes exactly with the Text type: text columns need one, and all
                // other types must have none.
                QCOMPARE(c.type == ColumnType::Text, c.width > 0);
                // codeTable and codeName come as a pair, both set or both empty. Only a set pair
                // is checked for identifier safety.
                QCOMPARE(std::strlen(c.codeTable) > 0, std::strlen(c.codeName) > 0);
                if (*c.codeTable)
                    QVERIFY2(IsSafeIdentifier(text(c.codeTable)) && IsSafeIdentifier(text(c.codeName)),
                             qPrintable(where));
                if (*c.control)
                    QVERIFY2(IsSafeIdentifier(text(c.control)), qPrintable(where));
                QVERIFY2(c.page >= 0 && c.page <= 4, qPrintable(where));
                // A required column must carry a caption; the windows' checks and messages name a
                // column by it.
                QVERIFY2(!c.required || *c.caption, qPrintable(where + QStringLiteral(" required without a name")));
            }
            // Both the declared keys and tableKey() must name declared columns. The one exception
            // is 'id' on a form with rowId, which need not be among its columns.
            for (const auto& key : {f->keyColumns, f->tableKey()})
                for (const char* k : key)
                    QVERIFY2(names.contains(text(k)) || (f->rowId && text(k) == QLatin1String("id")),
                             qPrintable(code + QStringLiteral(" key ") + text(k)));
            if (f->positions) {
                QVERIFY(IsSafeIdentifier(text(f->positions->table)));
                // A positions table is named 'mirel_ref_pos_form' plus the form code, for example
                // mirel_ref_pos_form0100.
                QCOMPARE(text(f->positions->table), QStringLiteral("mirel_ref_pos_form") + code);
                QVERIFY(!f->positions->mappingColumns.empty());
            }
        }
    }

    // Entry-window pages of the multi-page windows.
    void entryPages_data() {
        // Form 0600 is checked at two columns on each of its four pages. The other forms are
        // checked at columns on their first and later pages.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("page");
        const std::tuple<const char*, const char*, int> rows[] = {
            {"0600", "no_cif", 1},          {"0600", "periode_pembayaran_bunga", 1},
            {"0600", "jangka_waktu_mulai", 2}, {"0600", "suku_bunga_cara_hitung", 2},
            {"0600", "golongan_penjamin", 3}, {"0600", "status_bmpk", 3},
            {"0600", "sifat_kredit", 4},    {"0600", "jenis_ckpn", 4},
            {"0400", "biaya_perolehan_amortisasi", 1}, {"0400", "tanggal_pemeringkat", 2},
            {"0016", "jenis_usaha", 1},     {"0016", "hubungan_dengan_pelapor", 2},
            {"1900", "bpr_kualitas", 1},    {"1900", "keterangan", 2},
            {"0000", "nama_ultimate_shareholder1", 1}, {"0000", "perubahan_kepemilikan_tgl_rups", 2},
            {"0000", "laku_pandai_jumlah_agen", 3},
        };
        for (const auto& [code, column, page] : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(code), QLatin1String(column))))
                << QString::fromLatin1(code) << QString::fromLatin1(column) << page;
    }
    void entryPages() {
        QFETCH(QString, code);
        QFETCH(QString, column);
        QFETCH(int, page);
        // Unlike the lookups in codeFieldsAndNames, this result is checked for null before it is
        // read.
        const ColumnDecl* c = form(code).findColumn(column.toLatin1().constData());
        QVERIFY(c);
        QCOMPARE(c->page, page);
    }

    // A few entries whose caption, code table and control the windows' checks
    // and messages use.
    void codeFieldsAndNames() {
        // jabatan ties together the code table, its name column, the control and the caption, and
        // is required, so every linked field is compared here.
        const ColumnDecl* jabatan = form(QStringLiteral("0009")).findColumn("jabatan");
        QVERIFY(jabatan);
        QCOMPARE(text(jabatan->codeTable), QStringLiteral("mirel_ref_jabatan_pengurus"));
        QCOMPARE(text(jabatan->codeName), QStringLiteral("jabatan_pengurus"));
        QCOMPARE(text(jabatan->control), QStringLiteral("sandi_jabatan_pengurus"));
        QCOMPARE(text(jabatan->caption), QStringLiteral("Sandi Jabatan Pengurus"));
        QVERIFY(jabatan->required);

        // The lookups from here on are dereferenced without a null check; a missing column crashes
        // the test rather than failing it.
        const ColumnDecl* rekening = form(QStringLiteral("0600")).findColumn("no_rekening");
        QCOMPARE(text(rekening->caption), QStringLiteral("Nomor Rekening"));
        const ColumnDecl* lpbbti = form(QStringLiteral("0600")).findColumn("sandi_lpbbti");
        QCOMPARE(text(lpbbti->codeTable), QStringLiteral("mirel_ref_lpbbti"));
        QVERIFY(!lpbbti->required);
        QVERIFY(form(QStringLiteral("0600")).findColumn("baki_debet_neto")->readOnly);

        const ColumnDecl* koordinat = form(QStringLiteral("0011")).findColumn("koordinat_kantor");
        // The caption holds a degree sign and escaped quotes, which match only because text()
        // reads the declaration as UTF-8.
        QCOMPARE(text(koordinat->caption),
                 QStringLiteral("Koordinat Kantor (Contoh penulisan: 6°14'02.9\"S 106°49'19.7\"E)"));
        // The display formats differ by column: two decimals for the ownership percentage and none
        // for the nominal amount.
        QCOMPARE(text(form(QStringLiteral("0001")).findColumn("persentase_kepemilikan")->format),
                 QStringLiteral("#,#0.00"));
        QCOMPARE(text(form(QStringLiteral("0001")).findColumn("jumlah_nominal")->format), QStringLiteral("#,#0"));
        QCOMPARE(text(form(QStringLiteral("0600")).entryCaption),
                 QStringLiteral("Form 0600 -  Entry Daftar Rekening Kredit Yang Diberikan"));
    }
};

MIREL_TEST(FormCatalogTest)
#include "tst_formcatalog.moc"
