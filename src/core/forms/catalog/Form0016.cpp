// Form 0016: counterparties. flag_detail comes from its default: no statement
// of this form names it.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

constexpr const char* kNegara = "mirel_ref_negara";

constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "Id Pihak Lawan", .required = true, .page = 1},
    {.name = "jenis_identitas", .type = Text, .width = 1, .caption = "Jenis Identitas",
     .codeTable = "mirel_ref_jenis_identitas", .codeName = "jenis_identitas", .page = 1},
    {.name = "nomor_identitas", .type = Text, .width = 25, .caption = "Nomor Identitas", .required = true, .page = 1,
     .control = "no_identitas"},
    {.name = "jenis_kelamin", .type = Text, .width = 1, .caption = "Jenis Kelamin",
     .codeTable = "mirel_ref_jenis_kelamin", .codeName = "jenis_kelamin", .page = 1},
    {.name = "nama_nasabah", .type = Text, .width = 50, .caption = "Nama Lengkap/Nama Badan Usaha", .page = 1,
     .control = "nama_usaha"},
    {.name = "npwp", .type = Text, .width = 25, .caption = "NPWP", .page = 1},
    {.name = "kewarganegaraan", .type = Text, .width = 2, .caption = "Kewarganegaraan", .codeTable = kNegara,
     .codeName = "negara", .page = 1, .control = "sandi_kewarganegaraan"},
    {.name = "negara", .type = Text, .width = 2, .caption = "Negara", .required = true, .codeTable = kNegara,
     .codeName = "negara", .page = 1, .control = "sandi_negara"},
    {.name = "jenis_usaha", .type = Text, .width = 3, .caption = "Jenis Usaha",
     .codeTable = "mirel_ref_jenis_kegiatan_usaha", .codeName = "jenis_kegiatan_usaha", .page = 1,
     .control = "sandi_jenis_usaha"},
    {.name = "hubungan_dengan_pelapor", .type = Text, .width = 2, .caption = "Hubungan Dengan Pelapor",
     .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank", .page = 2,
     .control = "sandi_hub_pelapor"},
    {.name = "golongan_pihak_lawan", .type = Text, .width = 3, .caption = "Golongan Pihak Lawan", .required = true,
     .codeTable = "mirel_ref_gol_pihak_lawan", .codeName = "gol_pihak_lawan", .page = 2,
     .control = "sandi_pihak_lawan"},
    {.name = "lembaga_pemeringkat", .type = Text, .width = 1, .caption = "Lembaga Peringkat/Rating",
     .codeTable = "mirel_ref_jenis_lembaga_pemeringkat", .codeName = "jenis_lembaga_pemeringkat", .page = 2,
     .control = "sandi_lembaga_peringkat"},
    // Checked among the ratings of the chosen agency (the form's own rule).
    {.name = "peringkat_pihak_lawan", .type = Text, .width = 2, .caption = "Peringkat/Rating Pihak Lawan",
     .codeTable = "mirel_ref_pemeringkat", .codeName = "pemeringkat", .page = 2},
    {.name = "tanggal_pemeringkat", .type = Date, .caption = "Tanggal Pemeringkat", .page = 2,
     .control = "tgl_pemeringkat"},
    {.name = "tanggal_lahir", .type = Date, .caption = "Tanggal Lahir", .page = 2, .control = "tgl_lahir"},
    {.name = "kab_kota", .type = Text, .width = 4, .caption = "Kab/Kota (DATIII)", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab", .page = 2, .control = "sandi_kab_kota"},
    {.name = "id_grup", .type = Text, .width = 20, .caption = "Nama Grup", .codeTable = "mirel_ref_group",
     .codeName = "nama_group", .page = 2, .control = "sandi_group"},
    {.name = "nama_grup", .type = Text, .width = 50, .caption = "Nama Grup", .page = 2, .control = "nm_sandi_group",
     .readOnly = true},
    {.name = "no_telpon", .type = Text, .width = 20, .caption = "Nomor Telpon", .required = true, .page = 2},
    {.name = "alamat", .type = Text, .width = 150, .caption = "Alamat", .required = true, .page = 2},
};
constexpr const char* kKey[] = {"id_pihak_lawan"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {2, "id_pihak_lawan", always, kStripped},
    {4, "nomor_identitas", always, kStripped},
    {8, "kewarganegaraan", always, kStripped},
};

constexpr ListButton kButtons[] = {kImport, kSearch};
constexpr RecordHooks kHooks{.buttons = kButtons};

} // namespace

constinit const FormDecl kForm0016{
    .code = "0016",
    .caption = "Form 0016 - Daftar Pihak Lawan",
    .table = "mirel_f0016",
    .columns = kColumns,
    .keyColumns = kKey,
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
