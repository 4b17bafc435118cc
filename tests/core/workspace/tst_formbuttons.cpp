// Which form buttons a month enables, and the right check in front of each.
#include "support/WorkspaceFixture.h"
#include "support/TestRegistry.h"
#include "core/workspace/FormButtons.h"

#include <QSet>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

class FormButtonsTest : public QObject {
    Q_OBJECT

    static QStringList disabledIn(const QDate& period) {
        // Codes of the buttons disabled on the given day, in catalogue order, so a row's list must
        // match in order as well as content.
        QStringList off;
        for (const FormButton& f : FormButtons())
            if (!IsFormButtonEnabled(f, period))
                off << f.code;
        return off;
    }

private slots:
    void enabledByMonth_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("disabled");
        // December disables only 0300; March, June and September also disable 0017 and 0018; the
        // other months add 0008. So 0008 needs a quarter end or December, 0017 and 0018 need
        // December, and 0300 is enabled in no month.
        const QStringList yearEnd{QStringLiteral("0017"), QStringLiteral("0018"), QStringLiteral("0300")};
        const QStringList quarter = yearEnd;
        const QStringList other{QStringLiteral("0008"), QStringLiteral("0017"), QStringLiteral("0018"),
                                QStringLiteral("0300")};
        for (int m = 1; m <= 12; ++m) {
            const QStringList expected = m == 12 ? QStringList{QStringLiteral("0300")} : m % 3 == 0 ? quarter : other;
            // The 2024 date only names the row after its month; the test itself uses 2023.
            QTest::newRow(qPrintable(QDate(2024, m, 1).toString(QStringLiteral("MMMM")))) << m << expected;
        }
    }
    void enabledByMonth() {
        QFETCH(int, month);
        QFETCH(QStringList, disabled);
        const QDate first(2023, month, 1);
        // Checked on the month's last day, e.g. 28 February 2023.
        QCOMPARE(disabledIn(QDate(2023, month, first.daysInMonth())), disabled);
    }

    void catalogue() {
        // Codes go into a set, so 42 means 42 distinct codes. Each group's list keeps catalogue
        // order for its first and last checks.
        QSet<QString> codes;
        QStringList groups[2];
        for (const FormButton& f : FormButtons()) {
            QVERIFY2(f.caption.startsWith(QStringLiteral("Form ") + f.code + QStringLiteral(" -")), qPrintable(f.caption));
            codes.insert(f.code);
            groups[f.group] << f.code;
        }
        QCOMPARE(codes.size(), 42);
        QCOMPARE(groups[0].first(), QStringLiteral("0000"));
        QCOMPARE(groups[0].last(), QStringLiteral("0018"));
        QCOMPARE(groups[1].first(), QStringLiteral("0100"));
        QCOMPARE(groups[1].last(), QStringLiteral("1900"));
        QCOMPARE(FormButtonGroups()[0], QStringLiteral("Form Laporan Bulanan 0000 s/d 0018"));
        QCOMPARE(FormButtonGroups()[1], QStringLiteral("Form Laporan Bulanan 0100 s/d 1900"));
        // Captions are compared exactly, including the trailing space of 0005 and the missing
        // space after the dash in 0901. 0013 has no button, so its lookup returns null.
        QCOMPARE(FindFormButton(QStringLiteral("0005"))->caption,
                 QStringLiteral("Form 0005 - Data Pihak Terkait BPR Selain Pemilik, Direksi, Komisaris, dan Pejabat "
                                "Eksekutif "));
        QCOMPARE(FindFormButton(QStringLiteral("0901"))->caption, QStringLiteral("Form 0901 -Daftar Aset Lainnya Lain-Lain"));
        QVERIFY(!FindFormButton(QStringLiteral("0013")));
    }

    void menuTitles_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        // 0000 and 0007 take their caption as menu title, while 0008 and 0600 get "Form <code> -
        // Form <code>". Every menu code is fr_FormMirel followed by the form's code.
        QTest::newRow("0000 by caption") << "0000" << "Form 0000 - Informasi Pokok BPR Pelapor";
        QTest::newRow("0007 by caption") << "0007" << "Form 0007 - Daftar Pinjaman Yang Diterima";
        QTest::newRow("0008 by code") << "0008" << "Form 0008 - Form 0008";
        QTest::newRow("0600 by code") << "0600" << "Form 0600 - Form 0600";
    }
    void menuTitles() {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QCOMPARE(FormMenuTitle(*FindFormButton(code)), title);
        QCOMPARE(FormMenuCode(*FindFormButton(code)), QStringLiteral("fr_FormMirel") + code);
    }

    void openingChecksTheRight() {
        TestDb t(QStringLiteral("frm"));
        AddWorkspaceUsers(t);
        const FormButton& f0600 = *FindFormButton(QStringLiteral("0600"));
        t.session().MenuAktif = QStringLiteral("fr_MIRELMenu");
        // Staff without a trust row are refused with the prompt and MenuAktif stays. The form's
        // menu row is in the menu table under its title all the same.
        QVERIFY(!OpenFormAllowed(t.dm(), f0600));
        QCOMPARE(t.prompter().texts(), QStringList{QStringLiteral("Anda tidak berhak menggunakan menu ini !")});
        QCOMPARE(t.session().MenuAktif, QStringLiteral("fr_MIRELMenu"));
        QCOMPARE(t.value(QStringLiteral("SELECT nm_menu FROM menu WHERE kd_menu='fr_FormMirel0600'")),
                 QStringLiteral("Form 0600 - Form 0600"));

        // A trust row for the user and the menu code grants the form and makes it the active menu.
        t.exec(QStringLiteral("INSERT INTO trust VALUES ('staf','fr_FormMirel0600')"));
        QVERIFY(OpenFormAllowed(t.dm(), f0600));
        QCOMPARE(t.session().MenuAktif, QStringLiteral("fr_FormMirel0600"));

        // The administrator opens 0001 without a trust row or any prompt. 0300, disabled in every
        // month, is refused even so, with no prompt shown.
        t.session().UserLogin = QStringLiteral("admin");
        t.prompter().shown.clear();
        QVERIFY(OpenFormAllowed(t.dm(), *FindFormButton(QStringLiteral("0001"))));
        QVERIFY(!OpenFormAllowed(t.dm(), *FindFormButton(QStringLiteral("0300")))); // never opens
        QVERIFY(t.prompter().shown.isEmpty());
    }
};

MIREL_TEST(FormButtonsTest)
#include "tst_formbuttons.moc"
