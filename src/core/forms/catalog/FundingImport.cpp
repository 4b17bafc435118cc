/*
 * Provides the pieces the funding imports combine: set-based statements take the SQL-expression
 * builders, and account-by-account code takes their C++ twins, which decide the same values for
 * risk level, data status, blocked balance and block reason. The balance builders return GROUP BY
 * subqueries of per-account totals up to a date. Core prefixes core-database names, SqlNumber and
 * SqlDay format values for pasting, and RunAll executes a prepared statement list in one
 * transaction while reporting progress.
 */
#include "core/forms/catalog/FundingImport.h"

#include "core/base/Progress.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel::forms::funding {

namespace {

// The six due-diligence scores over 7 (not 6: the bank's own rule).
QString scoreOf(const QString& alias) {
    // MySQL's / returns a decimal result, so six scores summing to 14 give 2.0000 rather than a
    // truncated integer.
    return QStringLiteral("((%1.no_identitas_nilai + %1.lokasi_usaha_nilai + %1.bidang_usaha_nilai + "
                          "%1.nilai_transaksi_nilai + %1.kegiatan_usaha_nilai + %1.struktur_kepemilikkan_nilai) / 7)")
        .arg(alias);
}

// The value is handed over as millionths, so 141 becomes 1,410,000 and compares as 1.41.
Decimal hundredths(int value) { return Decimal::fromMillionths(Int128(value) * 10000); }

QString monthOf(const QDate& date) {
    const QDate first(date.year(), date.month(), 1);
    // Gives an inclusive BETWEEN range from the first to the last day of the date's month. For a
    // date in February of a leap year that is the 1st through the 29th.
    return SqlDate(first) + QStringLiteral(" AND ") + SqlDate(first.addMonths(1).addDays(-1));
}

} // namespace

QString Core(DataModule& dm) { return db::QuoteIdentifier(dm.session().NamaDatabaseCore) + QLatin1Char('.'); }

// No score (no due-diligence row) gives an empty level. Scores from 1.41 through 2.30 give '2' and
// from 2.31 through 3.00 give '3'. Anything else, including 1.405 or 2.305, gives '1', matching
// the CASE in RiskLevelSql.
QString RiskLevel(const std::optional<Decimal>& score) {
    if (!score)
        return {};
    auto within = [&](int from, int to) { return *score >= hundredths(from) && *score <= hundredths(to); };
    if (within(141, 230))
        return QStringLiteral("2");
    if (within(231, 300))
        return QStringLiteral("3");
    return QStringLiteral("1");
}

// A missing due-diligence row is detected through the alias's nasabah_id being NULL after an outer
// join, and yields ''.
QString RiskLevelSql(const QString& alias) {
    const QString s = scoreOf(alias);
    return QStringLiteral("IF(%1.nasabah_id IS NULL, '', CASE WHEN %2 BETWEEN 1.00 AND 1.40 THEN '1' "
                          "WHEN %2 BETWEEN 1.41 AND 2.30 THEN '2' WHEN %2 BETWEEN 2.31 AND 3.00 THEN '3' ELSE '1' END)")
        .arg(alias, s);
}

// nullopt only when the customer has no row. Otherwise the first column holds the averaged score.
std::optional<Decimal> RiskScore(DataModule& dm, const QString& customer) {
    db::Result r = dm.con().query(QStringLiteral("SELECT ") + scoreOf(QStringLiteral("c")) + QStringLiteral(" FROM ") +
                                  Core(dm) + QStringLiteral("nasabah_cdd_edd c WHERE c.nasabah_id=") + QuoteSql(customer));
    if (!r.next())
        return std::nullopt;
    return r.decimal(0);
}

// customer is SQL text (a column or a quoted literal). The result is '1' when a verified update
// falls in the report month, else '2'.
QString DataStatusSql(DataModule& dm, const QString& customer, const QDate& reportDate) {
    return QStringLiteral("IF(EXISTS(SELECT 1 FROM ") + Core(dm) +
           QStringLiteral("nasabah_update u WHERE u.nasabah_id = ") + customer +
           QStringLiteral(" AND u.verifikasi = 1 AND DATE(u.tgl_update) BETWEEN ") + monthOf(reportDate) +
           QStringLiteral("), '1', '2')");
}

QString DataStatus(DataModule& dm, const QString& customer, const QDate& reportDate) {
    const QString updates = GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) FROM ") + Core(dm) +
                                                QStringLiteral("nasabah_update WHERE nasabah_id=") + QuoteSql(customer) +
                                                QStringLiteral(" AND verifikasi=1 AND DATE(tgl_update) BETWEEN ") +
                                                monthOf(reportDate));
    // toLongLong gives 0 for an empty or unparsable count, so such cases fall to '2'.
    return updates.toLongLong() > 0 ? QStringLiteral("1") : QStringLiteral("2");
}

// Balance per savings account is 100-series principal minus 200-series principal, over every
// transaction up to the date.
QString SavingsBalancesSql(DataModule& dm, const QDate& date) {
    return QStringLiteral("SELECT no_rekening, sum(if(floor(my_kode_trans/100)=1,pokok,0)) - "
                          "sum(if(floor(my_kode_trans/100)=2,pokok,0)) AS saldo FROM ") +
           dm.qualified(QStringLiteral("tabtrans")) + QStringLiteral(" WHERE tgl_trans <= ") + SqlDate(date) +
           QStringLiteral(" GROUP BY no_rekening");
}

// The deposit version reads pokok_trans and counts NULL amounts as 0.
QString DepositBalancesSql(DataModule& dm, const QDate& date) {
    return QStringLiteral("SELECT no_rekening, sum(if(floor(my_kode_trans/100)=1,IFNULL(pokok_trans,0),0)) - "
                          "sum(if(floor(my_kode_trans/100)=2,IFNULL(pokok_trans,0),0)) AS saldo FROM ") +
           dm.qualified(QStringLiteral("deptrans")) + QStringLiteral(" WHERE tgl_trans <= ") + SqlDate(date) +
           QStringLiteral(" GROUP BY no_rekening");
}

// Clamps the blocked amount into [0, balance]. A blocked 800 on a balance of 500 gives 500, and a
// balance of −20 gives 0.
QString BlockedSql(DataModule& dm, const QString& account, const QString& balance, const QDate& date) {
    return QStringLiteral("GREATEST(LEAST(IFNULL(") + Core(dm) + QStringLiteral("TabGetSaldoBlokir(") + account +
           QStringLiteral(", ") + SqlDate(date) + QStringLiteral("), 0), ") + balance + QStringLiteral("), 0)");
}

Decimal Blocked(DataModule& dm, const QString& account, const Decimal& balance, const QDate& date) {
    const QString value = GetSqlValue(dm, QStringLiteral("SELECT ") + Core(dm) + QStringLiteral("TabGetSaldoBlokir(") +
                                              QuoteSql(account) + QStringLiteral(", ") + SqlDate(date) +
                                              QLatin1Char(')'));
    // A value that does not parse counts as nothing blocked.
    Decimal blocked = Decimal::parse(value).value_or(Decimal());
    if (balance < blocked)
        blocked = balance;
    return blocked.isNegative() ? Decimal() : blocked;
}

// A zero block yields an empty reason. A positive block with a blank reason yields '99'. Otherwise
// the trimmed reason is used, which is empty again for a negative block with no reason.
QString BlockReasonSql(const QString& reason, const QString& blocked) {
    return QStringLiteral("IF(%2 = 0, '', IF(TRIM(IFNULL(%1, '')) = '' AND %2 > 0, '99', TRIM(IFNULL(%1, ''))))")
        .arg(reason, blocked);
}

QString BlockReason(const QString& reason, const Decimal& blocked) {
    if (blocked.isZero())
        return {};
    const QString trimmed = reason.trimmed();
    return trimmed.isEmpty() && !blocked.isNegative() ? QStringLiteral("99") : trimmed;
}

QString SqlNumber(const Decimal& value) { return value.toString(); }

// An invalid date is written as the SQL NULL keyword instead of a date literal.
QString SqlDay(const QDate& date) { return date.isValid() ? SqlDate(date) : QStringLiteral("NULL"); }

void RunAll(DataModule& dm, const QStringList& statements, Progress* progress) {
    if (progress)
        progress->start(QStringLiteral("Import"), statements.size());
    // Every statement runs on one connection inside one transaction, and commit is reached only
    // after the last exec returns. If an exec throws, commit is skipped and progress is never
    // finished.
    db::Transaction tx(dm.con());
    qint64 done = 0;
    for (const QString& s : statements) {
        dm.con().exec(TagStatement(dm.session().UserLogin, s));
        if (progress)
            progress->step(++done);
    }
    tx.commit();
    if (progress)
        progress->finish();
}

} // namespace mirel::forms::funding
