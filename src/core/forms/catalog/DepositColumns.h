/*
 * Declares, as constexpr values, the column declarations, key, search rule, entry rules and master
 * renames that the savings and time deposit forms build their declarations from. Each form places
 * these ColumnDecl objects in its own column array. kKey decides how edits and deletes find a row.
 * kEntryRules ties jumlah to the net of two amounts and makes a reason depend on a blocked amount.
 * kMasterNames gives the names under which two columns are written to the reporting master by a
 * CopyStatement.
 */
#pragma once
// The columns Forms 1100 (savings) and 1200 (time deposits) share; 1200 has
// no kind of savings. Each form lists them in its own record order.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/RecordHooks.h"

namespace mirel::forms::deposit {

using enum ColumnType;

// Coded columns name their reference table in codeTable and a column of that table in codeName;
// kRefKantor and kRefKotaKab are shared with other forms through CatalogForms.h.
inline constexpr ColumnDecl kSandiKantor{.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor",
                                         .required = true, .codeTable = kRefKantor, .codeName = "keterangan"};
inline constexpr ColumnDecl kNoCif{.name = "no_cif", .type = Text, .width = 20, .caption = "Nomor CIF",
                                   .required = true};
inline constexpr ColumnDecl kNoRekening{.name = "no_rekening", .type = Text, .width = 25,
                                        .caption = "Nomor Rekening", .required = true};
inline constexpr ColumnDecl kHubunganBank{.name = "hubungan_bank", .type = Text, .width = 2,
                                          .caption = "Hubungan dengan Bank", .required = true,
                                          .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank"};
inline constexpr ColumnDecl kGolonganNasabah{.name = "golongan_nasabah", .type = Text, .width = 3,
                                             .caption = "Golongan Nasabah", .required = true,
                                             .codeTable = "mirel_ref_gol_pihak_lawan", .codeName = "gol_pihak_lawan"};
inline constexpr ColumnDecl kLokasiNasabah{.name = "lokasi_nasabah", .type = Text, .width = 4,
                                           .caption = "Sandi Kab./Kota Lokasi Kreditur", .required = true,
                                           .codeTable = kRefKotaKab, .codeName = "nama_kotakab"};
// Dates are optional; SqlValue writes a blank or unreadable one as NULL.
inline constexpr ColumnDecl kTglMulai{.name = "tgl_mulai", .type = Date, .caption = "Tanggal Mulai"};
inline constexpr ColumnDecl kTglJatuhTempo{.name = "tgl_jatuh_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo"};
// Amounts use the shared #,#0.00 format, and SqlValue stores a blank number as 0.
inline constexpr ColumnDecl kSukuBunga{.name = "suku_bunga", .type = Number, .caption = "Suku Bunga",
                                       .required = true, .format = kAmount};
inline constexpr ColumnDecl kNominal{.name = "nominal", .type = Number, .caption = "Nominal", .required = true,
                                     .format = kAmount};
// Not required: an empty blocked amount is written as 0, which leaves alasan_blokir optional under
// kRequiredWhen.
inline constexpr ColumnDecl kNominalDiblokir{.name = "nominal_diblokir", .type = Number,
                                             .caption = "Nominal Diblokir/Dijaminkan", .format = kAmount};
// Required while the blocked amount is not 0 (the forms' own rule).
inline constexpr ColumnDecl kAlasanBlokir{.name = "alasan_blokir", .type = Text, .width = 2,
                                          .caption = "Alasan Diblokir", .codeTable = "mirel_ref_alasan_blokir",
                                          .codeName = "alasan_blokir"};
inline constexpr ColumnDecl kBiayaTransaksi{.name = "biaya_transaksi_belum_amortisasi", .type = Number,
                                            .caption = "Biaya Transaksi Belum Diamortisasi", .format = kAmount};
// Read-only because kComputed sets it from nominal and biaya_transaksi_belum_amortisasi.
inline constexpr ColumnDecl kJumlah{.name = "jumlah", .type = Number, .caption = "Jumlah Saldo Akhir",
                                    .required = true, .format = kAmount, .readOnly = true};
inline constexpr ColumnDecl kNoIdentitas{.name = "no_identitas", .type = Text, .width = 25, .caption = "No Identitas",
                                         .required = true};
inline constexpr ColumnDecl kJenisPep{.name = "jenis_pep", .type = Text, .width = 1, .caption = "Jenis PEP",
                                      .required = true, .codeTable = "mirel_ref_jenis_pep", .codeName = "jenis_pep"};
inline constexpr ColumnDecl kRisikoNasabah{.name = "risiko_nasabah", .type = Text, .width = 1,
                                           .caption = "Risiko Nasabah", .required = true,
                                           .codeTable = "mirel_ref_risiko_nasabah", .codeName = "risiko_nasabah"};
inline constexpr ColumnDecl kStatusData{.name = "status_data", .type = Text, .width = 1, .caption = "Status Data",
                                        .required = true, .codeTable = "mirel_ref_status_data",
                                        .codeName = "status_data"};

// The single key column: edits and deletes match a row by account number alone, and adding an
// existing number updates that row through the insert's ON DUPLICATE KEY UPDATE.
inline constexpr const char* kKey[] = {"no_rekening"};

// The list's search finds account numbers without their dots and hyphens.
inline constexpr const char* kSearchIgnores = ".-";

// The entry window's rules: jumlah is the balance less the unamortised cost;
// a blocked amount needs its reason, none empties it.
inline constexpr SignedColumn kNet[] = {{"nominal"}, {"biaya_transaksi_belum_amortisasi", true}};
// jumlah follows kNet: a nominal of 1,000,000.00 with 25,000.00 of unamortised cost gives
// 975,000.00, and a blank cost counts as 0.
inline constexpr ComputedColumn kComputed[] = {{"jumlah", kNet}};
// alasan_blokir is required only while nominal_diblokir holds a non-zero amount; 0 or blank leaves
// it optional.
inline constexpr RequiredWhen kRequiredWhen[] = {
    {.column = "alasan_blokir", .onColumn = "nominal_diblokir", .when = Holds::NonZero}};
inline constexpr EntryRules kEntryRules{.computed = kComputed, .requiredWhen = kRequiredWhen};

// Every Save keeps the account's codes in its reporting master, the branch
// as kode_kantor and the customer as nasabah_id.
inline constexpr RenamedColumn kMasterNames[] = {{"sandi_kantor", "kode_kantor"}, {"no_cif", "nasabah_id"}};

} // namespace mirel::forms::deposit
