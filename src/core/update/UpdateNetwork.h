#pragma once
// The update check's HTTP side (QtNetwork): reachability of the update server,
// the cache, and the two downloads, each showing the "Proses" gauge while it
// runs. Redirects are followed (never from https down to http).
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace mirel {
class Progress;
}

namespace mirel::update {

// Whether the update server at `server` ("host" or "host:port") accepts a
// connection within `timeoutMs`: the question the check asks before it
// starts, rather than whether the whole internet is there.
bool IsInternetConnected(const QString& server, int timeoutMs = 3000);

// Drops what the client keeps between requests: its cache, if it has one,
// and its cached connections and credentials.
void ClearUrlCache(QNetworkAccessManager& manager);

class HttpClient {
public:
    // `gauge` is shown from the start to the end of every transfer.
    explicit HttpClient(Progress& gauge);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body of a successful GET no larger than `maxBytes`; none on any failure.
    std::optional<QByteArray> fetch(const QUrl& url, qint64 maxBytes);
    // The body written to `file` (replaced only when the transfer succeeded).
    bool download(const QUrl& url, const QString& file);
    void clearCache();

private:
    Progress& gauge_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace mirel::update
