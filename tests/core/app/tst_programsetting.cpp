// The program settings: Save of the colours and update fields with "update.ini",
// the ColorGridRow key filter, and the connection entries' New, Edit and Delete.
#include "core/app/LoginSettings.h"
#include "core/app/ProgramSetting.h"
#include "core/data/IniFile.h"
#include "core/data/Session.h"
#include "support/ScriptedPrompter.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {
ConnectionEntry entryNamed(const QString& name, const QString& core, const QString& online) {
    return ConnectionEntry{.name = name,
                           .host = QStringLiteral("10.0.0.") + QString::number(name.size()),
                           .port = QStringLiteral("3306"),
                           .userName = name.toLower() + QStringLiteral("_user"),
                           .password = name.toLower() + QStringLiteral("_secret"),
                           .databaseName = QStringLiteral("mirel_") + name.toLower(),
                           .databaseCore = core,
                           .id = QStringLiteral("HO"),
                           .online = online};
}

// Every key of a section as stored, secrets still encrypted.
QMap<QString, QString> storedSection(const QString& ini, int index) {
    // Reads eleven keys of one section as raw text. Sections can then be compared before and after
    // entries move, with no decryption involved.
    QMap<QString, QString> keys;
    for (const char* k : {"Name", "Host", "Port", "UserName", "Password", "DatabaseName", "DatabaseCore",
                          "Id", "HostVPN", "Online", "User"})
        keys[QString::fromLatin1(k)] = ReadIniText(ini, ConnectionSection(index), QString::fromLatin1(k));
    return keys;
}
} // namespace

class ProgramSettingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // session and prompter outlive the individual tests, so init resets both before each test.
    Session session;
    ScriptedPrompter prompter;
    QString ini() const { return session.FileIni; }

    // Stores PUSAT, CABANG and KAS as entries 0 to 2, with cores core_0 to core_2; only KAS is
    // marked online. The User key on entry 2 lets the delete test check that this key moves with
    // its section.
    void storeThree() {
        const QString names[] = {QStringLiteral("PUSAT"), QStringLiteral("CABANG"), QStringLiteral("KAS")};
        for (int i = 0; i < 3; ++i)
            QVERIFY(WriteConnectionEntry(ini(), i,
                                         entryNamed(names[i], QStringLiteral("core_") + QString::number(i),
                                                    i == 2 ? QStringLiteral("Y") : QStringLiteral("N")),
                                         false));
        // The last login through the entry moves with it too.
        QVERIFY(WriteSettings(ini(), {{EntrySetting(2, entry::User), QStringLiteral("budi")}}));
    }

private slots:
    // Each test gets a new temporary folder. The ini file inside it is not created here, which
    // saveRefusals relies on when it checks that no file appears.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        session = Session{};
        session.FolderAplikasi = dir->path() + QLatin1Char('/');
        session.FileIni = dir->filePath(QStringLiteral("mirel.ini"));
        prompter.shown.clear();
        prompter.answers.clear();
    }

    // Each row gives the deleted entry, the names that remain, and the row remove is expected to
    // return as the new selection.
    void deleteMovesLaterEntriesUp_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selected");
        QTest::newRow("first") << 0 << QStringList{"CABANG", "KAS"} << 0;
        QTest::newRow("middle") << 1 << QStringList{"PUSAT", "KAS"} << 0;
        QTest::newRow("last") << 2 << QStringList{"PUSAT", "CABANG"} << 1;
    }
    // Snapshots all three sections, then deletes one row with a single yes answer. The remaining
    // sections must equal the snapshots with the deleted one taken out, and section 2 must be
    // gone. The login's connection list must show the same names, and entry 0's password must
    // still read back as its original value.
    void deleteMovesLaterEntriesUp() {
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(int, selected);
        storeThree();
        QList<QMap<QString, QString>> before;
        for (int i = 0; i < 3; ++i)
            before << storedSection(ini(), i);

        ProgramConnections list(ini());
        prompter.answers = {true};
        QCOMPARE(list.remove(prompter, row), std::optional<int>(selected));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Yakin menghapus koneksi ") +
                                               before[row]["Name"] + QStringLiteral(" ?")});
        QCOMPARE(list.names(), left);
        // Later entries moved whole, secrets byte for byte; no gap, no duplicate.
        before.removeAt(row);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(storedSection(ini(), i), before[i]);
        QVERIFY(!IniSectionNames(ini()).contains(ConnectionSection(2)));
        QCOMPARE(ReadConnectionChoice(ini()).names, left);
        QCOMPARE(ReadConnectionEntry(ini(), 0).password, left[0].toLower() + QStringLiteral("_secret"));
    }

    void deleteAnsweredNoOrOfTheLastEntry() {
        storeThree();
        // Raw file bytes before the refused delete, so the test can show that the file is not
        // touched at all.
        const QByteArray stored = [&] {
            QFile f(ini());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ProgramConnections list(ini());
        // No answers are scripted, so the confirmation is not accepted. remove then returns no
        // selection and leaves the file as it was.
        QVERIFY(!list.remove(prompter, 1)); // No
        QFile f(ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), stored);
        QCOMPARE(list.names().size(), 3);

        // Three confirmed deletes of row 0 empty the list. It then shows the placeholder name, and
        // section 0 is removed from the file.
        prompter.answers = {true, true, true};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(list.remove(prompter, 0), std::optional<int>(0));
        QCOMPARE(list.names(), QStringList{QStringLiteral("KONEKSI_01 Empty")});
        QVERIFY(!IniSectionNames(ini()).contains(ConnectionSection(0)));
    }

    // With no entries the new row comes after the placeholder at 0, so the new entry is section 1
    // and reopening lists two names. With five stored entries the new one is section 5. The
    // login's list shows it there, but a reopened ProgramConnections still lists only five.
    void newWritesAfterTheListedEntries_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("listedOnReopen");
        QTest::newRow("no entry: after the placeholder") << 0 << 1 << 2;
        QTest::newRow("two entries") << 2 << 2 << 3;
        QTest::newRow("MaxKoneksi reached") << 5 << 5 << 5;
    }
    void newWritesAfterTheListedEntries() {
        QFETCH(int, stored);
        QFETCH(int, section);
        QFETCH(int, listedOnReopen);
        for (int i = 0; i < stored; ++i)
            QVERIFY(WriteConnectionEntry(ini(), i, entryNamed(QStringLiteral("E%1").arg(i), {}, {}), false));
        ProgramConnections list(ini());
        QCOMPARE(list.newRow(), section);
        QVERIFY(list.mayAdd(prompter));
        ConnectionForm form = list.newForm();
        form.entry.name = QStringLiteral("BARU");
        form.entry.databaseCore = QStringLiteral("core");
        form.entry.userName = QStringLiteral("laporan");
        QCOMPARE(list.store(prompter, list.newRow(), form, true), std::optional<int>(section));
        QCOMPARE(list.names().value(section), QStringLiteral("BARU"));
        QCOMPARE(list.names().size(), section + 1);
        QCOMPARE(ReadConnectionEntry(ini(), section).name, QStringLiteral("BARU"));
        QCOMPARE(ReadConnectionEntry(ini(), section).userName, QStringLiteral("laporan"));
        // The login lists it; this window again only up to MaxKoneksi.
        QCOMPARE(ReadConnectionChoice(ini()).names.value(section), QStringLiteral("BARU"));
        QCOMPARE(ProgramConnections(ini()).names().size(), listedOnReopen);
        if (stored == 0)
            QCOMPARE(ReadConnectionChoice(ini()).names.first(), QStringLiteral("KONEKSI_01 Empty"));
    }

    // The first part checks the defaults of a new form on an empty ini. The second raises
    // MaxKoneksi to 40 and fills all MaxConnectionEntries names. The list then holds that many
    // entries, and mayAdd refuses with the maximum of 25 in its message.
    void newFormDefaultsAndTheLastSection() {
        const ConnectionForm f = ProgramConnections(ini()).newForm();
        QCOMPARE(f.entry.name, QStringLiteral("new connection"));
        QCOMPARE(f.entry.host, QStringLiteral("localhost"));
        QCOMPARE(f.entry.port, QStringLiteral("3306"));
        QCOMPARE(f.entry.databaseName, QStringLiteral("sarwa_online"));
        QCOMPARE(f.entry.databaseCore, QString());
        QCOMPARE(f.entry.id, QStringLiteral("HO"));
        QCOMPARE(f.entry.online, QStringLiteral("N"));
        QVERIFY(f.entry.userName.isEmpty() && f.entry.password.isEmpty());

        QVERIFY(WriteSettings(ini(), {{config::MaxKoneksi, QStringLiteral("40")}}));
        for (int i = 0; i < MaxConnectionEntries; ++i)
            QVERIFY(WriteSettings(ini(), {{EntrySetting(i, entry::Name), QStringLiteral("E%1").arg(i)}}));
        ProgramConnections full(ini());
        QCOMPARE(full.names().size(), MaxConnectionEntries);
        QVERIFY(!full.mayAdd(prompter));
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("Maaf, koneksi sudah berjumlah maksimal 25...!")});
    }

    // The edit form shows user name and password blank. Storing with them still blank keeps the
    // stored encrypted values byte for byte, and only the name changes.
    void editWithBlankSecretsKeepsTheStoredOnes() {
        storeThree();
        const QMap<QString, QString> before = storedSection(ini(), 1);
        ProgramConnections list(ini());
        ConnectionForm f = list.editForm(1);
        QVERIFY(f.entry.userName.isEmpty() && f.entry.password.isEmpty());
        f.entry.name = QStringLiteral("CABANG BARU");
        QCOMPARE(list.store(prompter, 1, f, false), std::optional<int>(1));
        QCOMPARE(list.names(), (QStringList{"PUSAT", "CABANG BARU", "KAS"}));
        const QMap<QString, QString> after = storedSection(ini(), 1);
        QCOMPARE(after["UserName"], before["UserName"]);
        QCOMPARE(after["Password"], before["Password"]);
        QCOMPARE(after["Name"], QStringLiteral("CABANG BARU"));
    }

    // Entry 2 is KAS, so its host ends in 3, the length of "KAS".
    void detailsShowTheSelectedEntry() {
        storeThree();
        const ConnectionEntry e = ProgramConnections(ini()).details(2);
        QCOMPARE(e.host, QStringLiteral("10.0.0.3"));
        QCOMPARE(e.databaseName, QStringLiteral("mirel_kas"));
        QCOMPARE(e.databaseCore, QStringLiteral("core_2"));
    }

    // Read without any ini file, the fields hold their defaults. Save stores colours as decimal
    // text, for example 0xC0DCC0 = 192·65536 + 220·256 + 192 = 12639424. It also maps domain to
    // WebHost and ipSms to ServerPusat, updates the session, and writes update.ini in the
    // application folder.
    void saveWritesTheSettingsAndUpdateIni() {
        ProgramSettingFields f = ReadProgramSettingFields(session);
        QCOMPARE(f.colorGridOddBg, qint64(15780518));
        QCOMPARE(f.colorGridRow, QStringLiteral("2"));
        QCOMPARE(f.fileSetup, QStringLiteral("DalimaOnlineSetup.zip"));
        QVERIFY(!f.version.isEmpty());
        f.colorGridOddFront = 0x0000FF;
        f.colorGridOddBg = 0xC0DCC0;
        f.colorGridSelectedFront = 0x00FFFF;
        f.colorGridSelectedBg = 0x800000;
        f.colorGridMinFront = 0x008080;
        f.colorGridMaxFront = 0x808000;
        f.colorGridRow = QStringLiteral("3");
        f.domain = QStringLiteral("update.bpr.co.id");
        f.fileSetup = QStringLiteral("MirelSetup.zip");
        f.ipSms = QStringLiteral("10.1.1.1");
        QVERIFY(SaveProgramSettingFields(prompter, session, f));
        QVERIFY(prompter.shown.isEmpty());
        QCOMPARE(ReadSetting(ini(), config::ColorGridOddBg), QStringLiteral("12639424"));
        QCOMPARE(ReadSetting(ini(), config::ColorGridSelectedBg), QStringLiteral("8388608"));
        QCOMPARE(ReadSetting(ini(), config::WebHost), QStringLiteral("update.bpr.co.id"));
        QCOMPARE(ReadSetting(ini(), config::ServerPusat), QStringLiteral("10.1.1.1"));
        // The session took the new colours.
        QCOMPARE(session.ColorGridOddFront, qint64(0x0000FF));
        QCOMPARE(session.ColorGridMaxFront, qint64(0x808000));
        QCOMPARE(session.ColorGridRow, 3);
        QCOMPARE(ReadProgramSettingFields(session).colorGridSelectedFront, qint64(0x00FFFF));

        const QString update = dir->filePath(QStringLiteral("update.ini"));
        QCOMPARE(ReadIniText(update, QStringLiteral("RakitBPR"), QStringLiteral("1")),
                 QStringLiteral("MirelSetup.zip"));
        QCOMPARE(ReadIniText(update, QStringLiteral("RakitBPR"), QStringLiteral("JumlahFiles")),
                 QStringLiteral("1"));
        QCOMPARE(ReadIniText(update, QStringLiteral("RakitBPR"), QStringLiteral("Version")), f.version);
    }

    // "1.5" and a lone "-" are not whole numbers. An ini path that is a folder cannot be written,
    // and its message has %1 replaced by that path.
    void saveRefusals_data() {
        QTest::addColumn<QString>("gridRow");
        QTest::addColumn<bool>("iniIsFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("fraction") << "1.5" << false << "Setiap ... Baris harus diisi bilangan bulat...!";
        QTest::newRow("lone minus") << "-" << false << "Setiap ... Baris harus diisi bilangan bulat...!";
        QTest::newRow("unwritable file")
            << "4" << true << "Maaf, setting tidak dapat disimpan ke file %1...!";
    }
    void saveRefusals() {
        QFETCH(QString, gridRow);
        QFETCH(bool, iniIsFolder);
        QFETCH(QString, message);
        if (iniIsFolder)
            QVERIFY(QDir().mkpath(ini()));
        ProgramSettingFields f = ReadProgramSettingFields(session);
        f.colorGridRow = gridRow;
        // Setting OddBg to 0 makes any partial apply show up in the session colour check below.
        f.colorGridOddBg = 0;
        QVERIFY(!SaveProgramSettingFields(prompter, session, f));
        QCOMPARE(prompter.texts(), QStringList{QString(message).replace(QStringLiteral("%1"), ini())});
        // In every refused case neither the session nor update.ini changes. Where the ini path is
        // a plain file it is not created either, so the refusal comes before any write.
        QCOMPARE(session.ColorGridOddBg, qint64(15780518));
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("update.ini"))));
        if (!iniIsFolder)
            QVERIFY(!QFile::exists(ini()));
    }

    // Accepted keys are digits, backspace, a minus at position 0 when the text has none, and one
    // separator, which is the character passed as the last argument. A comma is refused because
    // the separator passed is '.', and the control character 0x16 that the row calls the paste key
    // is refused too. Note that the filter lets "1.5" be typed, yet Save refuses it.
    void gridRowKeyFilter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digit") << "1" << 1 << "7" << true;
        QTest::newRow("backspace") << "12" << 2 << "\b" << true;
        QTest::newRow("letter") << "" << 0 << "a" << false;
        QTest::newRow("blank") << "1" << 1 << " " << false;
        QTest::newRow("minus first") << "12" << 0 << "-" << true;
        QTest::newRow("minus later") << "12" << 1 << "-" << false;
        QTest::newRow("second minus") << "-12" << 0 << "-" << false;
        QTest::newRow("separator") << "1" << 1 << "." << true;
        QTest::newRow("second separator") << "1.5" << 3 << "." << false;
        QTest::newRow("comma is no separator") << "1" << 1 << "," << false;
        QTest::newRow("paste key") << "1" << 1 << "\x16" << false;
    }
    void gridRowKeyFilter() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QCOMPARE(GridRowKeyAccepted(text, position, key.at(0), QLatin1Char('.')), accepted);
    }
};

MIREL_TEST(ProgramSettingTest)
#include "tst_programsetting.moc"
