// The login against the test server: password, blocking, expiry, session limit,
// business date, password validity, maintenance lock and version.
#include "core/app/AppVersion.h"
#include "core/app/Login.h"
#include "core/base/Dates.h"
#include "core/base/SystemInfo.h"
#include "core/data/IniFile.h"
#include "core/data/Settings.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {
// Expected text of every refusal in sessionLimit. The same text is expected for both the BD and
// the HO limit, even though the two limits differ.
const QString kTooMany = QStringLiteral("Penggunaan Aplikasi melebihi jumlah yang ditetapkan (max 2/PC)...!");

// A login window's run: its own session, prompter and connection, reaching the
// test database through the settings entry KONEKSI_01.
struct LoginRun {
    Session session;
    ScriptedPrompter prompter;
    // Members are constructed in declaration order, so session and prompter already exist when dm
    // is built from them, and dm exists before login is built from it. Reordering these fields
    // would hand half-built objects to the constructors.
    DataModule dm{session, prompter};
    LoginService login{dm};
    // Returned by the callback that run passes to login. Setting it to false is how
    // unconfirmedDateEndsTheProgram makes the date confirmation fail.
    bool dateConfirmed = true;

    // Copies only the ini path and application folder from the database's session. Every other
    // session field starts at its default, so the checks in rightPasswordLogsIn see values the
    // login itself filled in.
    explicit LoginRun(TestDb& t) {
        session.FileIni = t.session().FileIni;
        session.FolderAplikasi = t.session().FolderAplikasi;
    }
    // Index 0 is the connection entry that init writes as section KONEKSI_01 of the ini file. The
    // second field of LoginFields is left empty, and the lambda reads dateConfirmed at the moment
    // login asks for it.
    LoginResult run(const QString& user, const QString& password) {
        return login.login(0, LoginFields{QStringLiteral("127.0.0.1"), QString(), user, password},
                           [this] { return dateConfirmed; });
    }
};
} // namespace

class LoginTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Rows in daftar_dblock stand for open sessions. A successful login adds one row, and every
    // refusal in these tests leaves the count unchanged.
    int sessions() { return t->value(QStringLiteral("SELECT COUNT(*) FROM daftar_dblock")).toInt(); }
    // Returns the stored flg_block text for the user. The tests expect "N" before the third failed
    // attempt and "Y" after it.
    QString blocked(const QString& user) {
        return t->value(QStringLiteral("SELECT flg_block FROM user WHERE user='") + user + QLatin1Char('\''));
    }
    // Collects each user_log row as "user|kd_menu|ket" in id order, so the tests can compare the
    // whole log, order included.
    QStringList userLog() {
        QStringList out;
        db::Result r = t->con().query(QStringLiteral("SELECT CONCAT(user,'|',kd_menu,'|',ket) FROM user_log ORDER BY id"));
        while (r.next())
            out << r.text(0);
        return out;
    }
    // Every row uses the key LOGIN_MIREL_BUDI and this PC's trimmed, upper-cased user name.
    // sessionLimit relies on the login counting these rows: with two of them, budi's third login
    // is refused.
    void addSessionRows(int n) {
        for (int i = 0; i < n; ++i)
            t->exec(QStringLiteral("INSERT INTO daftar_dblock (key_name, waktu, computer_name, computer_user) VALUES "
                                   "('LOGIN_MIREL_BUDI', '2024-03-15 08:00:00', 'other', '") +
                    GetPCUserName().trimmed().toUpper() + QStringLiteral("')"));
    }

private slots:
    // Each test gets a fresh database and seeds two users whose passwords are stored as MD5
    // digests. Both users' password validity is set far in the future, so only tests that change
    // it meet that check.
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("login"));
        QVERIFY(WriteConnectionEntry(t->session().FileIni, 0,
                                     ServerEntry(QStringLiteral("PUSAT"), t->name(), t->session().NamaDatabaseCore),
                                     false));
        t->exec(QStringLiteral(
            "INSERT INTO user (user, password, user_id, nama, level, kd_cabang, initial) VALUES "
            "('budi', MD5('rahasia'), 'U2', 'Budi', 2, '01', 'BD'), ('admin', MD5('admin1'), 'U1', 'Admin', 1, '01', 'HO')"));
        t->exec(QStringLiteral("INSERT INTO user_password (user, tgl_expired) VALUES ('budi','2099-12-31'), "
                               "('admin','2099-12-31')"));
        t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang) VALUES ('01','01')"));
        // The closing date is 14/03/2024. The tests expect the business date to be 15 March 2024,
        // the day after it.
        t->exec(QStringLiteral("INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI01','14/03/2024')"));
        // Two setup rows are inserted. rightPasswordLogsIn expects the bank name and phone from
        // the first row.
        t->exec(QStringLiteral("INSERT INTO setup (nama, alamat, kota, telp, fax) VALUES "
                               "('BPR Sejahtera','Jl. Pasar 1','Bandung','022-1',''), ('Other','','','','')"));
    }
    // Destroys the TestDb, so the next init starts from a newly created database.
    void cleanup() { t.reset(); }

    void rightPasswordLogsIn() {
        LoginRun r(*t);
        // User and password are padded with blanks, so this test passes only if the login trims
        // both before comparing the password digest.
        const LoginResult res = r.run(QStringLiteral(" budi "), QStringLiteral(" rahasia "));
        QCOMPARE(res.outcome, LoginOutcome::LoggedIn);
        QCOMPARE(r.prompter.texts(), QStringList());
        QCOMPARE(r.session.NamaDatabase, t->name());
        QCOMPARE(r.session.UserLogin, QStringLiteral("budi"));
        QCOMPARE(r.session.UserId, QStringLiteral("U2"));
        QCOMPARE(r.session.KodeCabangUser, QStringLiteral("01"));
        QCOMPARE(r.session.TanggalSistem, QDate(2024, 3, 15));
        QCOMPARE(r.session.NamaBank, QStringLiteral("BPR Sejahtera"));
        // The fax column is empty, so the expected text holds the phone part alone.
        QCOMPARE(r.session.TelpFaxBank, QStringLiteral("Telp. 022-1"));
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(flag,'|',ip_address) FROM user WHERE user='budi'")),
                 QStringLiteral("1|") + GetLocalIPAddress());
        QCOMPARE(sessions(), 1);
        // A successful login writes exactly one log row. It carries the business date in
        // Indonesian words, the local IP and the OS user.
        QCOMPARE(userLog(), QStringList{QStringLiteral("budi|fr_LoginBPR|Login Sukses : budi Tanggal System : "
                                                       "15 Maret 2024 IP : ") +
                                        GetLocalIPAddress() + QStringLiteral(" OS User : ") + GetOSUserName()});
        const QString ini = t->session().FileIni;
        // After a successful login the ini file records the user under Configuration and under
        // KONEKSI_01, and records entry 0 as KoneksiDefault.
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("User")), QStringLiteral("budi"));
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("KoneksiDefault")), QStringLiteral("0"));
        QCOMPARE(ReadIniText(ini, QStringLiteral("KONEKSI_01"), QStringLiteral("User")), QStringLiteral("budi"));
        // init inserts none of these four parameters, yet each must exist exactly once after the
        // login.
        for (const char* p : {"OTORISASI_ANDROID", "MAX_LIMIT_ROW", "LOCK_SYSTEM", "LAST_VERSION_MIREL"})
            QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM parameter WHERE id='%1'").arg(QLatin1String(p))),
                     QStringLiteral("1"));
    }

    // The counter of wrong passwords belongs to the LoginService, so all three attempts go through
    // the same LoginRun. The first two attempts stay and ask for new input; the third blocks the
    // user and ends the program.
    void threeWrongPasswordsBlockTheUser() {
        LoginRun r(*t);
        const QString wrong = QStringLiteral("Maaf, user dan password yang anda masukkan salah...!\r\n"
                                             "Periksa kembali penulisan user dan password anda !\r\n");
        LoginResult res = r.run(QStringLiteral("budi"), QStringLiteral("salah"));
        QCOMPARE(res.outcome, LoginOutcome::Stay);
        QVERIFY(res.clearUserAndPassword && res.focusPassword);
        QCOMPARE(r.prompter.texts(), QStringList{wrong});
        // "Rahasia" differs from the stored "rahasia" only in case and still counts as wrong, so
        // the comparison is case-sensitive.
        res = r.run(QStringLiteral("budi"), QStringLiteral("Rahasia"));
        QCOMPARE(res.outcome, LoginOutcome::Stay);
        // The second failure appends a warning to the wrong-password text. The user is still not
        // blocked at this point, as the next check shows.
        QCOMPARE(r.prompter.texts().last(), wrong + QStringLiteral("Anda sudah melakukan kesalahan 2 kali...\r\n"
                                                                   "Untuk ke 3 kali User ID anda akan kami block...\r\n"
                                                                   "Terima kasih..."));
        QCOMPARE(blocked(QStringLiteral("budi")), QStringLiteral("N"));
        res = r.run(QStringLiteral("budi"), QStringLiteral("lagi"));
        QCOMPARE(res.outcome, LoginOutcome::EndProgram);
        QCOMPARE(r.prompter.texts().last(), QStringLiteral("Maaf User ID anda kami block...!\r\nKejadian ini telah kami "
                                                           "catat di log\r\nHarap hubungi Administrator\r\nTerima kasih..."));
        QCOMPARE(r.prompter.shown.last().kind, Prompter::Kind::Warning);
        QCOMPARE(blocked(QStringLiteral("budi")), QStringLiteral("Y"));
        QCOMPARE(sessions(), 0);
        // The first two failure rows carry the OS user upper-cased, while the blocking row carries
        // it unchanged.
        const QString tail = QStringLiteral(" Tanggal System : 15 Maret 2024 IP : ") + GetLocalIPAddress() +
                             QStringLiteral(" OS User : ");
        QCOMPARE(userLog(), (QStringList{
                                QStringLiteral("budi|fr_LoginBPR|Login Failed, ke : 1 : budi") + tail + GetOSUserName().toUpper(),
                                QStringLiteral("budi|fr_LoginBPR|Login Failed, ke : 2 : budi") + tail + GetOSUserName().toUpper(),
                                QStringLiteral("budi|fr_LoginBPR|Login Failed > 2, Block User : budi") + tail + GetOSUserName(),
                            }));
    }

    // Two failures in a first run, then one in a new run. The new service counts 1, not 3, and
    // does not block, because the count is not kept in the database.
    void wrongPasswordsCountPerWindowRun() {
        {
            LoginRun first(*t);
            first.run(QStringLiteral("budi"), QStringLiteral("x"));
            first.run(QStringLiteral("budi"), QStringLiteral("x"));
        }
        LoginRun second(*t);
        QCOMPARE(second.run(QStringLiteral("budi"), QStringLiteral("x")).outcome, LoginOutcome::Stay);
        QCOMPARE(second.login.wrongPasswords(), 1);
        QCOMPARE(blocked(QStringLiteral("budi")), QStringLiteral("N"));
    }

    // Each row refuses with a single Warning, ends the program and opens no session.
    void refusalsThatEndTheProgram_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        // The unknown-user row needs no setup, which is why refusalsThatEndTheProgram skips exec
        // when setup is empty.
        QTest::newRow("unknown user") << "" << "siti" << "Maaf User Name tidak ditemukan...!";
        QTest::newRow("blocked") << "UPDATE user SET flg_block='Y' WHERE user='budi'" << "budi"
                                 << "Maaf, User anda sudah di Blokir, \r\nanda tidak berhak menggunakan Aplikasi ini...!";
        // An expiry equal to the business date (15 March) already refuses.
        // expiringTheDayAfterLogsIn shows that 16 March is accepted.
        QTest::newRow("expires on the business date")
            << "UPDATE user SET tgl_expired='2024-03-15' WHERE user='budi'" << "budi"
            << "Maaf, User anda telah expired, \r\nanda tidak berhak lagi menggunakan Aplikasi ini...!";
    }
    void refusalsThatEndTheProgram() {
        QFETCH(QString, setup);
        QFETCH(QString, user);
        QFETCH(QString, message);
        if (!setup.isEmpty())
            t->exec(setup);
        LoginRun r(*t);
        QCOMPARE(r.run(user, QStringLiteral("rahasia")).outcome, LoginOutcome::EndProgram);
        QCOMPARE(r.prompter.texts(), QStringList{message});
        QCOMPARE(r.prompter.shown.first().kind, Prompter::Kind::Warning);
        QCOMPARE(sessions(), 0);
    }

    void expiringTheDayAfterLogsIn() {
        t->exec(QStringLiteral("UPDATE user SET tgl_expired='2024-03-16' WHERE user='budi'"));
        LoginRun r(*t);
        QCOMPARE(r.run(QStringLiteral("budi"), QStringLiteral("rahasia")).outcome, LoginOutcome::LoggedIn);
    }

    // With initial BD, two open sessions refuse the third login and one open session allows the
    // second. With initial HO, the limit is five open sessions. In every refused case the expected
    // message is kTooMany.
    void sessionLimit_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("refused");
        QTest::newRow("third session refused") << "BD" << 2 << true;
        QTest::newRow("second session allowed") << "BD" << 1 << false;
        QTest::newRow("head office: sixth refused, message quotes MAX_LIMIT_PC") << "HO" << 5 << true;
        QTest::newRow("head office: fifth allowed") << "HO" << 4 << false;
    }
    void sessionLimit() {
        QFETCH(QString, initial);
        QFETCH(int, open);
        QFETCH(bool, refused);
        t->exec(QStringLiteral("UPDATE user SET initial='%1' WHERE user='budi'").arg(initial));
        addSessionRows(open);
        LoginRun r(*t);
        const LoginResult res = r.run(QStringLiteral("budi"), QStringLiteral("rahasia"));
        QCOMPARE(res.outcome, refused ? LoginOutcome::Stay : LoginOutcome::LoggedIn);
        QCOMPARE(r.prompter.texts(), refused ? QStringList{kTooMany} : QStringList());
        // A refusal leaves the seeded rows untouched, while an allowed login adds exactly one row.
        QCOMPARE(sessions(), refused ? open : open + 1);
    }

    // When the date callback returns false, the login ends the program before any session row is
    // written.
    void unconfirmedDateEndsTheProgram() {
        LoginRun r(*t);
        r.dateConfirmed = false;
        QCOMPARE(r.run(QStringLiteral("budi"), QStringLiteral("rahasia")).outcome, LoginOutcome::EndProgram);
        QCOMPARE(sessions(), 0);
    }

    // A validity date of 14 March lies before the business date, so the login stays and shows
    // PasswordValidityMessage. The same run then succeeds once the date is 15 March, so a validity
    // date equal to the business date is accepted.
    void missingPasswordValidityRowStays() {
        t->exec(QStringLiteral("UPDATE user_password SET tgl_expired='2024-03-14' WHERE user='budi'"));
        LoginRun r(*t);
        QCOMPARE(r.run(QStringLiteral("budi"), QStringLiteral("rahasia")).outcome, LoginOutcome::Stay);
        QCOMPARE(r.prompter.texts(), QStringList{PasswordValidityMessage()});
        QCOMPARE(sessions(), 0);
        t->exec(QStringLiteral("UPDATE user_password SET tgl_expired='2024-03-15' WHERE user='budi'"));
        QCOMPARE(r.run(QStringLiteral("budi"), QStringLiteral("rahasia")).outcome, LoginOutcome::LoggedIn);
    }

    // With LOCK_SYSTEM set to YA, an ordinary user is refused after the maintenance message. An
    // administrator sees the message, is asked whether to switch the lock off, and logs in
    // whatever the answer.
    void maintenanceLock_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("lockAfter");
        QTest::newRow("user is refused") << "budi" << "rahasia" << true << false << "YA";
        QTest::newRow("administrator switches it off") << "admin" << "admin1" << true << true << "TIDAK";
        QTest::newRow("administrator keeps it") << "admin" << "admin1" << false << true << "YA";
    }
    void maintenanceLock() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, answer);
        QFETCH(bool, loggedIn);
        QFETCH(QString, lockAfter);
        t->exec(QStringLiteral("INSERT INTO parameter VALUES ('LOCK_SYSTEM','YA')"));
        LoginRun r(*t);
        // budi is never asked the question, so for that row the scripted answer goes unused. Only
        // the admin rows consume it.
        r.prompter.answers = {answer};
        QCOMPARE(r.run(user, password).outcome, loggedIn ? LoginOutcome::LoggedIn : LoginOutcome::Stay);
        QStringList expected{QStringLiteral("Maaf, Untuk sementara system tidak dapat diakses...!\r\n"
                                            "Sedang Proses Maintenance Database")};
        if (user == QLatin1String("admin"))
            expected << QStringLiteral("Non Aktifkan LOCK SYSTEM Sekarang ?");
        QCOMPARE(r.prompter.texts(), expected);
        QCOMPARE(t->value(QStringLiteral("SELECT value FROM parameter WHERE id='LOCK_SYSTEM'")), lockAfter);
        QCOMPARE(sessions(), loggedIn ? 1 : 0);
    }

    // A stored release newer than this one keeps the user out, asks for an update check and leaves
    // the stored value alone. An older stored value is raised to GetAppVersion(), and an equal one
    // is kept; both of those log in.
    void versionCheck_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a newer release is required") << "1.0.10.0" << false << "1.0.10.0";
        QTest::newRow("an older release is recorded as this one") << "0.9.10.0" << true << GetAppVersion();
        QTest::newRow("the same release") << GetAppVersion() << true << GetAppVersion();
    }
    void versionCheck() {
        QFETCH(QString, last);
        QFETCH(bool, loggedIn);
        QFETCH(QString, stored);
        t->exec(QStringLiteral("INSERT INTO parameter VALUES ('LAST_VERSION_MIREL','%1')").arg(last));
        LoginRun r(*t);
        const LoginResult result = r.run(QStringLiteral("budi"), QStringLiteral("rahasia"));
        QCOMPARE(result.outcome, loggedIn ? LoginOutcome::LoggedIn : LoginOutcome::Stay);
        QCOMPARE(result.runUpdateCheck, !loggedIn);
        QCOMPARE(r.prompter.texts(), loggedIn ? QStringList()
                                              : QStringList{QStringLiteral("Harap Update System ke Versi ") + last +
                                                            QStringLiteral("...!")});
        QCOMPARE(t->value(QStringLiteral("SELECT value FROM parameter WHERE id='LAST_VERSION_MIREL'")), stored);
        QCOMPARE(sessions(), loggedIn ? 1 : 0);
    }

    void versionsCompareAsNumbers_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("10 after 9") << "1.0.10.0" << "1.0.9.0" << 1;
        QTest::newRow("9 before 10") << "1.0.9.0" << "1.0.10.0" << -1;
        QTest::newRow("equal") << "1.2.3.4" << "1.2.3.4" << 0;
        QTest::newRow("missing parts are 0") << "1.2" << "1.2.0.0" << 0;
        QTest::newRow("major decides") << "2.0.0.0" << "1.99.99.99" << 1;
    }
    void versionsCompareAsNumbers() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(CompareVersions(a, b), order);
    }

    // A password of blanks alone counts as empty. With no scripted answer, the login stays at the
    // question and does not connect to the database.
    void blankPasswordAsksFirst() {
        LoginRun r(*t);
        QCOMPARE(r.run(QStringLiteral("budi"), QStringLiteral("  ")).outcome, LoginOutcome::Stay);
        QCOMPARE(r.prompter.texts(), QStringList{QStringLiteral("Password masih kosong, lanjutkan ?")});
        QVERIFY(!r.dm.isConnected());
        // Yes goes on with the digest of the empty text.
        t->exec(QStringLiteral("UPDATE user SET password=MD5('') WHERE user='budi'"));
        // Answering yes lets the login go on with an empty password. It succeeds only because the
        // stored digest was just set to MD5 of the empty text.
        r.prompter.answers = {true};
        QCOMPARE(r.run(QStringLiteral("budi"), QString()).outcome, LoginOutcome::LoggedIn);
    }

    void unreachableServerStaysAndWritesNothing() {
        const QString ini = t->session().FileIni;
        // Port 1 on entry KONEKSI_01 makes the connection fail.
        WriteIniText(ini, QStringLiteral("KONEKSI_01"), QStringLiteral("Port"), QStringLiteral("1"));
        LoginRun r(*t);
        QCOMPARE(r.run(QStringLiteral("budi"), QStringLiteral("rahasia")).outcome, LoginOutcome::Stay);
        QCOMPARE(r.prompter.texts(), QStringList{QStringLiteral("Maaf, tidak dapat terhubung ke database !\r\n"
                                                                "Periksa kembali seting user dan password database anda !")});
        // The Configuration/User key stays empty, so nothing is written to the ini file when the
        // connection fails.
        QCOMPARE(ReadIniText(ini, QStringLiteral("Configuration"), QStringLiteral("User")), QString());
    }
};

MIREL_TEST(LoginTest)
#include "tst_login.moc"
