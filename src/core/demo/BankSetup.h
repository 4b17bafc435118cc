#pragma once
// The demo bank's set-up data: offices, holidays, chart of accounts, identity,
// parameters, users, the sector map and the money-laundering line map.
namespace mirel::demo {

struct DemoContext;

void MakeOffices(DemoContext& ctx);
void MakeHolidays(DemoContext& ctx);
void WriteChart(DemoContext& ctx);
void WriteBankSettings(DemoContext& ctx);

// Economic sectors of the core (kredit.bi_sektor_ekonomi), mapped in
// lbi_2013_kre_sektor_ekonomi.
struct SectorDecl {
    const char* code;
    const char* reportCode;
    const char* name;
};
extern const SectorDecl kSectors[12];

} // namespace mirel::demo
