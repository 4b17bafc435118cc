/*
 * Hands the file to the desktop's default handler, unless Qt runs on the offscreen or minimal
 * platform, where no desktop exists.
 */
#include "ui/common/OpenWrittenFile.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace mirel::ui {

void OpenWrittenFile(const QString& path) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace mirel::ui
