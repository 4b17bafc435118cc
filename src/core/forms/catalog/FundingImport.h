#pragma once
// What the funding-side imports (Forms 1100, 1200, 1300) share: the customer's
// risk level and data status, a savings account's balance and blocked amount,
// and the run of an import's statements in one transaction. Each comes as the
// statements' SQL and as the one-account reading the per-account procedures
// take, so the two paths read the same rules.
#include "core/base/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms::funding {

// The core-banking database, quoted, with its dot.
QString Core(DataModule& dm);

// Risk level of a due-diligence score (the six scores over 7): "1" from 1.00
// to 1.40, "2" from 1.41 to 2.30, "3" from 2.31 to 3.00, "1" for any other
// score (1.405 and 3.5 too); "" for a customer without scores.
QString RiskLevel(const std::optional<Decimal>& score);
// The same over a LEFT JOINed nasabah_cdd_edd row `alias`.
QString RiskLevelSql(const QString& alias);
// The score of a customer's row of nasabah_cdd_edd, none without one.
std::optional<Decimal> RiskScore(DataModule& dm, const QString& customer);

// Data status: "1" when the customer has a verified update within the report
// date's month, else "2". As SQL over a customer expression, and per customer.
QString DataStatusSql(DataModule& dm, const QString& customer, const QDate& reportDate);
QString DataStatus(DataModule& dm, const QString& customer, const QDate& reportDate);

// The savings balance at the date of every account, grouped (account, saldo),
// the statements' form of GetSavingsBalance; likewise the deposits.
QString SavingsBalancesSql(DataModule& dm, const QDate& date);
QString DepositBalancesSql(DataModule& dm, const QDate& date);

// The core's blocked amount of a savings account, capped by the balance and
// never below 0. SQL over an account and a balance expression; per account.
QString BlockedSql(DataModule& dm, const QString& account, const QString& balance, const QDate& date);
Decimal Blocked(DataModule& dm, const QString& account, const Decimal& balance, const QDate& date);

// The reason written for a blocked amount: none while nothing is blocked,
// else the master's reason trimmed, "99" when it is blank.
QString BlockReasonSql(const QString& reason, const QString& blocked);
QString BlockReason(const QString& reason, const Decimal& blocked);

// A decimal or a date as an SQL literal (NULL for no date).
QString SqlNumber(const Decimal& value);
QString SqlDay(const QDate& date);

// Runs the statements in one transaction, the gauge (when one is given)
// moving a step per statement: the first failure throws db::DbError and
// nothing is changed.
void RunAll(DataModule& dm, const QStringList& statements, Progress* progress = nullptr);

} // namespace mirel::forms::funding
