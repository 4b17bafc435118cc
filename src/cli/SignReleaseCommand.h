#pragma once
// `mirel-cli sign-release --key PRIVATE.pem RELEASE.ini ARCHIVE`: the release
// file sealed with the archive's SHA-256 and signed, printed for the bank's
// update server.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

namespace mirel::cli {

struct CliContext;

QList<QCommandLineOption> SignReleaseOptions();
int RunSignReleaseCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
