// Form 1100: savings accounts.
#include "forms/catalog/DepositColumns.h"

namespace mirel::forms {
namespace {

using namespace deposit;

// The jenis column is the only column declared here rather than shared. It sits right after
// no_rekening, and its codes are looked up in mirel_ref_jenis_tabungan.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    kSandiKantor,
    kNoCif,
    kNoRekening,
    {.name = "jenis", .type = ColumnType::Text, .width = 2, .caption = "Jenis Tabungan", .required = true,
     .codeTable = "mirel_ref_jenis_tabungan", .codeName = "jenis_tabungan"},
    kHubunganBank,
    kGolonganNasabah,
    kLokasiNasabah,
    kTglMulai,
    kTglJatuhTempo,
    kSukuBunga,
    kNominal,
    kNominalDiblokir,
    kAlasanBlokir,
    kBiayaTransaksi,
    kJumlah,
    kNoIdentitas,
    kJenisPep,
    kRisikoNasabah,
    kStatusData,
};

} // namespace

// Only the code, captions, table, columns and key are set. Every other FormDecl field keeps its
// default.
constinit const FormDecl kForm1100{
    .code = "1100",
    .caption = "Form 1100 - Daftar Rekening Tabungan",
    .table = "mirel_f1100",
    .columns = kColumns,
    .keyColumns = deposit::kKey,
    .entryCaption = "Form 1100 - Entry Daftar Rekening Tabungan",
};

} // namespace mirel::forms
