#include "core/data/DataModule.h"

#include "core/base/Dates.h"
#include "core/base/SystemInfo.h"

#include <QDateTime>
#include <QDir>

namespace mirel {

DataModule::DataModule(Session& session, Prompter& prompter) : session_(session), prompter_(prompter) {
    con_.setErrorHandler([this](const db::DbError& e) { recordError(e); });
}

void DataModule::connect(const db::ConnectOptions& options) { con_.open(options); }

QString DataModule::qualified(const QString& table) const {
    return session_.NamaDatabase + QLatin1Char('.') + table;
}

QString DataModule::errorFolder() const {
    return session_.FolderAplikasi.isEmpty() ? GetAppPath() : session_.FolderAplikasi;
}

namespace {
// The minute stands twice in the stamp ("hh:mm:nn"), as the error files have
// always been written.
QString errorStamp() {
    const QDateTime now = QDateTime::currentDateTime();
    return LongDateID(now.date()) + QLatin1Char(' ') + now.toString(QStringLiteral("hh:mm:")) +
           now.toString(QStringLiteral("mm"));
}
} // namespace

void DataModule::writeErrorLine(const QString& message) {
    AppendTextLine(QDir(errorFolder()).filePath(QStringLiteral("Mirel.err")),
                   message + QLatin1Char(' ') + errorStamp());
}

void DataModule::recordError(const db::DbError& e) {
    if (e.connectionLost())
        AppendTextLine(QDir(errorFolder()).filePath(QStringLiteral("DalimaOnline.err")),
                       QStringLiteral("Connection Lost") + errorStamp());
    else
        writeErrorLine(e.message());
}

} // namespace mirel
