#pragma once
// Granting and taking away menu rights (`trust` rows) of a user or a group.
// A group's right is also copied to, or taken from, its members above level 1.
// Each change is one transaction, so a failure leaves every right as it was.
#include <QDate>
#include <QString>
#include <QStringList>

namespace mirel {
class DataModule;
}

namespace mirel::users {

// Who edits rights. A non-administrator sees, grants and copies only the menus
// he holds himself; the command line works as the database's administrator.
struct Editor {
    QString user;
    bool administrator = false;
    QDate today; // blocked and expired users are judged at this date

    static Editor OfSession(DataModule& dm);
    static Editor CommandLine(const QDate& today);
};

// What the administrator window shows of one holder.
struct HolderRights {
    QStringList assigned;  // menu names the holder has
    QStringList available; // menu names he does not have
    QString hint;          // the holder's hint line (empty for a group)
    bool locked = false;   // an administrator: his rights are not edited
};

// The outcome of one change: empty `message` when it was made; otherwise the
// text to show as a warning, and nothing changed.
struct RightsChange {
    QString message;
    bool ok() const { return message.isEmpty(); }
};

QString BlockedMessage(const QString& holder);
QString SelfCopyMessage();
QString NotStoredMessage();

class Rights {
public:
    Rights(DataModule& dm, Editor editor);

    HolderRights read(const QString& holder) const;
    // Menu names or codes to codes the editor may hand out; `unknown` gets the
    // words that name no such menu.
    QStringList menuCodes(const QStringList& namesOrCodes, QStringList* unknown = nullptr) const;

    RightsChange grant(const QString& holder, const QStringList& namesOrCodes);
    RightsChange revoke(const QString& holder, const QStringList& namesOrCodes);
    // Every menu the holder lacks (has), in one statement or two.
    RightsChange grantAll(const QString& holder);
    RightsChange revokeAll(const QString& holder);
    // The target's rights replaced by the source's; a group's members are not touched.
    RightsChange copy(const QString& source, const QString& target);

private:
    // A blocked or expired holder is given nothing.
    RightsChange refusal(const QString& holder) const;
    QStringList codesOf(const QString& codesQuery) const;
    RightsChange grantCodes(const QString& holder, const QStringList& codes);
    RightsChange revokeCodes(const QString& holder, const QStringList& codes);
    QString restriction() const;
    QString heldCodesQuery(const QString& holder) const;
    QString table(const char* name) const;

    DataModule& dm_;
    Editor editor_;
};

} // namespace mirel::users
