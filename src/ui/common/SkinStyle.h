#pragma once
// Turns the stored skin choice into the application's look: a skin is the
// Fusion style with the skin's palette; skins off is the platform's own look.
namespace mirel {
struct SkinSetting;
}

namespace mirel::ui {

void ApplySkin(const SkinSetting& setting);

} // namespace mirel::ui
