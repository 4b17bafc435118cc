// Menu rights of users and groups: what the administrator window and the
// command line grant, take away and copy, and who is refused.
#include "core/users/Fingerprint.h"
#include "core/users/Holders.h"
#include "core/users/Rights.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;
using namespace mirel::users;

namespace {
// The business date for the session and for every block or expiry check. 'lama' expires on
// 2024-12-30, one day earlier, so it counts as expired. The others expire in 2099.
const QDate kToday(2024, 12, 31);
// The C++ value is o'neil\x, with one quote and one backslash. The INSERT in init() writes the
// same name by doubling the quote and escaping the backslash.
const QString kQuoted = QStringLiteral("o'neil\\x");
} // namespace

class RightsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // The editor is admin with the flag set to true, while
    // aNonAdministratorHandsOutOnlyWhatHeHolds uses false for ani.
    Rights asAdministrator() { return Rights(t->dm(), Editor{QStringLiteral("admin"), true, kToday}); }
    // Every trust row as "holder:code", ordered.
    QStringList trust() {
        // ORDER BY BINARY sorts by bytes, so "Teller" with its capital T comes before the
        // lower-case user names. This matches QStringList::sort, which is case-sensitive by
        // default.
        return t->column(QStringLiteral("SELECT CONCAT(`user`,':',kd_menu) FROM trust ORDER BY BINARY `user`, kd_menu"));
    }

private slots:
    // kepala has level 1 and is in the Teller group, like ani (level 2) and budi (level 3). blok
    // is blocked and lama has expired. The quoted name tests escaping.
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("rig"));
        t->session().TanggalSistem = kToday;
        t->exec(QStringLiteral(
            "INSERT INTO user (user, user_id, level, nama, jabatan, group_menu, flg_block, tgl_expired) VALUES "
            "('admin','A1',1,'Admin','Direksi','',  'N','2099-12-31'),"
            "('ani',  'U1',2,'Ani',  'Teller', 'Teller','N','2099-12-31'),"
            "('budi', 'U2',3,'Budi', 'Teller', 'Teller','N','2099-12-31'),"
            "('kepala','U3',1,'Kepala','Kabag','Teller','N','2099-12-31'),"
            "('blok', 'U4',2,'Blok', '',       '',      'Y','2099-12-31'),"
            "('lama', 'U5',2,'Lama', '',       '',      'N','2024-12-30'),"
            "('o''neil\\x','U6',2,'Quote','', '',     'N','2099-12-31')"));
        // Two groups. Lama's row holds 0 in its third column, and Lama appears in none of the
        // holder lists in theHolderLists.
        t->exec(QStringLiteral("INSERT INTO group_menu VALUES ('001','Teller',1), ('002','Lama',0)"));
        // Four private menus and one public one, fr_P. Rights can be named by code or by menu
        // name.
        t->exec(QStringLiteral("INSERT INTO menu (kd_menu, nm_menu, public) VALUES ('fr_A','Form A',0), "
                               "('fr_B','Form B',0), ('fr_C','Form C',0), ('fr_D','Form D',0), ('fr_P','Publik',1)"));
    }
    void cleanup() { t.reset(); }

    void groupRightsFollowMembersAboveLevelOne_data() {
        QTest::addColumn<bool>("all");
        QTest::newRow("one by one") << false;
        QTest::newRow("all at once") << true;
    }
    void groupRightsFollowMembersAboveLevelOne() {
        QFETCH(bool, all);
        Rights r = asAdministrator();
        const QString g = QStringLiteral("Teller");
        // Names and codes may be mixed: "fr_B" is given as a code and the others as names.
        QVERIFY((all ? r.grantAll(g) : r.grant(g, {QStringLiteral("Form A"), QStringLiteral("fr_B"),
                                                    QStringLiteral("Form C"), QStringLiteral("Form D")}))
                    .ok());
        QStringList expected;
        // The group plus its members above level one, ani and budi, each get the four private
        // menus: 3 × 4 = 12 rows.
        for (const char* holder : {"Teller", "ani", "budi"})
            for (const char* code : {"fr_A", "fr_B", "fr_C", "fr_D"})
                expected << QString::fromLatin1(holder) + QLatin1Char(':') + QString::fromLatin1(code);
        expected.sort();
        QCOMPARE(trust(), expected); // kepala (level 1) is not given rows, the public menu is not granted
        // With all four private menus granted, nothing is left to offer.
        const HolderRights seen = r.read(g);
        QCOMPARE(seen.assigned, (QStringList{"Form A", "Form B", "Form C", "Form D"}));
        QVERIFY(seen.available.isEmpty());

        // A member's own right stays his when the group loses it... only what the group held goes.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_X')"));
        QVERIFY((all ? r.revokeAll(g) : r.revoke(g, {QStringLiteral("Form A"), QStringLiteral("Form B"),
                                                      QStringLiteral("fr_C"), QStringLiteral("Form D")}))
                    .ok());
        QCOMPARE(trust(), QStringList{QStringLiteral("ani:fr_X")});
    }

    void aUsersRightsAreHisOwn() {
        Rights r = asAdministrator();
        QVERIFY(r.grant(QStringLiteral("ani"), {QStringLiteral("Form B")}).ok());
        QCOMPARE(trust(), QStringList{QStringLiteral("ani:fr_B")});
        const HolderRights ani = r.read(QStringLiteral("ani"));
        QCOMPARE(ani.assigned, QStringList{QStringLiteral("Form B")});
        // The available list leaves out the assigned Form B and the public Publik menu.
        QCOMPARE(ani.available, (QStringList{"Form A", "Form C", "Form D"}));
        // The expiry 2099-12-31 appears as 31-December-2099.
        QCOMPARE(ani.hint, QStringLiteral("Nama : Ani, Jabatan : Teller, Blokir : N, Expired : 31-December-2099"));
        QVERIFY(!ani.locked);
        // kepala, a level-1 member of Teller, reads as locked, while ani does not.
        QVERIFY(r.read(QStringLiteral("kepala")).locked);
        QVERIFY(r.revoke(QStringLiteral("ani"), {QStringLiteral("Form B")}).ok());
        QVERIFY(trust().isEmpty());
    }

    void grantAllLeavesWhatGrantingOneByOneLeaves() {
        // The group already holds fr_B and ani holds fr_C. Neither grantAll nor single grants may
        // duplicate them, and both must end with the same rows.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('Teller','fr_B'), ('ani','fr_C')"));
        Rights r = asAdministrator();
        QVERIFY(r.grantAll(QStringLiteral("Teller")).ok());
        const QStringList setBased = trust();
        t->exec(QStringLiteral("DELETE FROM trust"));
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('Teller','fr_B'), ('ani','fr_C')"));
        // The list is read once from the restored rows (Form A, C and D), and each menu is granted
        // on its own.
        for (const QString& name : r.read(QStringLiteral("Teller")).available)
            QVERIFY(r.grant(QStringLiteral("Teller"), {name}).ok());
        QCOMPARE(trust(), setBased);
    }

    void blockedAndExpiredHoldersAreRefused_data() {
        QTest::addColumn<QString>("holder");
        // The six rows are named like "blok 0" and "lama 2".
        QTest::addColumn<int>("operation"); // 0 grant, 1 grant all, 2 copy to him
        for (const char* h : {"blok", "lama"})
            for (int op : {0, 1, 2})
                QTest::addRow("%s %d", h, op) << QString::fromLatin1(h) << op;
    }
    void blockedAndExpiredHoldersAreRefused() {
        QFETCH(QString, holder);
        QFETCH(int, operation);
        // ani's row is both the source for the copy case and the baseline that must stay
        // unchanged.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_A')"));
        Rights r = asAdministrator();
        const RightsChange c = operation == 0   ? r.grant(holder, {QStringLiteral("Form A")})
                               : operation == 1 ? r.grantAll(holder)
                                                : r.copy(QStringLiteral("ani"), holder);
        QCOMPARE(c.message, QStringLiteral("Maaf, User ") + holder + QStringLiteral(" sudah diblokir/expired...!"));
        QCOMPARE(trust(), QStringList{QStringLiteral("ani:fr_A")});
        QVERIFY(IsBlockedOrExpired(t->dm(), holder, kToday));
        // A group name is never reported as blocked or expired, even though it has no user row.
        QVERIFY(!IsBlockedOrExpired(t->dm(), QStringLiteral("Teller"), kToday)); // a group never is
    }

    void copyReplacesTheTargetsRights() {
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_A'), ('ani','fr_B'), ('budi','fr_D')"));
        Rights r = asAdministrator();
        // " ani " is refused as a copy of ani onto itself, so the target is compared after
        // trimming spaces.
        QCOMPARE(r.copy(QStringLiteral("ani"), QStringLiteral(" ani ")).message,
                 QStringLiteral("Anda tidak dapat menduplikasi dari user anda sendiri...!"));
        QVERIFY(r.copy(QStringLiteral("ani"), QStringLiteral("budi")).ok());
        // budi's fr_D is replaced by ani's two rights.
        QCOMPARE(trust(), (QStringList{"ani:fr_A", "ani:fr_B", "budi:fr_A", "budi:fr_B"}));
        // To a group: the group's row only, its members keep theirs.
        QVERIFY(r.copy(QStringLiteral("budi"), QStringLiteral("Teller")).ok());
        QCOMPARE(trust(), (QStringList{"Teller:fr_A", "Teller:fr_B", "ani:fr_A", "ani:fr_B", "budi:fr_A", "budi:fr_B"}));
    }

    void aNonAdministratorHandsOutOnlyWhatHeHolds() {
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_A'), ('ani','fr_B'), ('budi','fr_C'), "
                               "('admin','fr_D')"));
        Rights r(t->dm(), Editor{QStringLiteral("ani"), false, kToday});
        const HolderRights budi = r.read(QStringLiteral("budi"));
        // budi does hold fr_C, but an editor who does not hold a right does not see it.
        QVERIFY(budi.assigned.isEmpty()); // fr_C is not his to see
        QCOMPARE(budi.available, (QStringList{"Form A", "Form B"}));
        QVERIFY(r.grantAll(QStringLiteral("budi")).ok());
        // Form D is not ani's to give. The grant reports no message and adds nothing, as the list
        // below shows.
        QCOMPARE(r.grant(QStringLiteral("budi"), {QStringLiteral("Form D")}).message, QString());
        QCOMPARE(trust(), (QStringList{"admin:fr_D", "ani:fr_A", "ani:fr_B", "budi:fr_A", "budi:fr_B", "budi:fr_C"}));
        // Copy: only rights he holds are replaced and copied.
        QVERIFY(r.copy(QStringLiteral("admin"), QStringLiteral("budi")).ok());
        QCOMPARE(trust(), (QStringList{"admin:fr_D", "ani:fr_A", "ani:fr_B", "budi:fr_C"}));
        // budi holds only fr_C, which ani does not, so revoking everything changes nothing.
        QVERIFY(r.revokeAll(QStringLiteral("budi")).ok());
        QCOMPARE(trust(), (QStringList{"admin:fr_D", "ani:fr_A", "ani:fr_B", "budi:fr_C"}));
    }

    void aFailedChangeLeavesEveryRightAsItWas() {
        // The trigger fails any trust insert for budi. A grant to Teller writes rows for the
        // group, ani and budi, so the whole change must roll back.
        t->exec(QStringLiteral("CREATE TRIGGER no_budi BEFORE INSERT ON trust FOR EACH ROW "
                               "IF NEW.`user`='budi' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF"));
        Rights r = asAdministrator();
        QCOMPARE(r.grant(QStringLiteral("Teller"), {QStringLiteral("Form A")}).message,
                 QStringLiteral("Maaf, perubahan hak akses gagal tersimpan...!"));
        QVERIFY(trust().isEmpty()); // not the group's row, not ani's
        // Exactly one row is expected in rakit_logbin after the failed change.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")), QStringLiteral("1"));
    }

    void namesWithQuotesAndBackslashesPassUnchanged() {
        Rights r = asAdministrator();
        QVERIFY(r.grant(kQuoted, {QStringLiteral("Form A"), QStringLiteral("Form B")}).ok());
        QVERIFY(r.revoke(kQuoted, {QStringLiteral("Form B")}).ok());
        QVERIFY(r.copy(kQuoted, QStringLiteral("ani")).ok());
        QCOMPARE(trust(), (QStringList{"ani:fr_A", kQuoted + QStringLiteral(":fr_A")}));
        QCOMPARE(r.read(kQuoted).assigned, QStringList{QStringLiteral("Form A")});
        QVERIFY(r.read(kQuoted).hint.startsWith(QStringLiteral("Nama : Quote")));
        QVERIFY(!IsBlockedOrExpired(t->dm(), kQuoted, kToday));
        // A search term that contains a quote must still run and find a match.
        QVERIFY(SearchHolders(t->dm(), QStringLiteral("'nei"), false, kToday).has_value());
        QCOMPARE(SetUserBlocked(t->dm(), kQuoted, true), QString());
        QCOMPARE(t->value(QStringLiteral("SELECT flg_block FROM user WHERE user_id='U6'")), QStringLiteral("Y"));
        QCOMPARE(ReadEnrollee(t->dm(), kQuoted).userId, QStringLiteral("U6"));
        QVERIFY(r.revokeAll(kQuoted).ok());
        QCOMPARE(trust(), QStringList{QStringLiteral("ani:fr_A")});
    }

    void unknownMenusAreNamed() {
        QStringList unknown;
        // "fr_a" matches fr_A although the case differs. Codes come back in input order, and
        // anything unmatched or public goes to `unknown`.
        const QStringList codes = asAdministrator().menuCodes(
            {QStringLiteral("fr_a"), QStringLiteral("Form C"), QStringLiteral("Publik"), QStringLiteral("fr_Z")}, &unknown);
        QCOMPARE(codes, (QStringList{"fr_A", "fr_C"}));
        QCOMPARE(unknown, (QStringList{"Publik", "fr_Z"})); // a public menu needs no right
    }

    void theHolderLists() {
        const HolderList active = ReadHolders(t->dm(), false, kToday);
        // Active holders leave out blok and lama. Teller is the only group listed.
        QCOMPARE(active.holders, (QStringList{"Teller", "admin", "ani", "budi", "kepala", kQuoted}));
        QCOMPARE(active.copySources, (QStringList{"Teller", "admin", "kepala"}));
        const HolderList every = ReadHolders(t->dm(), true, kToday);
        QCOMPARE(every.holders,
                 (QStringList{"Teller", "admin", "ani", "blok", "budi", "kepala", "lama", kQuoted}));

        const std::optional<HolderList> found = SearchHolders(t->dm(), QStringLiteral("b"), false, kToday);
        QVERIFY(found);
        // The group Teller is listed along with budi. copySources from a search differs from the
        // unfiltered list above.
        QCOMPARE(found->holders, (QStringList{"Teller", "budi"})); // "blok" is blocked
        QCOMPARE(found->copySources, (QStringList{"Teller", "admin", "ani", "budi", "kepala", kQuoted}));
        QCOMPARE(SearchHolders(t->dm(), QStringLiteral("b"), true, kToday)->holders,
                 (QStringList{"Teller", "blok", "budi"}));
        // A search without a match returns no value at all rather than an empty list.
        QVERIFY(!SearchHolders(t->dm(), QStringLiteral("zzz"), true, kToday));

        QVERIFY(IsGroup(t->dm(), QStringLiteral("Teller")));
        QVERIFY(RemoveGroup(t->dm(), QStringLiteral("Teller")));
        QVERIFY(!IsGroup(t->dm(), QStringLiteral("Teller")));
        // An unknown user gives an error message that names the user.
        QCOMPARE(SetUserBlocked(t->dm(), QStringLiteral("nobody"), true), QStringLiteral("no user nobody"));
    }

    void enrolmentWithoutAReaderSaysSo() {
        NoFingerprintReader none;
        const Enrollee ani = ReadEnrollee(t->dm(), QStringLiteral("ani"));
        QCOMPARE(ani.userId, QStringLiteral("U1"));
        QCOMPARE(ani.name, QStringLiteral("Ani"));
        QCOMPARE(EnrollFinger(none, ani, t->folder() + QStringLiteral("/DBUserTemp.ini")),
                 QStringLiteral("Alat Finger Print tidak terhubung ke komputer ini...!"));
        QVERIFY(!QFile::exists(t->folder() + QStringLiteral("/DBUserTemp.ini")));
    }
};

MIREL_TEST(RightsTest)
#include "tst_rights.moc"
