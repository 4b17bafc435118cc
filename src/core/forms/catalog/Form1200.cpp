// Form 1200: time deposits; the savings record without the kind of savings.
#include "forms/catalog/DepositColumns.h"

namespace mirel::forms {
namespace {

using namespace deposit;

// These are the Form 1100 columns without jenis, so every field from hubungan_bank onward sits one
// place earlier.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    kSandiKantor,
    kNoCif,
    kNoRekening,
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

// Only the code, captions, table, columns and key are set; the other FormDecl fields keep their
// defaults.
constinit const FormDecl kForm1200{
    .code = "1200",
    .caption = "Form 1200 - Daftar Rekening Deposito",
    .table = "mirel_f1200",
    .columns = kColumns,
    .keyColumns = deposit::kKey,
    .entryCaption = "Form 1200 - Entry Daftar Rekening Deposito",
};

} // namespace mirel::forms
