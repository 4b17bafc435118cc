/*
 * Each connection's bytes are collected in pending_ until a blank line ends the request headers.
 * The path is then looked up, first in redirects_, then in files_, and otherwise gets a 404; the
 * socket is closed after every reply. Counting happens before the lookup, so redirected and
 * missing paths are counted as well. Sockets delete themselves once they disconnect.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the update check: serves files by path,
// answers a redirect where told, and counts the requests per path.
#include <QHash>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

namespace mirel::test {

class UpdateServer : public QObject {
public:
    UpdateServer() {
        // With no port given, the system picks a free one, and address() reports it.
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    // "127.0.0.1:port", as IP_SERVER_UPDATE holds it.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

    void put(const QString& path, const QByteArray& body) { files_[path] = body; }
    void remove(const QString& path) { files_.remove(path); }
    // A request for `from` is sent on to `to`.
    void redirect(const QString& from, const QString& to) { redirects_[from] = to; }

    int requests(const QString& path) const { return requests_.value(path); }

private:
    void answer(QTcpSocket* s) {
        QByteArray& in = pending_[s];
        in += s->readAll();
        if (!in.contains("\r\n\r\n"))
            return;
        // The path is the second space-separated word of the request line, e.g. "/a.ini" from "GET
        // /a.ini HTTP/1.1"; any request body is ignored.
        const QString path = QString::fromLatin1(in.split(' ').value(1));
        pending_.remove(s);
        ++requests_[path];
        QByteArray reply;
        // A redirect takes precedence over a file put under the same path.
        if (redirects_.contains(path)) {
            reply = "HTTP/1.1 302 Found\r\nLocation: " + redirects_[path].toLatin1() +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else if (files_.contains(path)) {
            const QByteArray& body = files_[path];
            reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        s->write(reply);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QString, QByteArray> files_;
    QMap<QString, QString> redirects_;
    QMap<QString, int> requests_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

} // namespace mirel::test
