#include "core/common/ScreenTimeOut.h"

#include "core/base/Prompter.h"
#include "core/data/IniFile.h"

namespace mirel {

namespace {
const QString kSection = QStringLiteral("Configuration");
const QString kKey = QStringLiteral("ScreenTimeOut");
} // namespace

int ReadScreenTimeOut(const QString& iniFile) {
    bool ok = false;
    const int minutes = ReadIniText(iniFile, kSection, kKey, QString::number(kScreenTimeOutDefault)).toInt(&ok);
    return ok && minutes >= kScreenTimeOutMin ? minutes : kScreenTimeOutDefault;
}

bool SaveScreenTimeOut(Prompter& prompter, const QString& iniFile, int minutes) {
    if (minutes > kScreenTimeOutMax) {
        ShowMessageKind(prompter, 2, QStringLiteral("Maksimal Time Out (Menit) ") + QString::number(kScreenTimeOutMax));
        return false;
    }
    if (minutes < kScreenTimeOutMin)
        return false;
    return WriteIniText(iniFile, kSection, kKey, QString::number(minutes));
}

} // namespace mirel
