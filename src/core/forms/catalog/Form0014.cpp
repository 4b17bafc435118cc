// Form 0014: depositors and savings products, one count and amount per line for the whole bank.
#include "core/base/Text.h"
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionRows.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

// Where a line's figures come from: the core-banking function with its flag
// (-1: none) and the fields of its answer holding the amount (0: none) and
// the count.
struct LineSource {
    const char* line;
    const char* function;
    int flag;
    int amountField;
    int countField;
};

constexpr LineSource kSources[] = {
    {"2100", "get_nilai_0014_nasabah_penyimpan", 0, 1, 2},
    {"2200", "get_nilai_0014_nasabah_penyimpan", 1, 1, 2},
    {"3100", "get_nilai_0014_RESIKO", -1, 0, 1},
    {"3200", "get_nilai_0014_RESIKO", -1, 0, 2},
    {"3300", "get_nilai_0014_RESIKO", -1, 0, 3},
    {"4100", "get_nilai_0014_TAB", 1, 1, 2},
    {"4200", "get_nilai_0014_DEP", 1, 1, 2},
};

// Amounts in column order: jumlah_row, jumlah. A mapping gives the amount
// from the ledger, the count always comes from core banking. Lines of no
// source (totals, headings, unknown codes) are left as they are.
bool LineAmounts(PositionFigures& figures, const PositionRow& row, std::vector<Decimal>& amounts) {
    if (row.total)
        return false;
    for (const LineSource& s : kSources) {
        if (row.code != QLatin1String(s.line))
            continue;
        const QStringList fields = s.flag < 0 ? figures.coreFields(s.function) : figures.coreFields(s.function, s.flag);
        amounts[0] = PositionFigures::Field(fields, s.countField);
        const QString& mapping = row.mappings.value(0);
        amounts[1] = !IsBlank(mapping) ? figures.ledgerBalance(QStringLiteral("*"), mapping)
                                       : PositionFigures::Field(fields, s.amountField);
        return true;
    }
    return false;
}

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0014",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "jumlah_row", textIs("sandi_pos", "3000,3100,3200,3300"), kBlank, kWhole},
    {4, "jumlah", always, kWhole},
};

// Only the lines of the reference list, in its order.
constexpr FileSelection kSelection{.replaces = true,
                                  .sql = "SELECT aa.* FROM {db}.mirel_f0014 aa INNER JOIN {db}.mirel_ref_pos_form0014 bb ON aa.sandi_pos=bb.sandi "
                                         "ORDER BY bb.id ASC"};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, Refresh};
constexpr PositionRules kRules{
    .buttons = kButtons, .rows = RowCreation::WhenEmptyAtImport, .lineAmounts = LineAmounts};

} // namespace

constinit const FormDecl kForm0014{
    .code = "0014",
    .caption = "Form 0014 - Daftar Data Jenis Nasabah dan Produk Simpanan di BPR",
    .table = "mirel_f0014",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kCountPositionColumns,
    .keyColumns = kLineKey,
    .positions = &kPositions,
    .button = {.caption = "Form 0014 - Data Jenis Nasabah dan Produk Simpanan BPR", .takesPeriod = true},
    .rendering = FileRendering::TextOnly,
    .fileRules = kFileRules,
    .selection = &kSelection,
    .positionRules = &kRules,
    .import = &kLedgerImport,
};

} // namespace mirel::forms
