/*
 * Wires the working connection to the error files and the secret mask. Every connection error
 * passes through recordError: a lost connection goes to DalimaOnline.err, and any other error
 * goes, masked, to Mirel.err. connect registers the password as a secret before opening, so even a
 * failed first open is written masked.
 */
#include "core/data/DataModule.h"

#include "core/base/Dates.h"
#include "core/base/SystemInfo.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace mirel {

DataModule::DataModule(Session& session, Prompter& prompter) : session_(session), prompter_(prompter) {
    // The handler runs before each DbError is thrown, so the file line is written even when the
    // caller catches the error.
    con_.setErrorHandler([this](const db::DbError& e) { recordError(e); });
}

void DataModule::connect(const db::ConnectOptions& options) {
    addSecret(options.password);
    con_.open(options);
}

void DataModule::addSecret(const QString& secret) {
    // A duplicate is skipped, so each text is held once.
    if (secret.size() < 4 || secrets_.contains(secret))
        return;
    secrets_.append(secret);
    // The longest first, so one secret inside another leaves no tail.
    std::stable_sort(secrets_.begin(), secrets_.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString DataModule::masked(QString text) const {
    // Example: with the secrets "abcdef" and "abcd" sorted longest first, "xabcdefx" becomes
    // "x***x"; shortest first it would become "x***efx".
    for (const QString& s : secrets_)
        text.replace(s, QStringLiteral("***"));
    return text;
}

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

// The message is masked before it reaches the file; the time stamp is added after masking.
void DataModule::writeErrorLine(const QString& message) {
    AppendTextLine(QDir(errorFolder()).filePath(QStringLiteral("Mirel.err")),
                   masked(message) + QLatin1Char(' ') + errorStamp());
}

void DataModule::recordError(const db::DbError& e) {
    // A lost connection gets only a fixed text and the stamp, in its own file, without the
    // server's message.
    if (e.connectionLost())
        AppendTextLine(QDir(errorFolder()).filePath(QStringLiteral("DalimaOnline.err")),
                       QStringLiteral("Connection Lost") + errorStamp());
    else
        writeErrorLine(e.message());
}

} // namespace mirel
