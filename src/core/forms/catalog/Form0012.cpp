// Form 0012: closures of cash offices and cash services.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Counting flag_detail as field 1, fields 3, 4 and 5 are the office code, the parent and the name,
// as kFileRules numbers them. Unlike Form 0011, the parent is not marked required.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "jenis", .type = Text, .width = 2, .caption = "Sandi Jenis Kantor Kas / Pelayanan", .required = true,
     .codeTable = "mirel_ref_jenis_kantor", .codeName = "nama_jenis_kantor", .control = "sandi_jenis_layanan"},
    {.name = "sandi_kantor_kas", .type = Text, .width = 3, .caption = "Sandi Kantor Kas", .required = true,
     .control = "sandi_kantor_kas"},
    // Chosen in the lookup window over Form 0004's offices only; typed codes are not checked.
    {.name = "sandi_kantor_induk", .type = Text, .width = 3, .caption = "Sandi Kas Induk", .codeTable = "mirel_f0004",
     .codeName = "nama_kantor", .control = "sandi_kas_induk"},
    {.name = "nama_kantor_kas", .type = Text, .width = 50, .caption = "Nama Kantor Kas", .required = true,
     .control = "nama_kantor_kas"},
    {.name = "koordinat_kantor", .type = Text, .width = 50,
     .caption = "Koordinat Kantor (Contoh penulisan: 6°14'02.9\"S 106°49'19.7\"E)", .required = true,
     .control = "koordinat_kantor"},
    {.name = "alamat_kantor", .type = Text, .width = 100, .caption = "Alamat Kantor (Nama Jalan dan No.)",
     .required = true, .control = "alamat_kantor"},
    {.name = "tgl_pelaksanaan", .type = Date, .caption = "Tanggal Pelaksanaan", .control = "tgl_pelaksanaan"},
    {.name = "kab_kota", .type = Text, .width = 4, .caption = "Sandi Kab./Kota", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab", .control = "sandi_kota_kab"},
};
// Keyed by the office code alone, unlike Form 0011's two-column key.
constexpr const char* kKey[] = {"sandi_kantor_kas"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "sandi_kantor_kas", textIsNot("jenis", "01,02"), kBlank},
    {4, "sandi_kantor_induk", textIs("jenis", "01"), kBlank},
    {5, "nama_kantor_kas", textIsNot("jenis", "01,02"), kBlank},
};

// Same log text as Form 0011, e.g. "Hapus Sandi Kantor=001 Nama Kantor=A".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Sandi Kantor=") + row.value(QStringLiteral("sandi_kantor_kas")) +
           QStringLiteral(" Nama Kantor=") + row.value(QStringLiteral("nama_kantor_kas"));
}

// With the default "02", textIsNot("jenis", "01,02") does not hold for fields 3 and 5, and
// textIs("jenis", "01") does not hold for field 4.
void addDefaults(RecordValues& row) { row.insert(QStringLiteral("jenis"), QStringLiteral("02")); }

// No key check table or column is named. Only the save warning is set.
constexpr RecordHooks kHooks{.buttons = kInertImportOnly,
                             .deleteLogText = deleteLog,
                             .addDefaults = addDefaults,
                             .keyCheckOnSave = KeyCheckOnSave::Warns};

} // namespace

// Neither an edit style nor a button is set.
constinit const FormDecl kForm0012{
    .code = "0012",
    .caption = "Form 0012 - Data Penutupan Kantor Kas dan Kegiatan Pelayanan Kas BPR",
    .table = "mirel_f0012",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0012 - Entry Penutupan Data Kantor Kas dan Kegiatan Pelayanan Kas BPR",
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
