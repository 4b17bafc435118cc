// Form 0004: the bank's offices. The jml_* columns are head counts held as
// numbers.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/base/Prompter.h"
#include "core/forms/CoreImport.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Field numbers in kFileRules follow this order, with kFlagDetail as 1; for example jml_atm_lain
// is 30 and tgl_pelaksanaan 36, so adding or moving a column shifts the rules. .page splits entry
// into three pages: page 1 holds office details and equipment counts, page 2 staff by education
// and by position, and page 3 staff by sex and age plus jml_skk. The widths of nama_kantor,
// alamat_kantor and nama_pimpinan (50) and of no_telp (15) match the LEFT() cuts in importOffices,
// so change both together.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true, .page = 1},
    {.name = "nama_kantor", .type = Text, .width = 50, .caption = "Nama Kantor", .page = 1},
    {.name = "koordinat_kantor", .type = Text, .width = 50,
     .caption = "Koordinat Kantor (Contoh penulisan: 6°14'02.9\"S 106°49'19.7\"E)", .page = 1},
    {.name = "alamat_kantor", .type = Text, .width = 50, .caption = "Alamat Kantor", .page = 1},
    {.name = "alamat_kecamatan", .type = Text, .width = 50, .caption = "Desa / Kecamatan", .page = 1, .control = "desa_kecamatan"},
    {.name = "alamat_kota", .type = Text, .width = 4, .caption = "Sandi Kab./Kota", .codeTable = kRefKotaKab,
     .codeName = "nama_kotakab", .page = 1, .control = "sandi_kota_kab"},
    {.name = "alamat_kode_pos", .type = Text, .width = 5, .caption = "Kode Pos", .page = 1},
    {.name = "nama_pimpinan", .type = Text, .width = 50, .caption = "Nama Pimpinan", .page = 1},
    {.name = "no_telp", .type = Text, .width = 15, .caption = "No. Telp", .page = 1},
    {.name = "jml_tetap_s3", .type = Number, .caption = "Pegawai Tetap S3", .page = 2},
    {.name = "jml_tetap_s2", .type = Number, .caption = "Pegawai Tetap S2", .page = 2},
    {.name = "jml_tetap_s1", .type = Number, .caption = "Pegawai Tetap S1", .page = 2},
    {.name = "jml_tetap_d3", .type = Number, .caption = "Pegawai Tetap D3", .page = 2},
    {.name = "jml_tetap_slta", .type = Number, .caption = "Pegawai Tetap SLTA", .page = 2},
    {.name = "jml_tetap_lainnya", .type = Number, .caption = "Pegawai Tetap Lainnya", .page = 2},
    {.name = "jml_tidaktetap_s3", .type = Number, .caption = "Pegawai Tidak Tetap S3", .page = 2},
    {.name = "jml_tidaktetap_s2", .type = Number, .caption = "Pegawai Tidak Tetap S2", .page = 2},
    {.name = "jml_tidaktetap_s1", .type = Number, .caption = "Pegawai Tidak Tetap S1", .page = 2},
    {.name = "jml_tidaktetap_d3", .type = Number, .caption = "Pegawai Tidak Tetap D3", .page = 2},
    {.name = "jml_tidaktetap_slta", .type = Number, .caption = "Pegawai Tidak Tetap SLTA", .page = 2},
    {.name = "jml_tidaktetap_lainnya", .type = Number, .caption = "Pegawai Tidak Tetap Lainnya", .page = 2},
    {.name = "jml_kantor_kas", .type = Number, .caption = "Jumlah Kantor Kas", .page = 1},
    {.name = "status_kepemilikan_gedung", .type = Text, .width = 2, .caption = "Status Kepemilikan Gedung",
     .codeTable = "mirel_ref_kepemilikan_gedung", .codeName = "kepemilikan_gedung", .page = 1},
    {.name = "jml_kas_mobil_terapung", .type = Number, .caption = "Jumlah Kas Mobil / Terapung", .page = 1},
    {.name = "jml_edc_sendiri", .type = Number, .caption = "Jumlah EDC Sendiri", .page = 1},
    {.name = "jml_edc_bu", .type = Number, .caption = "Jumlah EDC Bank Umum", .page = 1},
    {.name = "jml_edc_lain", .type = Number, .caption = "Jumlah EDC BPR Lain", .page = 1},
    {.name = "jml_atm_sendiri", .type = Number, .caption = "Jumlah ATM Sendiri", .page = 1},
    {.name = "jml_atm_lain", .type = Number, .caption = "Jumlah Pihak Kerjasama ATM", .page = 1, .control = "jml_atm_kerjasama"},
    {.name = "nama_pihak_kerjasama_atm", .type = Text, .width = 50, .caption = "Nama Pihak Kerjasama ATM", .page = 1},
    {.name = "ket_data_kantor", .type = Text, .width = 1, .caption = "Keterangan Data Kantor",
     .codeTable = "mirel_ref_ket_data_kantor", .codeName = "nama_ket_data_kantor",
     .page = 1, .control = "sandi_ket_data_kantor"},
    {.name = "no_persetujuan_ojk", .type = Text, .width = 30, .caption = "No. Persetujuan OJK", .page = 1},
    {.name = "tgl_persetujuan_ojk", .type = Date, .caption = "Tanggal Persetujuan OJK", .page = 1},
    {.name = "alamat_sebelumnya", .type = Text, .width = 50, .caption = "Alamat Sebelumnya", .page = 1},
    {.name = "tgl_pelaksanaan", .type = Date, .caption = "Tanggal Pelaksanaan", .page = 1},
    {.name = "jml_tetap_pemasaran", .type = Number, .caption = "Pegawai Tetap Pemasaran", .page = 2},
    {.name = "jml_tetap_pelayanan", .type = Number, .caption = "Pegawai Tetap Pelayanan", .page = 2},
    {.name = "jml_tetap_pplainnya", .type = Number, .caption = "Pegawai Tetap Lainnya (Posisi)", .page = 2},
    {.name = "jml_tidaktetap_pemasaran", .type = Number, .caption = "Pegawai Tidak Tetap Pemasaran", .page = 2},
    {.name = "jml_tidaktetap_pelayanan", .type = Number, .caption = "Pegawai Tidak Tetap Pelayanan", .page = 2},
    {.name = "jml_tidaktetap_pplainnya", .type = Number, .caption = "Pegawai Tidak Tetap Lainnya (Posisi)", .page = 2},
    {.name = "jml_jk_pria", .type = Number, .caption = "Pegawai Pria", .page = 3},
    {.name = "jml_jk_wanita", .type = Number, .caption = "Pegawai Wanita", .page = 3},
    {.name = "jml_usia_kurang_25", .type = Number, .caption = "Usia < 25", .page = 3},
    {.name = "jml_usia_lebih_25", .type = Number, .caption = "Usia > 25 - 35", .page = 3},
    {.name = "jml_usia_lebih_35", .type = Number, .caption = "Usia > 35 - 45", .page = 3},
    {.name = "jml_usia_lebih_45", .type = Number, .caption = "Usia > 45 - 55", .page = 3},
    {.name = "jml_usia_lebih_55", .type = Number, .caption = "Usia > 55", .page = 3},
    {.name = "jml_skk", .type = Number, .caption = "Jumlah SKK", .page = 3},
};
// The import fills sandi_kantor from sandi_cabang. Re-importing updates a row instead of adding
// one only when mirel_f0004 has a unique index that the repeated sandi_kantor hits.
constexpr const char* kKey[] = {"sandi_kantor"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {30, "jml_atm_lain", textIsNot("sandi_kantor", "001"), kBlank},
    {31, "nama_pihak_kerjasama_atm", textIsNot("sandi_kantor", "001"), kBlank},
    {33, "no_persetujuan_ojk", textIs("ket_data_kantor", "4"), kBlank},
    {34, "tgl_persetujuan_ojk", textIs("ket_data_kantor", "4"), kBlank},
    {35, "alamat_sebelumnya", textIs("ket_data_kantor", "1,2,4"), kBlank},
    {36, "tgl_pelaksanaan", textIs("ket_data_kantor", "4"), kBlank},
};

// Offices that head a branch in the core's office table and opened by the period.
constexpr FileSelection kSelection{.replaces = false,
                                  .sql = "WHERE sandi_kantor IN (SELECT sandi_cabang FROM {core}.app_kode_kantor WHERE "
                                         "kode_kantor=kode_cabang AND (tgl_mulai IS NULL OR tgl_mulai <= {period}))"};

// The ATM cooperation is the head office's; a count above 0 needs the names.
// Change "4" needs no approval number, "3" the previous address.
constexpr const char* kNoApproval[] = {"4"};
// kMoved is tested with the default holding, so alamat_sebelumnya is required only when
// ket_data_kantor is "3".
constexpr const char* kMoved[] = {"3"};
// Worked cases: jml_atm_lain 2 makes nama_pihak_kerjasama_atm required and 0 does not, since
// Positive needs no code list. ket_data_kantor "3" requires both alamat_sebelumnya and
// no_persetujuan_ojk, while "4" requires neither.
constexpr RequiredWhen kRequiredWhen[] = {
    {"nama_pihak_kerjasama_atm", "jml_atm_lain", {}, Holds::Positive},
    {"no_persetujuan_ojk", "ket_data_kantor", kNoApproval, Holds::NotInCodes},
    {"alamat_sebelumnya", "ket_data_kantor", kMoved},
};
// The ATM columns can be edited only at office "001", and through textIsNot kFileRules applies
// kBlank to the same two fields for every other office.
constexpr EditableWhen kEditableWhen[] = {
    {"jml_atm_lain", "sandi_kantor", "001"},
    {"nama_pihak_kerjasama_atm", "sandi_kantor", "001"},
};

// Every head count adds up to the staff by education.
constexpr const char* kByEducation[] = {"jml_tetap_s3",      "jml_tetap_s2",      "jml_tetap_s1",
                                        "jml_tetap_d3",      "jml_tetap_slta",    "jml_tetap_lainnya",
                                        "jml_tidaktetap_s3", "jml_tidaktetap_s2", "jml_tidaktetap_s1",
                                        "jml_tidaktetap_d3", "jml_tidaktetap_slta", "jml_tidaktetap_lainnya"};
// The six per-position counts, permanent first, then non-permanent, all from page 2.
constexpr const char* kByFunction[] = {"jml_tetap_pemasaran",      "jml_tetap_pelayanan",      "jml_tetap_pplainnya",
                                       "jml_tidaktetap_pemasaran", "jml_tidaktetap_pelayanan", "jml_tidaktetap_pplainnya"};
// The two counts by sex, from page 3.
constexpr const char* kBySex[] = {"jml_jk_pria", "jml_jk_wanita"};
// The five age bands of page 3; jml_skk appears in none of these lists.
constexpr const char* kByAge[] = {"jml_usia_kurang_25", "jml_usia_lebih_25", "jml_usia_lebih_35", "jml_usia_lebih_45",
                                  "jml_usia_lebih_55"};
using enum SaveCheck::Kind;
// Each SumsEqual adds up its left and right columns and carries its label for when the totals
// differ, always measured against the education total. For example, tetap_s1 6 and tidaktetap_slta
// 4 give 10, so the position counts, pria plus wanita (say 7 and 3) and the five age bands must
// each also total 10. The page 1 equipment counts take part in none of these checks.
constexpr SaveCheck kSaveChecks[] = {
    {.kind = SumsEqual,
     .label = "Jumlah Pegawai tidak sama dengan jumlah pegawai posisi",
     .left = kByEducation,
     .right = kByFunction},
    {.kind = SumsEqual,
     .label = "Jumlah Pegawai tidak sama dengan jumlah pegawai Jenis Kelamin",
     .left = kByEducation,
     .right = kBySex},
    {.kind = SumsEqual,
     .label = "Jumlah Pegawai tidak sama dengan jumlah pegawai Usia",
     .left = kByEducation,
     .right = kByAge},
};

// Logs a deletion by office code and name, for example "Hapus Sandi Kantor=001 Nama Kantor=X".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Sandi Kantor=") + row.value(QStringLiteral("sandi_kantor")) +
           QStringLiteral(" Nama Kantor=") + row.value(QStringLiteral("nama_kantor"));
}

// New rows start with ket_data_kantor "1". Under kRequiredWhen that requires no_persetujuan_ojk
// but not alamat_sebelumnya, and kFileRules applies kBlank to alamat_sebelumnya for codes 1, 2 and
// 4.
void addDefaults(RecordValues& row) { row.insert(QStringLiteral("ket_data_kantor"), QStringLiteral("1")); }

// The branch heads of the core's office table open at the reporting date,
// added or (name, address, city, head, telephone, cash offices) updated in
// one statement. The cash offices are counted in the same table: a working
// copy of it may be stale.
qint64 importOffices(DataModule& dm, const QDate& reportDate) {
    // The session supplies the core database name used in both statements and the login passed to
    // TagStatement.
    const Session& s = dm.session();
    // The FROM and WHERE tail is shared by the count and the insert, so both read the same branch
    // heads: rows whose kode_kantor equals kode_cabang and whose tgl_mulai is empty or on or
    // before the report date. The parentheses around the tgl_mulai test, closed by the appended
    // QLatin1Char, keep the OR inside the AND; ungrouped, any office opened by that date would
    // qualify. kSelection applies the same head and start-date test with {period}.
    const QString heads = QStringLiteral(" FROM ") + s.NamaDatabaseCore +
                          QStringLiteral(".app_kode_kantor k WHERE k.kode_kantor=k.kode_cabang AND (k.tgl_mulai IS NULL "
                                         "OR k.tgl_mulai <= ") +
                          SqlDate(reportDate) + QLatin1Char(')');
    // Counting first gives the return value and lets an empty set skip the insert.
    db::Result counted = dm.con().query(QStringLiteral("SELECT COUNT(*)") + heads);
    // A result with no row counts as 0.
    const qint64 offices = counted.next() ? counted.toInt(0) : 0;
    // With no heads the insert is never sent, and the run in import() sets warnWhenEmpty false for
    // this case.
    if (offices == 0)
        return 0;
    // One INSERT ... SELECT adds each head as a 'D01' row keyed by sandi_cabang. Coordinates,
    // sub-district, postal code and building status are left empty, and names are cut to the
    // column widths. jml_kantor_kas counts every office sharing the branch code minus the head
    // itself; a head with three cash offices gives 4 - 1 = 3, and that subquery applies no
    // tgl_mulai filter. On a duplicate key only the name, address, city, head, telephone and
    // cash-office count are refreshed, so hand-entered fields such as coordinates, staff counts
    // and ket_data_kantor survive a re-import.
    dm.con().exec(TagStatement(
        s.UserLogin,
        QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("mirel_f0004")) +
            QStringLiteral(" (flag_detail, sandi_kantor, nama_kantor, koordinat_kantor, alamat_kantor, alamat_kecamatan, "
                           "alamat_kota, alamat_kode_pos, nama_pimpinan, no_telp, jml_kantor_kas, "
                           "status_kepemilikan_gedung) "
                           "SELECT 'D01', k.sandi_cabang, LEFT(k.nama_kantor, 50), '', LEFT(k.alamat_kantor, 50), '', "
                           "k.sandi_kota_kab, '', LEFT(k.nama_pimpinan, 50), LEFT(k.tlp, 15), (SELECT COUNT(*)-1 FROM ") +
            s.NamaDatabaseCore + QStringLiteral(".app_kode_kantor c WHERE c.kode_cabang=k.kode_cabang), ''") + heads +
            QStringLiteral(" ON DUPLICATE KEY UPDATE nama_kantor=VALUES(nama_kantor), "
                           "alamat_kantor=VALUES(alamat_kantor), alamat_kota=VALUES(alamat_kota), "
                           "nama_pimpinan=VALUES(nama_pimpinan), no_telp=VALUES(no_telp), "
                           "jml_kantor_kas=VALUES(jml_kantor_kas)")));
    // Returns the counted heads, not the rows the statement changed, so the figure is the same
    // whether offices were added or updated.
    return offices;
}

// No closing message, and none when there is nothing to import.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office&, Progress&) {
    // done is null so there is no closing message, and warnWhenEmpty is false for the empty case;
    // the Office and Progress arguments are unused. The lambda holds dm and reportDate by
    // reference, which stays valid only while this call runs.
    return RunCoreImport(dm, {.done = nullptr, .warnWhenEmpty = false, .unit = "offices", .name = "Import Form 0004"},
                         [&] { return importOffices(dm, reportDate); });
}

// Sets import-only buttons and entry rules for the conditional requirements, the ATM fields
// editable only at the head office and the three staff totals. There is no digits-only rule, the
// key being an office code.
constexpr RecordHooks kHooks{.buttons = kImportOnly,
                             .deleteLogText = deleteLog,
                             .addDefaults = addDefaults,
                             .entry = {.requiredWhen = kRequiredWhen,
                                       .editableWhen = kEditableWhen,
                                       .saveChecks = kSaveChecks}};
// Binds import() as this form's import run, reached through kForm0004.import.
constexpr FormImport kOfficeImport{.run = import};

} // namespace

// Of the four forms, only this one sets takesPeriod, a file selection and an import; kFileRules
// supplies the field exceptions numbered in kColumns.
constinit const FormDecl kForm0004{
    .code = "0004",
    .caption = "Form 0004 - Data Daftar Rincian Kantor BPR",
    .table = "mirel_f0004",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0004 - Entry Data Daftar Rincian Kantor BPR",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .selection = &kSelection,
    .recordHooks = &kHooks,
    .import = &kOfficeImport,
};

} // namespace mirel::forms
