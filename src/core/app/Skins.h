#pragma once
// The window skins the user picks from the main window's Setting menu, and
// their two settings-file keys (`Configuration`/`Skin` and `SkinAktif`). The
// colours are plain "#rrggbb" text so the engine stays free of GUI types; the
// desktop program turns them into a style and palette.
#include <QString>
#include <span>

namespace mirel {

struct Skin {
    QString name;      // as stored under `Skin`, e.g. "WLM (internal)"
    QString window;    // window and panel background
    QString base;      // input fields and lists
    QString text;      // text on window and base
    QString button;    // button face
    QString highlight; // selection and accents
};

std::span<const Skin> Skins();
// The skin of that name; an unknown name gives the default skin.
const Skin& SkinNamed(const QString& name);
QString DefaultSkinName();

struct SkinSetting {
    QString name;
    bool active = true;
};

SkinSetting ReadSkinSetting(const QString& iniFile);
// "Skin On" / "Skin Off": writes `SkinAktif` only.
SkinSetting SwitchSkin(const QString& iniFile, bool active);
// A skin item: writes its name and switches skins on.
SkinSetting ChooseSkin(const QString& iniFile, const QString& name);

} // namespace mirel
