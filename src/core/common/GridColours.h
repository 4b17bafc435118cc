#pragma once
// The grid colour settings every window reads from the settings file into the
// session when it is created.
namespace mirel {

struct Session;

// Configuration/ColorGrid* of Session::FileIni with their defaults; a value that is
// not a number keeps the default.
void LoadGridColours(Session& session);

} // namespace mirel
