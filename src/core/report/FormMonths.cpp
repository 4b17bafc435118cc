/*
 * Builds, without running them, the statements that record, forget or copy which month each form's
 * rows hold in mirel_bulan_form, keyed by place (kode_arsip) and form code. FormsOfOtherMonths
 * reads the registered forms recorded with a month other than the chosen one, OtherMonthsQuestion
 * groups them by month into a single question, and ConfirmFormMonths asks it only when that list
 * is not empty.
 */
#include "core/report/FormMonths.h"

#include "core/base/Dates.h"
#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel {

namespace {

const char* const kColumns = " (kode_arsip, kode_form, tgl_laporan, sandi_kantor, sumber) ";

QString table(DataModule& dm) { return dm.qualified(QStringLiteral("mirel_bulan_form")); }

QString monthText(const ReportMonth& month) {
    return MonthNameID(month.month()) + QLatin1Char(' ') + QString::number(month.year());
}

} // namespace

// Each form gets one row for the form tables' place with the month's last day, so a month built
// from 5 Aug 2016 stores 2016-08-31; a form already recorded there has month, scope and source
// overwritten by ON DUPLICATE KEY UPDATE.
QString RecordFormMonthStatement(DataModule& dm, const QStringList& formCodes, const ReportMonth& month,
                                 const QString& officeScope, const char* source) {
    QStringList rows;
    for (const QString& code : formCodes)
        rows << QStringLiteral("(") + QuoteSql(FormTablesPlace()) + QStringLiteral(", ") + QuoteSql(code) +
                    QStringLiteral(", ") + SqlDate(month.lastDay()) + QStringLiteral(", ") + QuoteSql(officeScope) +
                    QStringLiteral(", ") + QuoteSql(QString::fromLatin1(source)) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO ") + table(dm) + QString::fromLatin1(kColumns) + QStringLiteral("VALUES ") +
           rows.join(QStringLiteral(", ")) +
           QStringLiteral(" ON DUPLICATE KEY UPDATE tgl_laporan=VALUES(tgl_laporan), "
                          "sandi_kantor=VALUES(sandi_kantor), sumber=VALUES(sumber)");
}

QString ForgetFormMonthStatement(DataModule& dm, const QStringList& formCodes) {
    QStringList codes;
    for (const QString& code : formCodes)
        codes << QuoteSql(code);
    // Only the form tables' records go; restore points and archives keep theirs.
    return QStringLiteral("DELETE FROM ") + table(dm) + QStringLiteral(" WHERE kode_arsip=") +
           QuoteSql(FormTablesPlace()) + QStringLiteral(" AND kode_form IN (") + codes.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString LoadedFormMonthStatement(DataModule& dm, const QString& formCode, const QDate& month, const char* source) {
    // An invalid date means the load named no month, so the record is dropped rather than left
    // with an older month.
    if (!month.isValid())
        return ForgetFormMonthStatement(dm, {formCode});
    return RecordFormMonthStatement(dm, {formCode}, ReportMonth(month), AllOfficesScope(), source);
}

QStringList CopyFormMonthsStatements(DataModule& dm, const QString& from, const QString& to) {
    // The DELETE must run first: the copy then leaves `to` with exactly the records of `from` and
    // none of its own old ones.
    return {QStringLiteral("DELETE FROM ") + table(dm) + QStringLiteral(" WHERE kode_arsip=") + QuoteSql(to),
            QStringLiteral("INSERT INTO ") + table(dm) + QString::fromLatin1(kColumns) + QStringLiteral("SELECT ") +
                QuoteSql(to) + QStringLiteral(", kode_form, tgl_laporan, sandi_kantor, sumber FROM ") + table(dm) +
                QStringLiteral(" WHERE kode_arsip=") + QuoteSql(from)};
}

QList<FormOfOtherMonth> FormsOfOtherMonths(DataModule& dm, const ReportMonth& month, const QString& place) {
    // The inner join drops forms with no record at place and records of unregistered forms;
    // records are compared by their stored last day.
    db::Result r = dm.con().query(
        QStringLiteral("SELECT r.kode_form, b.tgl_laporan FROM ") +
        dm.qualified(QStringLiteral("mirel_ref_kode_form")) + QStringLiteral(" r JOIN ") + table(dm) +
        QStringLiteral(" b ON b.kode_form = r.kode_form AND b.kode_arsip=") + QuoteSql(place) +
        QStringLiteral(" WHERE b.tgl_laporan <> ") + SqlDate(month.lastDay()) + QStringLiteral(" ORDER BY r.kode_form"));
    QList<FormOfOtherMonth> out;
    while (r.next())
        out << FormOfOtherMonth{r.text(0), ReportMonth(r.date(1))};
    return out;
}

QString OtherMonthsQuestion(const QList<FormOfOtherMonth>& forms, const ReportMonth& month) {
    // One line per month held, its forms in form order.
    QList<ReportMonth> months;
    QList<QStringList> codes;
    for (const FormOfOtherMonth& f : forms) {
        // Months keep the order they first appear in; forms arrive in code order, so 0100 (July),
        // 0200 (June), 0300 (July) give a July line "0100, 0300" before a June line "0200".
        qsizetype at = months.indexOf(f.month);
        if (at < 0) {
            months << f.month;
            codes << QStringList();
            at = months.size() - 1;
        }
        codes[at] << f.formCode;
    }
    QString text = QStringLiteral("Data pada tabel form bukan data bulan ") + monthText(month) + QStringLiteral(":\n");
    for (qsizetype i = 0; i < months.size(); ++i)
        text += QStringLiteral("Form ") + codes[i].join(QStringLiteral(", ")) +
                QStringLiteral(" berisi data bulan ") + monthText(months[i]) + QLatin1Char('\n');
    return text + QStringLiteral("Lanjutkan ?");
}

bool ConfirmFormMonths(DataModule& dm, const ReportMonth& month, const QString& place) {
    const QList<FormOfOtherMonth> other = FormsOfOtherMonths(dm, month, place);
    // The read runs before any prompt, and with no mismatch the user is never asked.
    return other.isEmpty() || ShowMessageKind(dm.prompter(), 3, OtherMonthsQuestion(other, month));
}

} // namespace mirel
