#pragma once
// The main window's caption and the parts of window captions that workbooks
// carry as header lines.
#include <QString>

namespace mirel {
struct Session;
}

namespace mirel::workspace {

// "MIREL :: Aplikasi Mirel - BPR Contoh (mirel2)": title, bank, working database.
QString MainWindowCaption(const QString& applicationTitle, const Session& session);

// The caption from `skip` characters after its first "-" to the end, or the
// whole caption when it has none: skip 1 keeps the blank after the dash.
QString CaptionAfterDash(const QString& caption, int skip);

} // namespace mirel::workspace
