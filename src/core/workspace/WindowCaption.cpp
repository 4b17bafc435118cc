/*
 * Builds the main window caption from title, bank name and working database, and cuts captions at
 * their first dash.
 */
#include "core/workspace/WindowCaption.h"

#include "core/data/Session.h"

namespace mirel::workspace {

QString MainWindowCaption(const QString& applicationTitle, const Session& session) {
    return applicationTitle + QStringLiteral(" - ") + session.NamaBank + QStringLiteral(" (") + session.NamaDatabase +
           QLatin1Char(')');
}

QString CaptionAfterDash(const QString& caption, int skip) {
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    // For "A - B" the dash is at 2: skip 1 gives " B", skip 2 gives "B"; a caption with no dash
    // comes back unchanged.
    return dash < 0 ? caption : caption.mid(dash + skip);
}

} // namespace mirel::workspace
