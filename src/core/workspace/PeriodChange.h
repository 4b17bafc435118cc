#pragma once
// "Ganti Bulan": closing the month and moving the report period to the next.
#include <functional>

namespace mirel {

class DataModule;
struct ReportChoice;

// Refused (with the three-step warning) until Update Status has logged the
// archive code of the screen's values and period. Otherwise asks, moves the
// stored period to the last day of the next month, calls reload so the screen
// shows the new month, and tells the user. True when the period moved.
bool ChangeToNextMonth(DataModule& dm, const ReportChoice& choice, const std::function<void()>& reload);

// The month's archive code has a row in `mirel_backup_log` for the period.
bool IsMonthArchived(DataModule& dm, const ReportChoice& choice);

} // namespace mirel
