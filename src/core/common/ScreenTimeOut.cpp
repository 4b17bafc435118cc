/*
 * Reads and stores the screen-lock minutes in the ini file. A save is checked against both limits,
 * while a read needs only the minimum.
 */
#include "core/common/ScreenTimeOut.h"

#include "core/base/Prompter.h"
#include "core/data/Settings.h"

#include <limits>

namespace mirel {

int ReadScreenTimeOut(const QString& iniFile) {
    const qint64 minutes = ReadNumberSetting(iniFile, config::ScreenTimeOut);
    // A read has no cap at kScreenTimeOutMax, so a hand-edited 500 is used as it is. The int bound
    // keeps the cast from overflowing.
    if (minutes >= kScreenTimeOutMin && minutes <= std::numeric_limits<int>::max())
        return int(minutes);
    return config::ScreenTimeOut.fallback.toInt();
}

bool SaveScreenTimeOut(Prompter& prompter, const QString& iniFile, int minutes) {
    if (minutes > kScreenTimeOutMax) {
        ShowMessageKind(prompter, 2, QStringLiteral("Maksimal Time Out (Menit) ") + QString::number(kScreenTimeOutMax));
        return false;
    }
    // Zero or negative minutes are refused without a message.
    if (minutes < kScreenTimeOutMin)
        return false;
    return WriteSetting(iniFile, config::ScreenTimeOut, QString::number(minutes));
}

} // namespace mirel
