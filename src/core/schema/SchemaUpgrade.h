#pragma once
// The desktop program's guard at login: a working database of an older schema
// is upgraded on the user's word, never used as it is.
namespace mirel {

class DataModule;

// True when the session's working database has every shipped step, or was
// just brought up to date after the user agreed. Otherwise it says why and
// returns false; a failed upgrade names what failed.
bool EnsureCurrentSchema(DataModule& dm);

} // namespace mirel
