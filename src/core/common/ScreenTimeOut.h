#pragma once
// The idle minutes before the screen lock, `Configuration`/`ScreenTimeOut`.
#include <QString>

namespace mirel {

class Prompter;

constexpr int kScreenTimeOutMin = 1;
constexpr int kScreenTimeOutMax = 240;

// The stored minutes; a blank, non-numeric or non-positive value gives the
// default, so a damaged file never locks the screen every few seconds.
int ReadScreenTimeOut(const QString& iniFile);

// "&Save" of the time-out window: above the maximum warns "Maksimal Time Out
// (Menit) 240" and stores nothing; below the minimum stores nothing either.
bool SaveScreenTimeOut(Prompter& prompter, const QString& iniFile, int minutes);

} // namespace mirel
