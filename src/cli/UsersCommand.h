#pragma once
// Users and their menu rights from the command line: users, grant, revoke,
// copy-rights, block and unblock, on the user administrator's engine. The
// command line edits rights as the database's administrator.
#include <QCommandLineParser>
#include <QList>

namespace mirel::cli {

struct CliContext;

QList<QCommandLineOption> CopyRightsOptions();

int RunUsersCommand(CliContext& ctx, const QCommandLineParser& p);
int RunGrantCommand(CliContext& ctx, const QCommandLineParser& p);
int RunRevokeCommand(CliContext& ctx, const QCommandLineParser& p);
int RunCopyRightsCommand(CliContext& ctx, const QCommandLineParser& p);
int RunBlockCommand(CliContext& ctx, const QCommandLineParser& p);
int RunUnblockCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
