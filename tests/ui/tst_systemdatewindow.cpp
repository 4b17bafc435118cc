// The date window: its description follows the picker, a refused date keeps it
// open, OK with an allowed date confirms.
#include "LoginFixture.h"
#include "ui/app/SystemDateWindow.h"
#include "support/TestRegistry.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

class SystemDateWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    // Each test gets a fresh database with one holiday on 8 April 2024.
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("dwin"));
        t->exec(QStringLiteral("INSERT INTO hari_libur VALUES ('2024-04-08','Idul Fitri 1445 H')"));
    }
    void cleanup() { t.reset(); }

    void descriptionFollowsThePicker() {
        ui::SystemDateWindow w(t->dm());
        QCOMPARE(w.objectName(), QStringLiteral("fr_GetSystemDate"));
        QCOMPARE(w.tgl()->date(), QDate::currentDate());
        QCOMPARE(w.tgl()->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        w.tgl()->setDate(QDate(2024, 4, 8));
        // Three lines: the day name, the long date, and the holiday's name in upper case, because
        // 8 April 2024 is that holiday.
        QCOMPARE(w.description()->text(), QStringLiteral("Senin\n08 April 2024\nIDUL FITRI 1445 H"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grab().save(ScreenshotDir() + QStringLiteral("/system-date.png"));
    }

    void refusedDateStaysAllowedDateConfirms() {
        ui::SystemDateWindow w(t->dm());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // 14 April 2024 is a Sunday, so OK is refused with a message and the window stays open.
        w.tgl()->setDate(QDate(2024, 4, 14));
        QTest::keyClick(w.tgl(), Qt::Key_Return); // OK is the default button
        QVERIFY(w.isVisible());
        QCOMPARE(t->prompter().texts(), QStringList{QStringLiteral("Tanggal 14 April 2024 merupakan hari minggu...!")});
        w.tgl()->setDate(QDate(2024, 4, 15));
        // 15 April 2024, a Monday, is accepted: the window closes and the date becomes the
        // session's system date.
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(t->session().TanggalSistem, QDate(2024, 4, 15));
    }
};

MIREL_TEST(SystemDateWindowTest)
#include "tst_systemdatewindow.moc"
