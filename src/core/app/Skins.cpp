/*
 * Holds a fixed table of eight named colour skins, looks a skin up by name, and reads or writes
 * the skin choice in the settings file. SkinNamed falls back to the default skin name and then to
 * the first entry, so it always returns a skin. ChooseSkin writes the name and then goes through
 * SwitchSkin, which turns skins on and rereads both keys.
 */
#include "core/app/Skins.h"

#include "core/data/Settings.h"

#include <array>

namespace mirel {

namespace {

Skin skin(const char* name, const char* window, const char* base, const char* text, const char* button,
          const char* highlight) {
    return Skin{.name = QString::fromLatin1(name),
                .window = QString::fromLatin1(window),
                .base = QString::fromLatin1(base),
                .text = QString::fromLatin1(text),
                .button = QString::fromLatin1(button),
                .highlight = QString::fromLatin1(highlight)};
}
} // namespace

std::span<const Skin> Skins() {
    //                 name                      window     base       text       button     highlight
    static const std::array<Skin, 8> skins{{
        skin("Android OS (internal)", "#2b2f33", "#1e2124", "#e8eaed", "#363b40", "#8bc34a"),
        skin("Black Box (internal)", "#202020", "#141414", "#dcdcdc", "#2e2e2e", "#6f6f6f"),
        skin("BluePlastic (internal)", "#dde8f4", "#ffffff", "#1b2a3a", "#c9dbef", "#3d7cc9"),
        skin("DarkGlass (internal)", "#28303a", "#1c222a", "#e1e6ec", "#343e4a", "#4f8fc0"),
        skin("Steam2 (internal)", "#4c5844", "#3e4637", "#dfe3d6", "#5a6851", "#c4b550"),
        skin("UnderWater (internal)", "#d7ecef", "#f4fbfc", "#12343b", "#bfe0e5", "#1f8a99"),
        skin("WLM (internal)", "#eef3f9", "#ffffff", "#1f2933", "#e2eaf4", "#2f7fd1"),
        skin("Wood (internal)", "#e9dcc8", "#fbf6ee", "#3b2a1a", "#dcc7a6", "#8b5a2b"),
    }};
    return skins;
}

QString DefaultSkinName() { return config::Skin.fallback; }

const Skin& SkinNamed(const QString& name) {
    // Matching ignores case, so "wood (internal)" finds the Wood skin.
    for (const Skin& s : Skins())
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    // Unlike the lookup above, the default name is compared case-sensitively.
    for (const Skin& s : Skins())
        if (s.name == DefaultSkinName())
            return s;
    return Skins()[0];
}

SkinSetting ReadSkinSetting(const QString& iniFile) {
    return SkinSetting{.name = ReadSetting(iniFile, config::Skin),
                       .active = ReadSetting(iniFile, config::SkinAktif) == QLatin1String("1")};
}

SkinSetting SwitchSkin(const QString& iniFile, bool active) {
    WriteSetting(iniFile, config::SkinAktif, active ? QStringLiteral("1") : QStringLiteral("0"));
    // Rereads the file rather than echoing the write, so the result shows what the file actually
    // holds.
    return ReadSkinSetting(iniFile);
}

SkinSetting ChooseSkin(const QString& iniFile, const QString& name) {
    WriteSetting(iniFile, config::Skin, name);
    return SwitchSkin(iniFile, true);
}

} // namespace mirel
