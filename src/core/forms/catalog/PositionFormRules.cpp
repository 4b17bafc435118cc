// The rules of the ten position forms: their buttons, questions and closing
// messages, and the hooks of those that compute or keep something their own way.
#include "forms/catalog/PositionHooks.h"

#include <QLatin1StringView>

namespace mirel::forms {

namespace {

using enum PositionButton;

// Each array lists the buttons one form shows.
constexpr PositionButton k0014Buttons[] = {Import, Setting, Refresh};
constexpr PositionButton k0015Buttons[] = {Import, Setting};
// Forms 0017 and 0018 share this set.
constexpr PositionButton kEquityButtons[] = {Import, Setting, ImportItem, ImportText, Refresh};
constexpr PositionButton k0100Buttons[] = {Import, Setting, ImportAll, Konsol, ImportItem, ImportText};
constexpr PositionButton k0101Buttons[] = {Import, Setting, ImportAll, Konsol, UpdateKonsol};
constexpr PositionButton k0200Buttons[] = {Import, Setting, ImportAll, Konsol, UpdateKonsol, ImportItem, ImportText};
// Forms 0900, 1000 and 1400 share this set.
constexpr PositionButton kDetailButtons[] = {Import, Setting, ImportAll, Konsol};

// "%1" receives the branch code.
constexpr const char* kBranchQuestion = "Proses Import Data dari Database Core Cabang %1 ?";
constexpr const char* kBranchDone = "Proses Import Cabang %1 Selesai...";

// One entry per form code. Any field an entry leaves out keeps its default. 0014 and 0015 create
// rows only when the form is empty at import. 0017 and 0018 rebuild their rows at each import.
// Only 0900 zeroes before Import All.
constexpr PositionRules kRules[] = {
    {.code = "0014", .buttons = k0014Buttons, .rows = RowCreation::WhenEmptyAtImport},
    {.code = "0015", .buttons = k0015Buttons, .rows = RowCreation::WhenEmptyAtImport},
    {.code = "0017",
     .buttons = kEquityButtons,
     .importDone = "Proses Import Selesai...",
     .rows = RowCreation::RebuildAtImport},
    {.code = "0018",
     .buttons = kEquityButtons,
     .importDone = "Proses Import Selesai...",
     .rows = RowCreation::RebuildAtImport},
    {.code = "0100",
     .buttons = k0100Buttons,
     .captionTitle = "Aset",
     .importQuestion = kBranchQuestion,
     .importDone = kBranchDone,
     .importAllDone = "Proses Import Data dari Database Core, Untuk Semua Cabang, Selesai...",
     .lineAmount = Form0100LineAmount,
     .afterSave = Form0100AfterSave,
     .afterSaves = Form0100AfterSaves,
     .konsol = Form0100Konsol,
     .totals = Form0100Totals},
    {.code = "0101", .buttons = k0101Buttons, .captionTitle = "Aset", .updateKonsolDone = "Proses selesai...",
     .updateKonsol = Form0101UpdateKonsol},
    {.code = "0200",
     .buttons = k0200Buttons,
     .importQuestion = kBranchQuestion,
     .importDone = kBranchDone,
     .importAllDone = "Proses Import Data dari Database Core, Untuk Semua Cabang Selesai...",
     .updateKonsolDone = "Proses Update Saldo khusus konsol dan subtotal per cabang selesai...",
     .afterSave = Form0200AfterSave,
     .afterSaves = Form0200AfterSaves,
     .updateKonsol = Form0200UpdateKonsol,
     .totals = Form0200Totals},
    {.code = "0900", .buttons = kDetailButtons, .zeroBeforeImportAll = true, .totals = TotalJumlah},
    {.code = "1000", .buttons = kDetailButtons, .totals = TotalJumlah},
    {.code = "1400", .buttons = kDetailButtons, .totals = TotalJumlahAndRecords},
};

} // namespace

// A linear search for an exact, case-sensitive match on the code. The first match is returned. An
// unknown code gives nullptr, which callers must check.
const PositionRules* FindPositionRules(QStringView code) {
    for (const PositionRules& r : kRules)
        if (code == QLatin1StringView(r.code))
            return &r;
    return nullptr;
}

} // namespace mirel::forms
