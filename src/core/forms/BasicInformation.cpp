/*
 * Loads and saves Form 0000's single row. LoadBasicInformation reads every declared column of the
 * first row, turning dates into ISO text and numbers into decimal text. It then fills blank
 * identity fields with defaults and works out the bank code. The save first checks the texts with
 * TextProblem, then runs a DELETE and the INSERT that BasicInformationInsert builds in kSaveOrder,
 * together through ExecSqlAll.
 */
#include "core/forms/BasicInformation.h"

#include "core/base/Prompter.h"
#include "core/data/Session.h"
#include "core/common/Offices.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/EntryRules.h"
#include "core/forms/FormCatalog.h"

#include <QDate>

namespace mirel::forms {

namespace {

// FindForm's result is dereferenced without a check, so the catalogue must hold form "0000".
const FormDecl& form0000() { return *FindForm(QStringLiteral("0000")); }

QString text(const char* s) { return QString::fromUtf8(s); }

// The save names its columns in this order; the update part repeats all but flag_detail.
constexpr const char* kSaveOrder[] = {
    "flag_detail", "nama_bpr", "alamat_bpr", "dati2_bpr", "wilayah_kerja_ojk", "no_telp", "email", "npwp",
    "situs_web", "penanggung_jawab_nama", "penanggung_jawab_bagian", "penanggung_jawab_no_telp",
    "penanggung_jawab_email", "dividen_nominal", "dividen_tahun", "bonus_tahunan", "flag_audit_kap",
    "informasi_audit_nama_kap", "informasi_audit_nama_ap", "informasi_audit_no_sttd_kap",
    "informasi_audit_no_sttd_ap", "informasi_audit_pemerikasaan", "nilai_nominal_per_saham", "flag_penawaran_saham",
    "izin_pva", "tanggal_izin_pva", "jumlah_pva", "flag_ebanking", "flag_penyelenggara_ti", "penyelenggara_ti_npwp",
    "penyelenggara_ti_nama", "flag_laku_pandai", "laku_pandai_jumlah_agen", "perubahan_kepemilikan_no_akta_rups",
    "perubahan_kepemilikan_tgl_rups", "nama_ultimate_shareholder1", "nama_ultimate_shareholder2",
    "nama_ultimate_shareholder3", "nama_ultimate_shareholder4", "nama_ultimate_shareholder5",
    "nama_ultimate_shareholder6", "nama_ultimate_shareholder7", "nama_ultimate_shareholder8",
    "nama_ultimate_shareholder9", "nama_ultimate_shareholder10",
};

// A flag column holds 1 or 2; anything else reads as not ticked.
QString flag(const QString& v) { return v.trimmed() == QLatin1String(kFlagYes) ? kFlagYes : kFlagNo; }

// flag_detail starts with "flag_" but holds the fixed detail code, so it is kept out of the 1/2
// normalisation.
bool isFlag(const char* column) { return QByteArrayView(column).startsWith("flag_") && QByteArrayView(column) != "flag_detail"; }

} // namespace

BasicInformation LoadBasicInformation(DataModule& dm, const QString& institutionCode) {
    const Session& s = dm.session();
    const FormDecl& f = form0000();
    BasicInformation out;
    QStringList names;
    for (const ColumnDecl& c : f.columns)
        names << db::QuoteIdentifier(text(c.name));
    // LIMIT 1 with no ORDER BY reads whichever row comes first; the save's DELETE before each
    // insert keeps the table to that one row.
    db::Result r = dm.con().query(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                  QualifiedTable(f, s.NamaDatabase) + QStringLiteral(" LIMIT 1"));
    const bool found = r.next();
    // i follows the SELECT's column order, which is the same declaration order used to build
    // `names` above.
    int i = 0;
    for (const ColumnDecl& c : f.columns) {
        QString v;
        // With no row, or a NULL column, the value stays empty, which lets defaultTo below fill
        // it.
        if (found && !r.isNull(i)) {
            if (c.type == ColumnType::Date)
                v = r.date(i).isValid() ? r.date(i).toString(Qt::ISODate) : QString();
            else if (c.type == ColumnType::Number)
                v = r.decimal(i).toString();
            else
                v = r.text(i);
        }
        out.values.insert(text(c.name), v);
        ++i;
    }
    // Only a blank or whitespace-only value is replaced, so a stored value always wins over the
    // set-up's.
    const auto defaultTo = [&](const char* column, const QString& fallback) {
        if (out.values.value(text(column)).trimmed().isEmpty())
            out.values.insert(text(column), fallback);
    };
    defaultTo("nama_bpr", s.NamaBank);
    defaultTo("alamat_bpr", GetParameter(dm, QStringLiteral("APP_ALAMAT_LEMBAGA"), QString()));
    defaultTo("dati2_bpr", QStringLiteral("0102"));
    defaultTo("wilayah_kerja_ojk", QStringLiteral("021"));
    defaultTo("no_telp", s.TelpFaxBank);
    out.sandiBank = institutionCode;
    // For example, an institution code of "  " counts as blank, so the bank code comes from the
    // first office matching the user's branch code; with no such office it stays empty.
    if (institutionCode.trimmed().isEmpty()) {
        const QList<Office> office = Offices(dm, {.filter = OfficeFilter::Code, .code = s.KodeCabangUser});
        out.sandiBank = office.isEmpty() ? QString() : office.front().sandiBank;
    }
    return out;
}

// Every other report kind requires none of the audit fields.
QStringList AuditFieldsRequired(int reportKind) {
    if (reportKind != 3)
        return {};
    return {QStringLiteral("informasi_audit_nama_kap"), QStringLiteral("informasi_audit_nama_ap"),
            QStringLiteral("informasi_audit_pemerikasaan")};
}

bool BasicInformationSaveAllowed(DataModule& dm) {
    return CheckMenuAccess(dm, dm.session().UserLogin, QStringLiteral("fr_FormMirel0000Insert"),
                           QStringLiteral("Form 0000 - Informasi Pokok BPR Pelapor Insert"), false);
}

QString BasicInformationInsert(const QString& database, const RecordValues& values) {
    const FormDecl& f = form0000();
    RecordValues v = values;
    // Not on the window: the same every month.
    v.insert(QStringLiteral("izin_pva"), QStringLiteral("2"));
    v.insert(QStringLiteral("tanggal_izin_pva"), QString());
    v.insert(QStringLiteral("jumlah_pva"), QStringLiteral("0"));
    QStringList columns, inserted, updates;
    for (const char* name : kSaveOrder) {
        // Each name in kSaveOrder must be a declared column, because findColumn's result is
        // dereferenced unchecked.
        const ColumnDecl& c = *f.findColumn(name);
        const QString raw = v.value(text(name));
        // flag_detail is always written as 'D01' whatever the caller passed. Other flag columns
        // become '1' or '2' through flag(): for example, " 1 " gives '1', and "0" or "" gives '2'.
        const QString value = std::string_view(name) == "flag_detail" ? QStringLiteral("'D01'")
                              : isFlag(name)                         ? QLatin1Char('\'') + flag(raw) + QLatin1Char('\'')
                                                                     : SqlValue(c, raw);
        columns << QLatin1Char('`') + text(name) + QLatin1Char('`');
        inserted << value;
        // Leaving flag_detail out of the update list means a duplicate key keeps the stored
        // flag_detail as it is.
        if (std::string_view(name) != "flag_detail")
            updates << QLatin1Char('`') + text(name) + QStringLiteral("`=") + value;
    }
    // ON DUPLICATE KEY UPDATE lets the one statement either add the row or overwrite a row with
    // the same key.
    return QStringLiteral("INSERT INTO ") + QualifiedTable(f, database) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + inserted.join(QStringLiteral(", ")) +
           QStringLiteral(") ON DUPLICATE KEY UPDATE ") + updates.join(QStringLiteral(", "));
}

bool BasicInformationTextsFit(DataModule& dm, const RecordValues& values) {
    const QString problem = TextProblem(form0000().columns, values);
    if (problem.isEmpty())
        return true;
    // The problem text is shown as TextProblem worded it, and the save stops before any statement
    // runs.
    ShowMessageKind(dm.prompter(), 2, problem);
    return false;
}

bool SaveBasicInformation(DataModule& dm, const RecordValues& values) {
    if (!BasicInformationTextsFit(dm, values))
        return false;
    const QString database = dm.session().NamaDatabase;
    // DELETE, not TRUNCATE: inside the transaction a failed insert keeps the old row.
    return ExecSqlAll(dm,
                      {QStringLiteral("DELETE FROM ") + QualifiedTable(form0000(), database),
                       BasicInformationInsert(database, values)},
                      true);
}

} // namespace mirel::forms
