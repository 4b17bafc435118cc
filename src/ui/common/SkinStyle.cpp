/*
 * Applies a skin setting to the whole application. An active skin switches to the Fusion style
 * with a palette derived from the skin's five colours. An inactive one restores the style name and
 * palette captured the first time ApplySkin runs. That capture is a function-local static, so the
 * first ApplySkin call must happen before anything else changes the application's style or
 * palette, or that changed look becomes the "platform" look that switching skins off returns to.
 */
#include "ui/common/SkinStyle.h"

#include "core/app/Skins.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace mirel::ui {

namespace {

struct PlatformLook {
    QString style;
    QPalette palette;
};

// The look before the first skin, to return to when skins are switched off.
const PlatformLook& platformLook() {
    // Built once, on the first call, from whatever style and palette the application has at that
    // moment; every later call returns the same copy.
    static const PlatformLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

QPalette skinPalette(const Skin& skin) {
    const QColor window(skin.window), base(skin.base), text(skin.text), button(skin.button),
        highlight(skin.highlight);
    // A window lightness below 128 counts as dark. For a window of lightness 32, alternate base,
    // tooltips, placeholder and disabled text are shades of the skin's own colours instead of
    // fixed light-theme colours.
    const bool dark = window.lightness() < 128;
    // A highlight lighter than 150 gets black selected text and a darker one gets white, which
    // keeps selected text readable on either kind of highlight.
    const QColor highlightedText = highlight.lightness() > 150 ? QColor(Qt::black) : QColor(Qt::white);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, dark ? base.lighter(125) : window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    p.setColor(QPalette::ToolTipBase, dark ? window.lighter(140) : QColor(0xff, 0xff, 0xe1));
    p.setColor(QPalette::ToolTipText, dark ? text : QColor(Qt::black));
    p.setColor(QPalette::Link, highlight);
    p.setColor(QPalette::PlaceholderText, dark ? text.darker(160) : text.lighter(220));
    p.setColor(QPalette::Light, button.lighter(150));
    p.setColor(QPalette::Midlight, button.lighter(120));
    p.setColor(QPalette::Mid, button.darker(130));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, Qt::black);
    // Disabled text is the skin's text darkened (factor 190) in a dark skin, or a fixed mid grey
    // in a light one.
    const QColor disabled = dark ? text.darker(190) : QColor(0x8a, 0x8a, 0x8a);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, button.darker(115));
    return p;
}

} // namespace

void ApplySkin(const SkinSetting& setting) {
    const PlatformLook& platform = platformLook();
    if (!setting.active) {
        QApplication::setStyle(QStyleFactory::create(platform.style));
        QApplication::setPalette(platform.palette);
        return;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(skinPalette(SkinNamed(setting.name)));
}

} // namespace mirel::ui
