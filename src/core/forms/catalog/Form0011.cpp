// Form 0011: cash offices and cash services. The office-code columns hold a
// `sandi_kantor` of Form 0004's table.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Form 0004's table, used as the code table for the parent, previous parent and controlling office
// columns.
constexpr const char* kOffices = "mirel_f0004";

// Counting flag_detail as field 1, pimpinan and telp are fields 9 and 10, and the two dates are
// fields 12 and 14, as kFileRules numbers them. The office code and the coordinates column have no
// code table.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "jenis", .type = Text, .width = 2, .caption = "Sandi Jenis Kantor Kas / Pelayanan", .required = true,
     .codeTable = "mirel_ref_jenis_kantor", .codeName = "nama_jenis_kantor", .control = "sandi_jenis_layanan"},
    {.name = "sandi_kantor_kas", .type = Text, .width = 3, .caption = "Sandi Kantor Kas", .required = true,
     .control = "sandi_kantor_kas"},
    {.name = "sandi_kantor_induk", .type = Text, .width = 3, .caption = "Sandi Kas Induk", .required = true,
     .codeTable = kOffices, .codeName = "nama_kantor", .control = "sandi_kas_induk"},
    {.name = "sandi_kantor_cabang_sebelumnya", .type = Text, .width = 3, .caption = "Sandi Kas Induk Sebelumnya",
     .required = true, .codeTable = kOffices, .codeName = "nama_kantor", .control = "sandi_kas_induk_sebelumnya"},
    {.name = "nama_kantor_kas", .type = Text, .width = 50, .caption = "Nama Kantor Kas", .required = true,
     .control = "nama_kantor_kas"},
    {.name = "koordinat_kantor", .type = Text, .width = 50,
     .caption = "Koordinat Kantor (Contoh penulisan: 6°14'02.9\"S 106°49'19.7\"E)", .required = true,
     .control = "koordinat_kantor"},
    {.name = "alamat_kantor", .type = Text, .width = 100, .caption = "Alamat Kantor (Nama Jalan dan No.)",
     .required = true, .control = "alamat_kantor"},
    {.name = "nama_pimpinan", .type = Text, .width = 50, .caption = "Nama Pimpinan", .required = true,
     .control = "nama_pimpinan"},
    {.name = "no_telp", .type = Text, .width = 15, .caption = "No. Telp", .required = true, .control = "no_telp"},
    {.name = "ket_data_kantor_kas", .type = Text, .width = 1, .caption = "Keterangan Data Kantor", .required = true,
     .codeTable = "mirel_ref_ket_kantor_kas", .codeName = "nama_ket_kantor_kas", .control = "sandi_ket_data_kantor"},
    {.name = "tgl_pelaksanaan", .type = Date, .caption = "Tanggal Pelaksanaan", .control = "tgl_pelaksanaan"},
    {.name = "sandi_kantor_kendali", .type = Text, .width = 3, .caption = "Sandi Kantor Kendali",
     .codeTable = kOffices, .codeName = "nama_kantor", .control = "sandi_kantor_kendali"},
    {.name = "tgl_persetujuan", .type = Date, .caption = "Tanggal Persetujuan", .control = "tgl_persetujuan"},
    {.name = "kab_kota", .type = Text, .width = 4, .caption = "Sandi Kab./Kota", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab", .control = "sandi_kota_kab"},
};
// A row is keyed by its own office code together with its parent.
constexpr const char* kKey[] = {"sandi_kantor_kas", "sandi_kantor_induk"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {9, "nama_pimpinan", textIsNot("jenis", "02"), kBlank},
    {10, "no_telp", textIsNot("jenis", "02"), kBlank},
    {12, "tgl_pelaksanaan", textIs("ket_data_kantor_kas", "4"), kBlank},
    {14, "tgl_persetujuan", textIs("ket_data_kantor_kas", "4"), kBlank},
};

// Status 3 and 4 need no cash office code, previous parent or name.
constexpr const char* kMovedOrClosed[] = {"3", "4"};
// Holds::NotInCodes makes these columns required only when the status is outside "3" and "4".
// Status "1" requires them, and status "4" does not.
constexpr RequiredWhen kRequiredWhen[] = {
    {"sandi_kantor_kas", "ket_data_kantor_kas", kMovedOrClosed, Holds::NotInCodes},
    {"sandi_kantor_cabang_sebelumnya", "ket_data_kantor_kas", kMovedOrClosed, Holds::NotInCodes},
    {"nama_kantor_kas", "ket_data_kantor_kas", kMovedOrClosed, Holds::NotInCodes},
};

// Logs the office code and name, e.g. "Hapus Sandi Kantor=001 Nama Kantor=A".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Sandi Kantor=") + row.value(QStringLiteral("sandi_kantor_kas")) +
           QStringLiteral(" Nama Kantor=") + row.value(QStringLiteral("nama_kantor_kas"));
}

// New rows start as type "02" with status "1". Under kFileRules, type "02" fails
// textIsNot("jenis", "02"), so that condition on fields 9 and 10 does not hold.
void addDefaults(RecordValues& row) {
    row.insert(QStringLiteral("jenis"), QStringLiteral("02"));
    row.insert(QStringLiteral("ket_data_kantor_kas"), QStringLiteral("1"));
}

// A closed office (status 4) has no date of the change.
void beforeWrite(RecordValues& row) {
    // The status is trimmed first, so " 4" also counts. The date is replaced with an empty string
    // rather than removed from the row.
    if (row.value(QStringLiteral("ket_data_kantor_kas")).trimmed() == QLatin1String("4"))
        row.insert(QStringLiteral("tgl_pelaksanaan"), QString());
}

// The key check looks only at sandi_kantor_kas, not at the parent half of the key, and it warns on
// save.
constexpr RecordHooks kHooks{.buttons = kInertImportOnly,
                             .deleteLogText = deleteLog,
                             .addDefaults = addDefaults,
                             .keyCheckColumn = "sandi_kantor_kas",
                             .keyCheckOnSave = KeyCheckOnSave::Warns,
                             .beforeWrite = beforeWrite,
                             .entry = {.requiredWhen = kRequiredWhen}};

} // namespace

// Neither an edit style nor a button is set.
constinit const FormDecl kForm0011{
    .code = "0011",
    .caption = "Form 0011 - Data Kantor Kas dan Kegiatan Pelayanan Kas BPR",
    .table = "mirel_f0011",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0011 - Entry Data Kantor Kas dan Kegiatan Pelayanan Kas BPR",
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
