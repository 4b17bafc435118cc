// The user administrator on real widgets: choosing a holder, moving rights,
// copying, searching, groups, the fingerprint window, and what a holder who is
// an administrator, blocked, or the editor himself without full rights, sees.
#include "ModalSteps.h"
#include "core/data/DataModule.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "ui/lookup/TemplateMasterDataWindow.h"
#include "ui/users/EnrollFingerWindow.h"
#include "ui/users/UserAdministratorWindow.h"
#include "ui/workspace/SettingMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {
// Item texts in row order, so comparisons check order as well as content.
QStringList Entries(const QListWidget* l) {
    QStringList e;
    for (int i = 0; i < l->count(); ++i)
        e << l->item(i)->text();
    return e;
}
// Finds a push button by object name; the tests use it on the administrator and fingerprint
// windows.
QPushButton* Button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
} // namespace

class UserAdministratorWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Every right as user:menu. BINARY ordering compares bytes, so the upper-case group name
    // Teller sorts before the lower-case user names.
    QStringList trust() {
        return t->column(QStringLiteral("SELECT CONCAT(`user`,':',kd_menu) FROM trust ORDER BY BINARY `user`, kd_menu"));
    }

private slots:
    // A fresh database per test, with the system date 2024-12-31 and admin logged in. ani and budi
    // belong to the group Teller, blok is blocked, and three non-public menus exist; trust starts
    // empty.
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("uaw"));
        t->session().TanggalSistem = QDate(2024, 12, 31);
        t->session().UserLogin = QStringLiteral("admin");
        t->exec(QStringLiteral(
            "INSERT INTO user (user, user_id, level, nama, jabatan, group_menu, flg_block, tgl_expired) VALUES "
            "('admin','A1',1,'Admin','Direksi','','N','2099-12-31'),"
            "('ani','U1',2,'Ani','Teller','Teller','N','2099-12-31'),"
            "('budi','U2',2,'Budi','Teller','Teller','N','2099-12-31'),"
            "('blok','U4',2,'Blok','','','Y','2099-12-31')"));
        t->exec(QStringLiteral("INSERT INTO group_menu VALUES ('001','Teller',1)"));
        t->exec(QStringLiteral("INSERT INTO menu (kd_menu, nm_menu, public) VALUES ('fr_A','Form A',0), "
                               "('fr_B','Form B',0), ('fr_C','Form C',0)"));
    }
    void cleanup() { t.reset(); }

    // The administrator opens the window; ani, who holds no right in trust, gets the refusal
    // instead.
    void aksesMenuNeedsTheRight_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("opens");
        QTest::newRow("administrator") << QStringLiteral("admin") << true;
        QTest::newRow("user without the right") << QStringLiteral("ani") << false;
    }
    void aksesMenuNeedsTheRight() {
        QFETCH(QString, user);
        QFETCH(bool, opens);
        t->session().UserLogin = user;
        // The menu is built with an empty callback and no parent, for the logged-in user set
        // above.
        ui::SettingMenu menu(t->dm(), [] {}, nullptr);
        auto* item = menu.findChild<QAction*>(QStringLiteral("mn_akses_menu"));
        QVERIFY(item);
        // The step rejects the window at once, so finished() is true only if the window was shown.
        ModalSteps<ui::UserAdministratorWindow> steps({[](ui::UserAdministratorWindow* w) { w->reject(); }});
        item->trigger();
        QCOMPARE(steps.finished(), opens);
        QCOMPARE(t->prompter().texts(),
                 opens ? QStringList() : QStringList{QStringLiteral("Anda tidak berhak menggunakan menu ini !")});
    }

    void movingRightsOfAGroup() {
        ui::UserAdministratorWindow w(t->dm());
        QCOMPARE(w.windowTitle(), QStringLiteral("User Administrator"));
        // Groups come before users, and the blocked blok is hidden; no holder is chosen yet and
        // the copy source starts at Teller.
        QCOMPARE(Entries(w.holderList()), (QStringList{"Teller", "admin", "ani", "budi"}));
        QCOMPARE(w.holderList()->currentRow(), -1);
        QCOMPARE(w.copySource()->currentText(), QStringLiteral("Teller"));

        // A group that holds nothing sees all three menus as available.
        w.selectHolder(QStringLiteral("Teller"));
        QCOMPARE(Entries(w.availableList()), (QStringList{"Form A", "Form B", "Form C"}));
        w.availableList()->setCurrentRow(1);
        // Granting to a group writes the right for the group and for each member, so ani and budi
        // get fr_B too.
        Button(&w, "sb_add")->click();
        QCOMPARE(Entries(w.assignedList()), QStringList{QStringLiteral("Form B")});
        QCOMPARE(w.availableList()->currentRow(), 1); // stays where it was: now "Form C"
        QCOMPARE(trust(), (QStringList{"Teller:fr_B", "ani:fr_B", "budi:fr_B"}));

        Button(&w, "sb_add_all")->click();
        QVERIFY(w.availableList()->count() == 0);
        // Three holders times three menus gives 9 rows.
        QCOMPARE(trust().size(), 9);
        w.assignedList()->setCurrentRow(0);
        // Row 0 is Form A; removing it from the group removes it from the members as well.
        Button(&w, "sb_del")->click();
        QCOMPARE(Entries(w.assignedList()), (QStringList{"Form B", "Form C"}));
        QVERIFY(!trust().contains(QStringLiteral("ani:fr_A")));
        Button(&w, "sb_del_all")->click();
        QVERIFY(trust().isEmpty());
        QVERIFY(t->prompter().shown.isEmpty());
    }

    void whatTheHolderAllows() {
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_A')"));
        ui::UserAdministratorWindow w(t->dm());
        w.selectHolder(QStringLiteral("admin"));
        // For an administrator holder the assigned list, Add and Copy are all disabled.
        QVERIFY(!w.assignedList()->isEnabled());
        QVERIFY(!Button(&w, "sb_add")->isEnabled());
        QVERIFY(!Button(&w, "bt_copy")->isEnabled());
        w.selectHolder(QStringLiteral("ani"));
        QVERIFY(Button(&w, "sb_add")->isEnabled());
        // The tooltip sums up the chosen user; the expiry 2099-12-31 shows as 31-December-2099.
        QCOMPARE(w.holderList()->toolTip(),
                 QStringLiteral("Nama : Ani, Jabatan : Teller, Blokir : N, Expired : 31-December-2099"));

        // Copy to oneself is refused; copy from a group replaces ani's rights.
        w.copySource()->addItem(QStringLiteral("ani"));
        // The copy source is set to the selected holder himself, which is refused.
        w.copySource()->setCurrentIndex(w.copySource()->count() - 1);
        Button(&w, "bt_copy")->click();
        QCOMPARE(t->prompter().texts(),
                 QStringList{QStringLiteral("Anda tidak dapat menduplikasi dari user anda sendiri...!")});
        // Teller holds nothing, so copying from it replaces ani's only right, fr_A, with none; ani
        // stays selected.
        w.copySource()->setCurrentIndex(0); // Teller, who holds nothing
        Button(&w, "bt_copy")->click();
        QVERIFY(trust().isEmpty());
        QCOMPARE(w.holderList()->currentItem()->text(), QStringLiteral("ani"));

        // A blocked user shows only with "Tampilkan User Non Aktif"; granting to him is refused.
        t->prompter().shown.clear();
        // blok stays hidden until the inactive box shows non-active users.
        QVERIFY(!Entries(w.holderList()).contains(QStringLiteral("blok")));
        w.inactiveBox()->click();
        w.selectHolder(QStringLiteral("blok"));
        w.availableList()->setCurrentRow(0);
        // Granting to a blocked or expired user is refused and trust is left unchanged.
        Button(&w, "sb_add")->click();
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Maaf, User blok sudah diblokir/expired...!")});
        QVERIFY(trust().isEmpty());
    }

    // ani, logged in and holding fr_UserAdministrator but not full rights, edits budi.
    void aNonAdministratorSeesOnlyHisRights() {
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_A'), ('ani','fr_UserAdministrator'), "
                               "('budi','fr_C')"));
        t->session().UserLogin = QStringLiteral("ani");
        ui::UserAdministratorWindow w(t->dm());
        w.selectHolder(QStringLiteral("budi"));
        // budi's fr_C is not shown, since ani does not hold it.
        QVERIFY(w.assignedList()->count() == 0);
        // Only menus that ani holds are offered; of the three menus that is Form A.
        QCOMPARE(Entries(w.availableList()), QStringList{QStringLiteral("Form A")});
        Button(&w, "sb_add_all")->click();
        // Add all gives budi fr_A and keeps his unseen fr_C.
        QCOMPARE(trust(), (QStringList{"ani:fr_A", "ani:fr_UserAdministrator", "budi:fr_A", "budi:fr_C"}));
    }

    void searching() {
        ui::UserAdministratorWindow w(t->dm());
        QTest::keyClicks(w.searchField(), QStringLiteral("bu"));
        // Teller stays listed, while budi is the only user that matches bu.
        QCOMPARE(Entries(w.holderList()), (QStringList{"Teller", "budi"}));
        QCOMPARE(w.copySource()->count(), 4); // Teller and every active user
        // Typing on to buzz matches no one: a message quotes the text and the list keeps its last
        // match.
        QTest::keyClicks(w.searchField(), QStringLiteral("zz"));
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Maaf buzz tidak ada...!, gunakan yang lain..."));
        QCOMPARE(Entries(w.holderList()), (QStringList{"Teller", "budi"}));
    }

    void groups() {
        ui::UserAdministratorWindow w(t->dm());
        QString caption;
        {
            // The step records the caption and rejects the group window.
            ModalSteps<ui::TemplateMasterDataWindow> steps({[&](ui::TemplateMasterDataWindow* m) {
                caption = m->windowTitle();
                m->reject();
            }});
            w.newGroup();
            QVERIFY(steps.finished());
        }
        QCOMPARE(caption, QStringLiteral("Data Master Menu Group"));

        w.selectHolder(QStringLiteral("Teller"));
        // The prompter answers No to the confirmation, so Teller stays; with Yes below it is
        // removed and group_menu is empty.
        t->prompter().answers = {false};
        w.removeGroup();
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Apakah anda yakin akan Hapus Group?")});
        QVERIFY(Entries(w.holderList()).contains(QStringLiteral("Teller")));
        t->prompter().answers = {true};
        w.removeGroup();
        QVERIFY(!Entries(w.holderList()).contains(QStringLiteral("Teller")));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM group_menu")), QStringLiteral("0"));

        // Without the group table's right a user removes no group.
        t->exec(QStringLiteral("INSERT INTO group_menu VALUES ('002','Kasir',1)"));
        // ani gets the administrator window's right but not the group table's, so even a Yes
        // removes nothing and Kasir still counts 1.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_UserAdministrator')"));
        t->session().UserLogin = QStringLiteral("ani");
        ui::UserAdministratorWindow staff(t->dm());
        staff.selectHolder(QStringLiteral("Kasir"));
        t->prompter().answers = {true};
        staff.removeGroup();
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM group_menu")), QStringLiteral("1"));
    }

    void enrolmentSaysThatNoReaderIsThere() {
        ui::UserAdministratorWindow w(t->dm());
        w.selectHolder(QStringLiteral("ani"));
        QStringList fields;
        // The step reads the read-only user id and name, then presses the fingerprint button with
        // no reader attached, and closes the window.
        ModalSteps<ui::EnrollFingerWindow> steps({[&](ui::EnrollFingerWindow* e) {
            for (const char* name : {"ed_user_id", "ed_nama"}) {
                auto* f = e->findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY(f->isReadOnly());
                fields << f->text();
            }
            fields << e->windowTitle();
            Button(e, "bt_finger_print")->click();
            Button(e, "bt_close")->click();
        }});
        Button(&w, "sb_finger_print")->click();
        QVERIFY(steps.finished());
        // The fields come from ani's row: user id U1 and name Ani.
        QCOMPARE(fields, (QStringList{"U1", "Ani", "Enroll Finger URU"}));
        QCOMPARE(t->prompter().texts(),
                 QStringList{QStringLiteral("Alat Finger Print tidak terhubung ke komputer ini...!")});
    }

    void screenshots() {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        // ani holds fr_A, so the picture shows one assigned right.
        t->exec(QStringLiteral("INSERT INTO trust VALUES ('ani','fr_A')"));
        ui::UserAdministratorWindow w(t->dm());
        w.selectHolder(QStringLiteral("ani"));
        w.show();
        QVERIFY(w.grab().save(folder + QStringLiteral("/user_administrator.png")));
        // The window is built directly with a user id and a name and an empty third argument.
        ui::EnrollFingerWindow e(t->dm(), {QStringLiteral("U1"), QStringLiteral("Ani")}, QString());
        e.show();
        QVERIFY(e.grab().save(folder + QStringLiteral("/enroll_finger.png")));
    }
};

MIREL_TEST(UserAdministratorWindowTest)
#include "tst_useradministratorwindow.moc"
