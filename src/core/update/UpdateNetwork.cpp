/*
 * Carries out the update check's HTTP work through one QNetworkAccessManager owned by each
 * HttpClient. Both fetch and download go through the local transfer helper, which blocks in its
 * own event loop until the reply finishes and passes each body piece to a sink. For fetch the sink
 * collects the body in memory under a size cap; for download it writes the body into a QSaveFile.
 * IsInternetConnected only tries a bare TCP connect, and ClearUrlCache empties what the manager
 * keeps.
 */
#include "core/update/UpdateNetwork.h"

#include "core/base/Progress.h"
#include "core/update/UpdatePaths.h"

#include <QAbstractNetworkCache>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTcpSocket>
#include <functional>

namespace mirel::update {

namespace {
// A transfer that stays silent this long has failed.
constexpr int kTransferTimeoutMs = 30000;

// Runs one GET to its end, handing each piece of the body to `sink`, which
// may refuse it (false) and so end the transfer as failed.
bool transfer(QNetworkAccessManager& manager, Progress& gauge, const QUrl& url,
              const std::function<bool(const QByteArray&)>& sink) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    QNetworkRequest request(url);
    // Redirects are followed, but never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // AlwaysNetwork keeps a cached copy from ever answering, so the server's current release file
    // is always the one read.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // If no bytes move for 30 s, the reply ends with an error and `ok` comes out false.
    request.setTransferTimeout(kTransferTimeoutMs);
    gauge.start(QStringLiteral("Proses"), 100);
    QNetworkReply* reply = manager.get(request);
    bool refused = false;
    QEventLoop loop;
    // Once the sink refuses a piece, the flag stops it from being called again; abort() still
    // emits finished, so the loop ends.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!refused && !sink(reply->readAll())) {
            refused = true;
            reply->abort();
        }
    });
    // `total` is -1 when the length is unknown, and then the gauge does not move; 512 of 2048
    // bytes steps it to 25.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 done, qint64 total) {
        if (total > 0)
            gauge.step(done * 100 / total);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Bytes still buffered when finished arrives are handed over here, so the sink sees the whole
    // body.
    if (!refused && reply->bytesAvailable() > 0)
        refused = !sink(reply->readAll());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Success needs no refusal, no network error and a 2xx status, so a 404 page with a body
    // fails, and so does a reply with no HTTP status (0).
    const bool ok = !refused && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    // deleteLater waits for control to return to the event loop, after this function's connected
    // slots have gone.
    reply->deleteLater();
    gauge.finish();
    return ok;
}
} // namespace

bool IsInternetConnected(const QString& server, int timeoutMs) {
    const QUrl url(QStringLiteral("http://") + server);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    QTcpSocket socket;
    // Without a port in `server` this uses 80; "host:8080" connects to 8080.
    socket.connectToHost(url.host(), quint16(url.port(80)));
    return socket.waitForConnected(timeoutMs);
}

void ClearUrlCache(QNetworkAccessManager& manager) {
    if (QAbstractNetworkCache* cache = manager.cache())
        cache->clear();
    manager.clearAccessCache();
    manager.clearConnectionCache();
}

HttpClient::HttpClient(Progress& gauge)
    : gauge_(gauge), manager_(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::clearCache() {
    ClearUrlCache(*manager_);
}

std::optional<QByteArray> HttpClient::fetch(const QUrl& url, qint64 maxBytes) {
    QByteArray body;
    const bool ok = transfer(*manager_, gauge_, url, [&](const QByteArray& piece) {
        body += piece;
        // A body exactly `maxBytes` long is kept; with a cap of 4096, pieces adding up to 4100
        // refuse the transfer and give none.
        return body.size() <= maxBytes;
    });
    if (!ok)
        return std::nullopt;
    return body;
}

bool HttpClient::download(const QUrl& url, const QString& file) {
    // If a link is there and cannot be removed, nothing is downloaded.
    if (!RemoveLinkAt(file))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const bool ok = transfer(*manager_, gauge_, url,
                             [&](const QByteArray& piece) { return out.write(piece) == piece.size(); });
    if (!ok) {
        // Discarding the temporary file leaves any earlier file at `file` as it was.
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace mirel::update
