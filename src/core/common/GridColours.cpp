/*
 * Copies the seven grid colour settings from the session's settings file into the matching session
 * fields, each through the same helper.
 */
#include "core/common/GridColours.h"

#include "core/data/Session.h"
#include "core/data/Settings.h"

namespace mirel {

namespace {
template <typename T>
void load(const QString& ini, const Setting& setting, T& target) {
    // The number read is converted explicitly to the target field's own type.
    target = T(ReadNumberSetting(ini, setting));
}
} // namespace

void LoadGridColours(Session& s) {
    load(s.FileIni, config::ColorGridOddFront, s.ColorGridOddFront);
    load(s.FileIni, config::ColorGridOddBg, s.ColorGridOddBg);
    load(s.FileIni, config::ColorGridSelectedFront, s.ColorGridSelectedFront);
    load(s.FileIni, config::ColorGridSelectedBg, s.ColorGridSelectedBg);
    load(s.FileIni, config::ColorGridRow, s.ColorGridRow);
    load(s.FileIni, config::ColorGridMinFront, s.ColorGridMinFront);
    load(s.FileIni, config::ColorGridMaxFront, s.ColorGridMaxFront);
}

} // namespace mirel
