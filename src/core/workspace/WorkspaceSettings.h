#pragma once
// Items of the main window's Setting menu that change stored values.
namespace mirel {

class DataModule;

// "Setting Max. Record Per File": asks for `MIREL_JUMLAH_REC_PERFILE` and
// stores an answer that differs; only a positive whole number is stored.
// True when a new value was stored.
bool EditMaxRecordsPerFile(DataModule& dm);

} // namespace mirel
