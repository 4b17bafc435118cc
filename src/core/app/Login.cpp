/*
 * Runs one login attempt against the database and fills the shared Session as checks pass. login
 * reconnects with the chosen entry, selects the working database and reads the user row. It then
 * checks, in this order: blocking, expiry against the next business day, the per-PC session limit,
 * the password, the date confirmation, password validity, the maintenance lock and the minimum
 * version. Most refusals go through refuse or wrongPassword, which warn and release the session
 * key. The wrong-password count lives in Session.LoginGagal, and the third wrong password blocks
 * the user.
 */
#include "core/app/Login.h"

#include "core/app/AppVersion.h"
#include "core/common/Calendar.h"
#include "core/base/Cipher.h"
#include "core/base/Dates.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/data/Settings.h"

namespace mirel {

namespace {
// Menu name under which every user-log entry of this service is written.
const QString kMenu = QStringLiteral("fr_LoginBPR");
const QString kYa = QStringLiteral("YA");
} // namespace

QString PasswordValidityMessage() {
    return QStringLiteral("Maaf, masa berlaku password anda sudah habis...!\r\n"
                          "Harap hubungi Administrator untuk memperbarui password anda.");
}

// Each service starts the count at zero, so three wrong passwords within one window run block the
// user.
LoginService::LoginService(DataModule& dm) : dm_(dm) { dm_.session().LoginGagal = 0; }

int LoginService::wrongPasswords() const { return dm_.session().LoginGagal; }

// Suffix for log lines: business date, local IP and OS user, upper-cased only in the log line for
// a first or second wrong password.
QString LoginService::stamp(bool upperOsUser) const {
    const QString os = GetOSUserName();
    return QStringLiteral(" Tanggal System : ") + LongDateID(dm_.session().TanggalSistem) + QStringLiteral(" IP : ") +
           GetLocalIPAddress() + QStringLiteral(" OS User : ") + (upperOsUser ? os.toUpper() : os);
}

void LoginService::log(const QString& text) { WriteUserLog(dm_, kMenu, true, text); }

void LoginService::releaseSession() { ReleaseLoginSession(dm_, LoginSessionKey(dm_.session().UserLogin)); }

LoginResult LoginService::refuse(LoginOutcome outcome, const QString& warning) {
    ShowMessageKind(dm_.prompter(), 2, warning);
    releaseSession();
    return LoginResult{outcome, false, false};
}

LoginResult LoginService::login(int connection, const LoginFields& fields, const ConfirmDate& confirmDate,
                                const DatabaseReady& databaseReady) {
    Session& s = dm_.session();
    Prompter& p = dm_.prompter();
    const QString ini = s.FileIni;

    // A blank password goes ahead only when the user confirms; declining returns the default
    // result, Stay.
    if (IsBlank(fields.password) &&
        !ShowMessageKind(p, 3, QStringLiteral("Password masih kosong, lanjutkan ?")))
        return {};

    // With no entry chosen (-1), the active connection and database names already in the session
    // are reused.
    if (connection >= 0) {
        s.KoneksiAktif = connection;
        s.NamaDatabaseCore = ReadSetting(ini, EntrySetting(connection, entry::DatabaseCore));
        s.NamaDatabase = ReadSetting(ini, EntrySetting(connection, entry::DatabaseName));
    }
    const QString database = s.NamaDatabase;

    // A new press may follow a change of entry: connect afresh.
    try {
        // Closing first makes each press reconnect, so a changed entry takes effect; any DbError
        // is reported as a problem with the user and password settings.
        dm_.con().close();
        dm_.connect(BeforeConnectOptions(ini, s.KoneksiAktif));
    } catch (const db::DbError&) {
        ShowMessageKind(p, 2, QStringLiteral("Maaf, tidak dapat terhubung ke database !\r\n"
                                             "Periksa kembali seting user dan password database anda !"));
        return {};
    }
    if (!dm_.isConnected()) {
        ShowMessageKind(p, 2, QStringLiteral("Maaf, tidak dapat terhubung ke database !"));
        return {};
    }

    s.UserLogin = fields.user.trimmed();
    // For an online entry, the typed server is written back as that entry's host.
    if (ReadSetting(ini, EntrySetting(s.KoneksiAktif, entry::Online)) == QLatin1String("Y"))
        WriteSetting(ini, EntrySetting(s.KoneksiAktif, entry::Host), fields.server);
    // Unlike the connect failure above, an invalid name throws DbError out of login instead of
    // showing a warning.
    if (!db::IsPlainName(database))
        throw db::DbError(db::ErrBadDb, QStringLiteral("Nama database tidak valid: ") + database);
    dm_.con().selectDatabase(database);
    if (databaseReady && !databaseReady())
        return {};

    // These settings are written only after the database is ready, so an earlier failure leaves
    // the stored user, server and version unchanged.
    WriteSetting(ini, config::User, fields.user);
    WriteSetting(ini, config::Host, fields.server);
    s.VersiAplikasi = GetAppVersion();
    WriteSetting(ini, config::Version, s.VersiAplikasi);
    if (connection >= 0) {
        WriteSetting(ini, config::KoneksiDefault, QString::number(connection));
        WriteSetting(ini, EntrySetting(s.KoneksiAktif, entry::User), fields.user);
    }

    const QString userTable = dm_.qualified(QStringLiteral("`user`"));
    const QString user = QuoteSql(s.UserLogin);
    // Counts rows that match both the user and the MD5 of the trimmed password; only exactly "1"
    // counts as right, so duplicate user rows fail.
    const bool passwordRight =
        GetSqlValue(dm_, QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + userTable + QStringLiteral(" WHERE `user`=") +
                             user + QStringLiteral(" AND password=") + QuoteSql(HashMD5(fields.password.trimmed()))) ==
        QLatin1String("1");

    db::Result row = dm_.con().query(
        QStringLiteral("SELECT user_id, password, nama, level, kd_cabang, flg_block, tgl_expired, initial, "
                       "user_id_induk, reg_id_gcm, email, kode_perk_kas, kode_perk_kas_utama FROM ") +
        userTable + QStringLiteral(" WHERE `user`=") + user);
    if (!row.next())
        return refuse(LoginOutcome::EndProgram, QStringLiteral("Maaf User Name tidak ditemukan...!"));
    s.UserId = row.text(QStringLiteral("user_id"));
    s.UserInitial = row.text(QStringLiteral("initial"));
    s.KodeKantorUser = row.text(QStringLiteral("kd_cabang"));
    const QString blocked = row.text(QStringLiteral("flg_block"));
    const QDate expires = row.date(QStringLiteral("tgl_expired"));
    s.KodeCabangUser = GetBranchCode(dm_, s.KodeKantorUser);

    if (blocked == QLatin1String("Y"))
        return refuse(LoginOutcome::EndProgram,
                      QStringLiteral("Maaf, User anda sudah di Blokir, \r\nanda tidak berhak menggunakan Aplikasi ini...!"));

    // The business date is the branch's closing date plus one day. For closing date D, the user is
    // refused when tgl_expired is D+1 or earlier.
    s.TanggalSistem = GetClosingDate(dm_, s.KodeCabangUser).addDays(1);
    if (expires.isValid() && s.TanggalSistem >= expires)
        return refuse(LoginOutcome::EndProgram, QStringLiteral("Maaf, User anda telah expired, \r\nanda tidak berhak "
                                                               "lagi menggunakan Aplikasi ini...!"));

    // The value is not used here, and neither is MAX_LIMIT_ROW below.
    GetParameter(dm_, QStringLiteral("OTORISASI_ANDROID"), QStringLiteral("TIDAK"));

    // A true result means the session limit is exceeded; the warning shows MAX_LIMIT_PC, and the
    // attempt returns without releasing a session.
    if (RegisterLoginSession(dm_, LoginSessionKey(s.UserLogin))) {
        ShowMessageKind(p, 2, QStringLiteral("Penggunaan Aplikasi melebihi jumlah yang ditetapkan (max ") +
                                  GetParameter(dm_, QStringLiteral("MAX_LIMIT_PC"), QStringLiteral("2")) +
                                  QStringLiteral("/PC)...!"));
        return {};
    }

    // The password is judged only after blocking, expiry and session registration, so a blocked
    // user gets the block message rather than another wrong-password count.
    if (!passwordRight)
        return wrongPassword();

    // Declining the date window releases the session and ends the program.
    if (!confirmDate()) {
        releaseSession();
        return LoginResult{LoginOutcome::EndProgram, false, false};
    }

    // An empty result means no user_password row is valid on the business date; the user stays at
    // the window.
    if (GetSqlValue(dm_, QStringLiteral("select tgl_expired from ") + dm_.qualified(QStringLiteral("user_password")) +
                             QStringLiteral(" where `user`=") + user + QStringLiteral(" and tgl_expired>=") +
                             SqlDate(s.TanggalSistem))
            .isEmpty())
        return refuse(LoginOutcome::Stay, PasswordValidityMessage());

    if (GetParameter(dm_, QStringLiteral("LOCK_SYSTEM"), QStringLiteral("TIDAK")) == kYa) {
        ShowMessageKind(p, 2, QStringLiteral("Maaf, Untuk sementara system tidak dapat diakses...!\r\n") +
                                  GetParameter(dm_, QStringLiteral("LOCK_SYSTEM_MESSAGE"),
                                               QStringLiteral("Sedang Proses Maintenance Database")));
        // Non-admins are turned away with the session released; admins go on and may switch the
        // lock off.
        if (!IsAdminUser(dm_, s.UserLogin)) {
            releaseSession();
            return {};
        }
        if (ShowMessageKind(p, 3, QStringLiteral("Non Aktifkan LOCK SYSTEM Sekarang ?")))
            SetParameter(dm_, QStringLiteral("LOCK_SYSTEM"), QStringLiteral("TIDAK"));
    }

    if (GetParameter(dm_, QStringLiteral("CEK_LAST_VERSION_MIREL"), kYa) == kYa) {
        const QString program = GetAppVersion();
        s.VersiAplikasi = GetParameter(dm_, QStringLiteral("LAST_VERSION_MIREL"), QStringLiteral("1.0.0.0"));
        const int order = CompareVersions(program, s.VersiAplikasi);
        if (order < 0) {
            LoginResult r = refuse(LoginOutcome::Stay, QStringLiteral("Harap Update System ke Versi ") +
                                                           s.VersiAplikasi + QStringLiteral("...!"));
            r.runUpdateCheck = true;
            return r;
        }
        if (order > 0)
            SetParameter(dm_, QStringLiteral("LAST_VERSION_MIREL"), program);
    }

    GetParameter(dm_, QStringLiteral("MAX_LIMIT_ROW"), QStringLiteral("25"));
    // Sets flag to 1 and records this PC's IP address on the user's row.
    ExecSql(dm_, QStringLiteral("update ") + userTable + QStringLiteral(" set flag=1, ip_address=") +
                     QuoteSql(GetLocalIPAddress()) + QStringLiteral(" where user_id=") + QuoteSql(s.UserId));

    db::Result bank = dm_.con().query(
        QStringLiteral("SELECT nama, alamat, kota, CONCAT(if(telp='','',concat('Telp. ',telp)), "
                       "if(fax='','',concat(', Fax. ',fax))) AS telp_fax FROM ") +
        dm_.qualified(QStringLiteral("setup")) + QStringLiteral(" LIMIT 1"));
    // The bank fields keep their previous values when setup has no row.
    if (bank.next()) {
        s.NamaBank = bank.text(0);
        s.AlamatBank = bank.text(1);
        s.KotaBank = bank.text(2);
        s.TelpFaxBank = bank.text(3);
    }

    log(QStringLiteral("Login Sukses : ") + s.UserLogin + stamp(false));
    return LoginResult{LoginOutcome::LoggedIn, false, false};
}

LoginResult LoginService::wrongPassword() {
    Session& s = dm_.session();
    // Pre-increment: the first wrong password gives 1, the second adds the warning and the third
    // blocks the user.
    const int count = ++s.LoginGagal;
    // Stay, with the fields cleared and focus on the password; the blocking branch replaces this
    // with EndProgram and no focus.
    LoginResult r{LoginOutcome::Stay, true, true};
    QString message;
    if (count < 3) {
        message = QStringLiteral("Maaf, user dan password yang anda masukkan salah...!\r\n"
                                 "Periksa kembali penulisan user dan password anda !\r\n");
        if (count == 2)
            message += QStringLiteral("Anda sudah melakukan kesalahan 2 kali...\r\n"
                                      "Untuk ke 3 kali User ID anda akan kami block...\r\nTerima kasih...");
        log(QStringLiteral("Login Failed, ke : ") + QString::number(count) + QStringLiteral(" : ") + s.UserLogin +
            stamp(true));
    } else {
        message = QStringLiteral("Maaf User ID anda kami block...!\r\nKejadian ini telah kami catat di log\r\n"
                                 "Harap hubungi Administrator\r\nTerima kasih...");
        // Sets flg_block on the user row, so the blocked check above refuses every later login.
        ExecSql(dm_, QStringLiteral("UPDATE ") + dm_.qualified(QStringLiteral("user")) +
                         QStringLiteral(" SET flg_block = 'Y' WHERE user=") + QuoteSql(s.UserLogin));
        log(QStringLiteral("Login Failed > 2, Block User : ") + s.UserLogin + stamp(false));
        r = LoginResult{LoginOutcome::EndProgram, true, false};
    }
    ShowMessageKind(dm_.prompter(), 2, message);
    // The release comes after the message, so the session is freed whether the user stays or the
    // program ends.
    releaseSession();
    return r;
}

} // namespace mirel
