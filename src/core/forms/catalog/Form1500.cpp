// Form 1500: written-off earning assets.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Field numbers in kFileRules count flag_detail as 1, so no_cif is 3 and no_rekening is 4. No
// column here is marked required.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "no_cif", .type = Text, .width = 20, .caption = "ID Pihak Lawan"},
    {.name = "no_rekening", .type = Text, .width = 25, .caption = "Nomor Rekening"},
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis", .codeTable = "mirel_ref_jenis_aset_hapus_buku",
     .codeName = "jenis_aset_hapus_buku", .control = "sandi_jenis_aset_hapusbuku"},
    {.name = "golongan_debitur", .type = Text, .width = 3, .caption = "Gol Debitur",
     .codeTable = "mirel_ref_gol_pihak_lawan", .codeName = "gol_pihak_lawan", .control = "sandi_pihak_lawan"},
    {.name = "hubungan_bank", .type = Text, .width = 2, .caption = "Hubungan dengan Bank",
     .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank", .control = "sandi_hub_dengan_bank"},
    {.name = "tgl_hapus_buku", .type = Date, .caption = "Tanggal HapusBuku"},
    {.name = "saldo_pokok_hapus_buku", .type = Number, .caption = "Saat HapuBuku", .format = kAmount},
    {.name = "saldo_pokok_akumulasi_tertagih", .type = Number, .caption = "Akumulasi Tertagih", .format = kAmount},
    {.name = "saldo_pokok_per_posisi_laporan", .type = Number, .caption = "Per Posisi Laporan", .format = kAmount,
     .readOnly = true},
    {.name = "tunggakan_bunga_hapus_buku", .type = Number, .caption = "Saat Hapus Buku", .format = kAmount},
    {.name = "tunggakan_bunga_akumulasi_tertagih", .type = Number, .caption = "Akumulasi Tertagih", .format = kAmount},
    {.name = "tunggakan_bunga_akumulasi_bunga_berjalan", .type = Number, .caption = "Akumulasi Tambahan Bunga",
     .format = kAmount},
    {.name = "tunggakan_bungan_per_posisi_laporan", .type = Number, .caption = "Per Posisi Laporan",
     .format = kAmount, .readOnly = true},
    {.name = "agunan_jenis", .type = Text, .width = 3, .caption = "Jenis", .codeTable = "mirel_ref_jenis_agunan",
     .codeName = "jenis_agunan", .control = "sandi_jenis_angunan"},
    {.name = "agunan_alamat", .type = Text, .width = 150, .caption = "Alamat"},
    {.name = "agunan_nilai", .type = Number, .caption = "Nilai", .format = kAmount},
};
// One row per account number.
constexpr const char* kKey[] = {"no_rekening"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "no_cif", always, kStripped},
    {4, "no_rekening", always, kStripped},
};

// The list offers only Import and Search.
constexpr ListButton kButtons[] = {kImport, kSearch};
constexpr RecordHooks kHooks{.buttons = kButtons};

} // namespace

// Binds the columns, key, file rules and buttons above to mirel_f1500.
constinit const FormDecl kForm1500{
    .code = "1500",
    .caption = "Form 1500 - Daftar Aset Produktif Yang Dihapusbuku",
    .table = "mirel_f1500",
    .columns = kColumns,
    .keyColumns = kKey,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
