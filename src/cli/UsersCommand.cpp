/*
 * Implements the user commands: listing users and groups, granting and revoking menu rights,
 * copying rights between holders, and blocking or unblocking users. Rights changes go through
 * users::Rights built for a command-line editor dated today. Before a change, the holder is
 * checked to exist and not be an administrator. Block and unblock call SetUserBlocked directly
 * instead. Malformed arguments throw UsageError before connecting, and each refusal prints one
 * stderr line and returns 1.
 */
#include "UsersCommand.h"

#include "CliContext.h"
#include "core/data/DataModule.h"
#include "core/users/Holders.h"
#include "core/users/Rights.h"

#include <QDate>
#include <cstdio>

namespace mirel::cli {

namespace {

// Blocked and expired users are judged at today's date: the command line has
// no business date of a login.
users::Rights CommandLineRights(CliContext& ctx) {
    ctx.connect(true);
    // The session and the editor both get today's date, so the two agree.
    ctx.dm->session().TanggalSistem = QDate::currentDate();
    return users::Rights(*ctx.dm, users::Editor::CommandLine(QDate::currentDate()));
}

int Refused(const QString& text) {
    std::fprintf(stderr, "mirel-cli: %s\n", qPrintable(text));
    return 1;
}

// The holder must exist and must not be an administrator, whose rights are
// every menu without grants.
QString HolderProblem(DataModule& dm, const QString& holder) {
    // A name may be either a group or a user; either one passes.
    if (!users::IsGroup(dm, holder) && !users::IsUser(dm, holder))
        return QStringLiteral("no user or group %1").arg(holder);
    if (users::IsAdministrator(dm, holder))
        return QStringLiteral("%1 is an administrator: level 1 may use every menu without rights").arg(holder);
    return {};
}

enum class Change { Grant, Revoke };

int RunRightsChange(CliContext& ctx, const QCommandLineParser& p, Change change) {
    const QStringList pos = p.positionalArguments();
    const char* name = change == Change::Grant ? "grant" : "revoke";
    // Index 0 is the command word, so three entries mean a holder plus at least one menu.
    if (pos.size() < 3 || pos.value(1).trimmed().isEmpty())
        throw UsageError{QStringLiteral("%1 needs USER|GROUP and at least one MENU (a menu code or name)")
                             .arg(QString::fromLatin1(name))};
    const QString holder = pos.value(1).trimmed();
    // Every word after the holder is a menu, given as a code or a name; the two may be mixed.
    const QStringList menus = pos.mid(2);
    users::Rights rights = CommandLineRights(ctx);
    if (const QString problem = HolderProblem(*ctx.dm, holder); !problem.isEmpty())
        return Refused(problem);
    QStringList unknown;
    // menuCodes translates names to codes and gathers anything unmatched in unknown. A single
    // unknown entry stops the command before any right is changed.
    const QStringList codes = rights.menuCodes(menus, &unknown);
    if (!unknown.isEmpty())
        return Refused(QStringLiteral("unknown menu %1 (neither a menu code nor a menu name that needs a right); "
                                      "no right changed")
                           .arg(unknown.join(QStringLiteral(", "))));
    const users::RightsChange r = change == Change::Grant ? rights.grant(holder, codes) : rights.revoke(holder, codes);
    if (!r.ok())
        return Refused(r.message);
    // Prints one line per code, e.g. "grant tellers A01".
    for (const QString& code : codes)
        std::printf("%s %s %s\n", name, qPrintable(holder), qPrintable(code));
    return 0;
}

// Reads the first argument after the command word, trimmed. command only names the command in the
// usage error.
QString Holder(const QCommandLineParser& p, const char* command) {
    const QString user = p.positionalArguments().value(1).trimmed();
    if (user.isEmpty())
        throw UsageError{QString::fromLatin1(command) + QStringLiteral(" needs USER")};
    return user;
}

int RunBlockChange(CliContext& ctx, const QCommandLineParser& p, bool blocked) {
    const QString user = Holder(p, blocked ? "block" : "unblock");
    ctx.connect(true);
    // SetUserBlocked returns an empty string on success and the refusal text otherwise.
    if (const QString problem = users::SetUserBlocked(*ctx.dm, user, blocked); !problem.isEmpty())
        return Refused(problem);
    std::printf("user %s %s\n", qPrintable(user), blocked ? "blocked" : "unblocked");
    return 0;
}

} // namespace

QList<QCommandLineOption> CopyRightsOptions() {
    return {{QStringLiteral("from"), QStringLiteral("User or group whose rights are copied."), QStringLiteral("holder")},
            {QStringLiteral("to"), QStringLiteral("User or group whose rights are replaced."), QStringLiteral("holder")}};
}

// Prints groups first, then one line per user. An empty office or group prints as -, and an
// invalid expiry date prints as never.
int RunUsersCommand(CliContext& ctx, const QCommandLineParser&) {
    ctx.connect(true);
    for (const QString& group : users::ActiveGroups(*ctx.dm))
        std::printf("group %s\n", qPrintable(group));
    for (const users::UserRow& u : users::ListUsers(*ctx.dm))
        std::printf("user %s level %d office %s group %s %s expires %s\n", qPrintable(u.user), u.level,
                    qPrintable(u.office.isEmpty() ? QStringLiteral("-") : u.office),
                    qPrintable(u.group.isEmpty() ? QStringLiteral("-") : u.group),
                    u.blocked ? "blocked" : "active",
                    qPrintable(u.expires.isValid() ? u.expires.toString(Qt::ISODate) : QStringLiteral("never")));
    return 0;
}

int RunGrantCommand(CliContext& ctx, const QCommandLineParser& p) { return RunRightsChange(ctx, p, Change::Grant); }

int RunRevokeCommand(CliContext& ctx, const QCommandLineParser& p) { return RunRightsChange(ctx, p, Change::Revoke); }

int RunCopyRightsCommand(CliContext& ctx, const QCommandLineParser& p) {
    const QString from = p.value(QStringLiteral("from")).trimmed();
    const QString to = p.value(QStringLiteral("to")).trimmed();
    if (from.isEmpty() || to.isEmpty())
        throw UsageError{QStringLiteral("copy-rights needs --from USER|GROUP and --to USER|GROUP")};
    users::Rights rights = CommandLineRights(ctx);
    // Both holders must exist, but only the target goes through HolderProblem. This function
    // therefore does not refuse an administrator as the source.
    for (const QString& holder : {from, to})
        if (!users::IsGroup(*ctx.dm, holder) && !users::IsUser(*ctx.dm, holder))
            return Refused(QStringLiteral("no user or group %1").arg(holder));
    if (const QString problem = HolderProblem(*ctx.dm, to); !problem.isEmpty())
        return Refused(problem);
    const users::RightsChange r = rights.copy(from, to);
    if (!r.ok())
        return Refused(r.message);
    std::printf("rights of %s copied to %s\n", qPrintable(from), qPrintable(to));
    return 0;
}

int RunBlockCommand(CliContext& ctx, const QCommandLineParser& p) { return RunBlockChange(ctx, p, true); }

int RunUnblockCommand(CliContext& ctx, const QCommandLineParser& p) { return RunBlockChange(ctx, p, false); }

} // namespace mirel::cli
