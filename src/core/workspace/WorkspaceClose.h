#pragma once
namespace mirel {

class DataModule;

// Asks "Keluar dan kembali ke menu utama ?"; on yes releases the user's login
// session row. True when the window may close.
bool ConfirmCloseWorkspace(DataModule& dm);

} // namespace mirel
