#pragma once
// Offices and branches, closing dates and working days.
#include <QDate>
#include <QString>

namespace mirel {

class DataModule;

QString GetBranchCode(DataModule& dm, const QString& office);
// Parameter "SYS_TANGGAL_TUTUP_TRANSAKSI" + branch, read as dd/mm/yyyy by position;
// an unreadable value gives an invalid date.
QDate GetClosingDate(DataModule& dm, const QString& branch);
QDate GetMonthlyClosingDate(DataModule& dm, const QString& branch);
QDate ParseClosingDate(const QString& stored);
bool IsHoliday(DataModule& dm, const QDate& date);

} // namespace mirel
