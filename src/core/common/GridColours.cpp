#include "core/common/GridColours.h"

#include "core/data/Session.h"
#include "core/data/Settings.h"

namespace mirel {

namespace {
template <typename T>
void load(const QString& ini, const char* key, T& target) {
    bool ok = false;
    const qint64 v = ReadConfig(ini, QString::fromLatin1(key)).toLongLong(&ok);
    target = ok ? T(v) : T(ReadConfig(QString(), QString::fromLatin1(key)).toLongLong());
}
} // namespace

void LoadGridColours(Session& s) {
    load(s.FileIni, "ColorGridOddFront", s.ColorGridOddFront);
    load(s.FileIni, "ColorGridOddBg", s.ColorGridOddBg);
    load(s.FileIni, "ColorGridSelectedFront", s.ColorGridSelectedFront);
    load(s.FileIni, "ColorGridSelectedBg", s.ColorGridSelectedBg);
    load(s.FileIni, "ColorGridRow", s.ColorGridRow);
    load(s.FileIni, "ColorGridMinFront", s.ColorGridMinFront);
    load(s.FileIni, "ColorGridMaxFront", s.ColorGridMaxFront);
}

} // namespace mirel
