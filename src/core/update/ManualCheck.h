#pragma once
// "Check Update" on the login window, before anyone has logged in: the chosen
// connection opened so the check can read its parameters.
namespace mirel {
class DataModule;
}

namespace mirel::update {

// With an entry chosen (`connection` >= 0): UserLogin "x", KoneksiAktif and
// NamaDatabase from the entry; then the working connection is opened. False,
// after the warning "Maaf, tidak dapat terhubung ke database !", when it cannot be.
bool OpenForManualCheck(DataModule& dm, int connection);

} // namespace mirel::update
