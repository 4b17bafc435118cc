// Form 0016: counterparties. flag_detail comes from its default: no statement
// of this form names it.
#include "core/forms/FormChecks.h"
#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/FormImport.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

// The customers to report that the form does not hold yet.
QString newCustomers(const QString& db, const QString& core) {
    // Returns only the FROM clause; the caller adds "SELECT COUNT(*) AS hasil FROM". Its WHERE
    // matches the one in insertStatement, so the count is of the same customers the insert
    // selects. The DELETE run before the insert only removes ids outside view_nasabah_id, and this
    // filter excludes those ids anyway.
    return core + QStringLiteral(".nasabah ns WHERE ns.nasabah_id IN (SELECT no_cif FROM ") + db +
           QStringLiteral(".view_nasabah_id) AND ns.nasabah_id NOT IN (SELECT id_pihak_lawan FROM ") + db +
           QStringLiteral(".mirel_f0016)");
}

// The new customers written in one statement. The relation comes from the
// related-party form by identity number, the group from the first of the
// credit and funding forms that holds the customer (the lowest where several
// do); neither found: relation "20", group "875" and no line of business.
QString insertStatement(const QString& db, const QString& core) {
    // %1 appears five times and .arg(db) fills every one. NULLIF(TRIM(..)) turns blank groups into
    // NULL so MIN skips them. Example: "874" in f0600 and "" in f1100 give "874". A customer whose
    // groups are all blank gets NULL here, which the insert turns into "875".
    const QString groups =
        QStringLiteral("SELECT no_cif, MIN(NULLIF(TRIM(gol), '')) AS gol FROM ("
                       "SELECT no_cif, gol_kreditur AS gol FROM %1.mirel_f0007 "
                       "UNION ALL SELECT no_cif, jenis_debitur FROM %1.mirel_f0600 "
                       "UNION ALL SELECT no_cif, golongan_nasabah FROM %1.mirel_f1100 "
                       "UNION ALL SELECT no_cif, golongan_nasabah FROM %1.mirel_f1200 "
                       "UNION ALL SELECT no_cif, golongan_debitur FROM %1.mirel_f1500) xx GROUP BY no_cif")
            .arg(db);
    // Keyed by identity number, not by CIF, so customers sharing an no_id get the same relation,
    // again the lowest non-blank one.
    const QString relations = QStringLiteral("SELECT no_identitas, MIN(NULLIF(TRIM(hubungan_terkait), '')) AS hub FROM ") +
                              db + QStringLiteral(".mirel_f0005 GROUP BY no_identitas");
    // This order must match the order of the expressions in the SELECT below, since the INSERT
    // pairs them by position. tanggal_pemeringkat is not listed, so inserted rows get that
    // column's table default.
    const QStringList columns = {
        QStringLiteral("id_pihak_lawan"), QStringLiteral("jenis_identitas"), QStringLiteral("nomor_identitas"),
        QStringLiteral("jenis_kelamin"), QStringLiteral("nama_nasabah"), QStringLiteral("npwp"),
        QStringLiteral("kewarganegaraan"), QStringLiteral("negara"), QStringLiteral("jenis_usaha"),
        QStringLiteral("hubungan_dengan_pelapor"), QStringLiteral("golongan_pihak_lawan"),
        QStringLiteral("lembaga_pemeringkat"), QStringLiteral("peringkat_pihak_lawan"), QStringLiteral("tanggal_lahir"),
        QStringLiteral("kab_kota"), QStringLiteral("id_grup"), QStringLiteral("nama_grup"), QStringLiteral("no_telpon"),
        QStringLiteral("alamat")};
    // One "c=VALUES(c)" per column for the ON DUPLICATE KEY UPDATE clause.
    QStringList updates;
    // mid(1) skips id_pihak_lawan, so the key column is never rewritten by the update.
    for (const QString& c : columns.mid(1))
        updates << c + QStringLiteral("=VALUES(") + c + QLatin1Char(')');
    // Values set per customer: jenis_identitas is kept only when it is '1', else blank;
    // jenis_kelamin 'P' becomes '2' and any other value '1'; both nationality and country are
    // 'ID'; jenis_usaha is '1' only when a group other than '875' is found; the two rating fields
    // are blank; jenis_debitur '0' gives group 1 "Individu", any other value group 2 "Badan
    // Usaha". The address joins are LEFT, so customers without an address row get ''. The address
    // is cut to 150 characters, the column's width.
    return QStringLiteral("INSERT INTO ") + db + QStringLiteral(".mirel_f0016 (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") SELECT ns.nasabah_id, IF(ns.jenis_id='1',ns.jenis_id,''), ns.no_id, "
                          "IF(ns.jenis_kelamin='P','2','1'), ns.nama_nasabah, ns.npwp, 'ID', 'ID', "
                          "IF(IFNULL(g.gol,'875')<>'875','1',''), IFNULL(r.hub,'20'), IFNULL(g.gol,'875'), '', '', "
                          "ns.tgllahir, IFNULL(a.ktp_kota_kab,''), IF(ns.jenis_debitur='0','1','2'), "
                          "IF(ns.jenis_debitur='0','Individu','Badan Usaha'), IFNULL(a.ktp_telpon,''), "
                          "LEFT(IFNULL(a.ktp_alamat,''),150) FROM ") +
           core + QStringLiteral(".nasabah ns LEFT JOIN (") + relations +
           QStringLiteral(") r ON r.no_identitas=ns.no_id LEFT JOIN (") + groups +
           QStringLiteral(") g ON g.no_cif=ns.nasabah_id LEFT JOIN ") + core +
           QStringLiteral(".nasabah_alamat a ON a.nasabah_id=ns.nasabah_id WHERE ns.nasabah_id IN (SELECT no_cif FROM ") +
           db + QStringLiteral(".view_nasabah_id) AND ns.nasabah_id NOT IN (SELECT id_pihak_lawan FROM ") + db +
           QStringLiteral(".mirel_f0016) ON DUPLICATE KEY UPDATE ") + updates.join(QStringLiteral(", "));
}

// Only new customers are added; rows of customers that left the view go
// when at least one new customer is found. All in one transaction.
ImportRun importCounterparties(DataModule& dm, const QDate&, const Office&, Progress& progress) {
    // Declining the prompt returns this run untouched; nothing is counted or changed.
    ImportRun run;
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Proses Import Data dari Database Core ?")))
        return run;
    const QString db = dm.session().NamaDatabase;
    const QString core = dm.session().NamaDatabaseCore;
    // Counted before any change. The count decides the early exit and is reused for the summary.
    const qint64 count = GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + newCustomers(db, core)).toLongLong();
    // With no new customers nothing runs, not even the DELETE, so rows of customers that left the
    // view stay.
    if (count == 0) {
        ShowMessageKind(dm.prompter(), 2, QStringLiteral("Maaf tidak ada data...!"));
        run.outcome = ImportRun::Outcome::NoData;
        return run;
    }
    // Two steps, one per statement below.
    progress.start(QString(), 2);
    // The DELETE runs first. IFNULL(no_cif,'') matters: one NULL in a NOT IN list makes the test
    // NULL for every row, and then nothing would be deleted.
    const QStringList statements = {
        QStringLiteral("DELETE FROM ") + db +
            QStringLiteral(".mirel_f0016 WHERE id_pihak_lawan NOT IN (SELECT IFNULL(no_cif,'') FROM ") + db +
            QStringLiteral(".view_nasabah_id)"),
        insertStatement(db, core)};
    // Both statements go to ExecSqlAll as one list. A false result becomes the Failed outcome
    // below.
    const bool done = ExecSqlAll(dm, statements);
    // Finished before the result is checked, so the progress closes on failure too.
    progress.finish();
    if (!done) {
        run.outcome = ImportRun::Outcome::Failed;
        run.error = QStringLiteral("a statement of the import failed (see the error log); nothing was changed");
        return run;
    }
    ShowMessageKind(dm.prompter(), 1, QStringLiteral("Proses Import Selesai..."));
    run.outcome = ImportRun::Outcome::Imported;
    // Uses the count taken before the import, e.g. 12 gives "12 counterparties added".
    run.summary = QStringLiteral("%1 counterparties added").arg(count);
    return run;
}

// Hooks importCounterparties in as this form's import, in place of the ledger import used by the
// position forms.
constexpr FormImport kCounterpartyImport{.run = importCounterparties};

using enum ColumnType;

// Shared by kewarganegaraan and negara, which both look up the same code table.
constexpr const char* kNegara = "mirel_ref_negara";

// kFlagDetail comes first and counts as field 1. That makes id_pihak_lawan field 2,
// nomor_identitas 4 and kewarganegaraan 8, the numbers kFileRules uses. page splits the entry form
// into two pages.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "Id Pihak Lawan", .required = true, .page = 1},
    {.name = "jenis_identitas", .type = Text, .width = 1, .caption = "Jenis Identitas",
     .codeTable = "mirel_ref_jenis_identitas", .codeName = "jenis_identitas", .page = 1},
    {.name = "nomor_identitas", .type = Text, .width = 25, .caption = "Nomor Identitas", .required = true, .page = 1,
     .control = "no_identitas"},
    {.name = "jenis_kelamin", .type = Text, .width = 1, .caption = "Jenis Kelamin",
     .codeTable = "mirel_ref_jenis_kelamin", .codeName = "jenis_kelamin", .page = 1},
    {.name = "nama_nasabah", .type = Text, .width = 50, .caption = "Nama Lengkap/Nama Badan Usaha", .page = 1,
     .control = "nama_usaha"},
    {.name = "npwp", .type = Text, .width = 25, .caption = "NPWP", .page = 1},
    {.name = "kewarganegaraan", .type = Text, .width = 2, .caption = "Kewarganegaraan", .codeTable = kNegara,
     .codeName = "negara", .page = 1, .control = "sandi_kewarganegaraan"},
    {.name = "negara", .type = Text, .width = 2, .caption = "Negara", .required = true, .codeTable = kNegara,
     .codeName = "negara", .page = 1, .control = "sandi_negara"},
    {.name = "jenis_usaha", .type = Text, .width = 3, .caption = "Jenis Usaha",
     .codeTable = "mirel_ref_jenis_kegiatan_usaha", .codeName = "jenis_kegiatan_usaha", .page = 1,
     .control = "sandi_jenis_usaha"},
    {.name = "hubungan_dengan_pelapor", .type = Text, .width = 2, .caption = "Hubungan Dengan Pelapor",
     .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank", .page = 2,
     .control = "sandi_hub_pelapor"},
    {.name = "golongan_pihak_lawan", .type = Text, .width = 3, .caption = "Golongan Pihak Lawan", .required = true,
     .codeTable = "mirel_ref_gol_pihak_lawan", .codeName = "gol_pihak_lawan", .page = 2,
     .control = "sandi_pihak_lawan"},
    {.name = "lembaga_pemeringkat", .type = Text, .width = 1, .caption = "Lembaga Peringkat/Rating",
     .codeTable = "mirel_ref_jenis_lembaga_pemeringkat", .codeName = "jenis_lembaga_pemeringkat", .page = 2,
     .control = "sandi_lembaga_peringkat"},
    // Checked among the ratings of the chosen agency (kWithin).
    {.name = "peringkat_pihak_lawan", .type = Text, .width = 2, .caption = "Peringkat/Rating Pihak Lawan",
     .codeTable = "mirel_ref_pemeringkat", .codeName = "pemeringkat", .page = 2},
    {.name = "tanggal_pemeringkat", .type = Date, .caption = "Tanggal Pemeringkat", .page = 2,
     .control = "tgl_pemeringkat"},
    {.name = "tanggal_lahir", .type = Date, .caption = "Tanggal Lahir", .page = 2, .control = "tgl_lahir"},
    {.name = "kab_kota", .type = Text, .width = 4, .caption = "Kab/Kota (DATIII)", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab", .page = 2, .control = "sandi_kab_kota"},
    {.name = "id_grup", .type = Text, .width = 20, .caption = "Nama Grup", .codeTable = "mirel_ref_group",
     .codeName = "nama_group", .page = 2, .control = "sandi_group"},
    {.name = "nama_grup", .type = Text, .width = 50, .caption = "Nama Grup", .page = 2, .control = "nm_sandi_group",
     .readOnly = true},
    {.name = "no_telpon", .type = Text, .width = 20, .caption = "Nomor Telpon", .required = true, .page = 2},
    {.name = "alamat", .type = Text, .width = 150, .caption = "Alamat", .required = true, .page = 2},
};
// The same column the import matches customers on through NOT IN.
constexpr const char* kKey[] = {"id_pihak_lawan"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {2, "id_pihak_lawan", always, kStripped},
    {4, "nomor_identitas", always, kStripped},
    {8, "kewarganegaraan", always, kStripped},
};

// A rating among those of the chosen agency; the group's name is its description.
constexpr CodeWithin kWithin[] = {{"peringkat_pihak_lawan", "sandi_lembaga_pemeringkat", "lembaga_pemeringkat"}};
// nama_grup is read-only and is filled from the description of the code chosen in id_grup.
constexpr DescriptionOf kDescriptions[] = {{"nama_grup", "id_grup"}};

// Import and search only.
constexpr ListButton kButtons[] = {kImport, kSearch};
// The entry hooks tie the rating to its agency and the group name to its code.
constexpr RecordHooks kHooks{.buttons = kButtons, .entry = {.codeWithin = kWithin, .descriptions = kDescriptions}};

// A NIK is sixteen digits once the file drops its separators.
constexpr RowCheck kRows[] = {
    {.rule = "nik",
     .column = "nomor_identitas",
     .condition = "t.jenis_identitas = '1' AND REGEXP_REPLACE(t.nomor_identitas, '[ .,/-]', '') NOT REGEXP '^[0-9]{16}$'",
     .message = "NIK harus 16 digit angka"},
};
// The NIK check removes space, dot, comma, slash and hyphen first. Example: "3201.0101/0101-0001"
// becomes "3201010101010001", sixteen digits, and passes; a 15-digit value fails. Rows with any
// other jenis_identitas are not checked.
constexpr FormChecks kChecks{.rows = kRows};

} // namespace

// No shape is given, unlike the position forms around it. Rows are keyed by id_pihak_lawan and
// filled by the counterparty import.
constinit const FormDecl kForm0016{
    .code = "0016",
    .caption = "Form 0016 - Daftar Pihak Lawan",
    .table = "mirel_f0016",
    .columns = kColumns,
    .keyColumns = kKey,
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
    .import = &kCounterpartyImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
