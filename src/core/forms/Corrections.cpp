#include "core/forms/Corrections.h"

#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/common/ProcessFormats.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/FormDecl.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/RecordStatements.h"
#include "core/report/FormLock.h"

#include <QScopeGuard>
#include <algorithm>

namespace mirel::forms {

namespace {

// Passes of one spread correction, a last guard: each pass leaves less than
// the one before, so the real runs end long before.
constexpr int kMaxPasses = 200;

const Decimal kOne = Decimal::fromInt(1);
const Decimal kHundred = Decimal::fromInt(100);
const Decimal kThousand = Decimal::fromInt(1000);

QString id(const char* name) { return db::QuoteIdentifier(QString::fromUtf8(name)); }

// floor(a / b) for whole b > 0, on exact millionths.
qint64 floorDiv(const Decimal& a, qint64 b) {
    const Int128 unit = Decimal::fromInt(1).millionths();
    const Int128 d = unit * b;
    Int128 q = a.millionths() / d;
    if (a.millionths() % d != 0 && a.millionths() < 0)
        --q;
    return qint64(q);
}

// a × 100 ÷ b to six places, cut (not rounded); b > 0.
Decimal percentOf(const Decimal& a, const Decimal& b) {
    return Decimal::fromMillionths(a.millionths() * 100 * Decimal::fromInt(1).millionths() / b.millionths());
}

struct Context {
    DataModule& dm;
    const FormDecl& form;
    const ReconciliationDecl& decl;
    const CorrectionDecl& c;
    const Office& office;
    QString table;

    QString officeCondition() const {
        return id(decl.officeColumn) + QLatin1Char('=') + QuoteSql(office.sandiCabang);
    }
    // A correction moves only rows its figure sums: those in scope that meet
    // its condition.
    QString extra() const {
        QString sql;
        if (*decl.scope)
            sql += QStringLiteral(" AND ") + QString::fromUtf8(decl.scope);
        if (*c.condition)
            sql += QStringLiteral(" AND ") + QString::fromUtf8(c.condition);
        return sql;
    }
    // The row update of one amount (a number or a column of a join).
    // The net balance first: an amount computed from the column reads it
    // before the column itself changes.
    QString setClause(const QString& prefix, const QString& amount) const {
        QString set;
        if (c.netSign != 0)
            set += prefix + id(decl.netColumn) + QStringLiteral(" = ") + prefix + id(decl.netColumn) +
                   (c.netSign > 0 ? QStringLiteral(" + ") : QStringLiteral(" - ")) + amount + QStringLiteral(", ");
        return set + prefix + id(c.column) + QStringLiteral(" = ") + prefix + id(c.column) + QStringLiteral(" + ") + amount;
    }
    void exec(const QString& sql) const { dm.con().exec(TagStatement(dm.session().UserLogin, sql)); }
};

// One pass of the spread correction.
struct Pass {
    Decimal step; // whole step of counted mode, the sign in percentage mode
    Decimal p;    // percentage; 0 in counted mode
    qint64 limit = -1; // rows at most (counted mode), -1: no limit

    bool counted() const { return p.isZero(); }
    // The amount a row moves by, in SQL over its column.
    QString amount(const QString& column) const {
        if (counted())
            return step.toString();
        return step.toString() + QStringLiteral(" * FLOOR((") + p.toString() + QStringLiteral("/100)*") + column +
               QLatin1Char(')');
    }
};

// Parameters of the next pass from the difference and the ledger figure;
// nullopt when no pass can narrow it (the mends of the endless cases).
std::optional<Pass> passFor(const CorrectionDecl& c, const Decimal& d, const Decimal& ledger) {
    const Decimal r = d.abs();
    if (r < kOne)
        return std::nullopt; // whole units cannot clear a fraction
    const Decimal sign = d.isNegative() ? Decimal::fromInt(-1) : kOne;
    Pass pass{.step = sign, .p = {}, .limit = -1};
    if (r <= kThousand) {
        qint64 h = 1;
        if (r > kHundred) {
            h = floorDiv(r, 100);
            pass.step = sign * Decimal::fromInt(h);
        }
        pass.limit = qAbs(floorDiv(d, h));
        return pass;
    }
    if (ledger.isZero())
        return std::nullopt; // no share of nothing
    pass.p = percentOf(r, ledger.abs());
    if (c.capAt85 && pass.p > kHundred)
        pass.p = Decimal::fromInt(85);
    return pass;
}

Decimal figureValue(DataModule& dm, const QString& sql) {
    return Decimal::parse(GetSqlValue(dm, sql)).value_or(Decimal());
}

Decimal nominativeOf(const Context& x) {
    const ReconFigureDecl& f = x.decl.figures[size_t(x.c.figure)];
    QString where = QStringLiteral(" WHERE ") + x.officeCondition();
    if (*x.decl.scope)
        where += QStringLiteral(" AND ") + QString::fromUtf8(x.decl.scope);
    return figureValue(x.dm, QStringLiteral("SELECT ") + QString::fromUtf8(f.nominative) + QStringLiteral(" FROM ") +
                                 x.table + where);
}

// The rows a pass reads, in key order: key, value, amount.
QString passRows(const Context& x, const Pass& pass) {
    return QStringLiteral("SELECT ") + id(x.decl.key) + QStringLiteral(" AS k, ") + id(x.c.column) +
           QStringLiteral(" AS v, ") + pass.amount(id(x.c.column)) + QStringLiteral(" AS adj FROM ") + x.table +
           QStringLiteral(" WHERE ") + id(x.c.column) + QStringLiteral(" > ") + pass.step.abs().toString() + x.extra() +
           QStringLiteral(" AND ") + x.officeCondition();
}

// The rows a pass changes, as the row-by-row loop would take them: those
// whose amount lies strictly between 0 and their value, in key order, until
// the difference is used up (the row that uses it up included) or, in
// counted mode, `limit` rows are done.
QString passChanges(const Context& x, const Pass& pass, const Decimal& r) {
    QString sql = QStringLiteral("SELECT k, adj FROM (SELECT k, adj, SUM(ABS(adj)) OVER (ORDER BY k) AS run, "
                                 "ROW_NUMBER() OVER (ORDER BY k) AS n FROM (") +
                  passRows(x, pass) + QStringLiteral(") a WHERE ABS(adj) > 0 AND ABS(adj) < v) b WHERE run - ABS(adj) < ") +
                  r.toString();
    if (pass.limit >= 0)
        sql += QStringLiteral(" AND n <= ") + QString::number(pass.limit);
    return sql;
}

class Runner {
public:
    Runner(const Context& x, bool perRow, Progress& progress) : x_(x), perRow_(perRow), progress_(progress) {}

    CorrectionRun run() {
        CorrectionRun out;
        const Reconciliation now = Reconcile(x_.dm, x_.form, x_.office);
        const Decimal ledger = now.figures.value(x_.c.figure).ledger;
        const Decimal nominative = now.figures.value(x_.c.figure).nominative;
        const Decimal d = ledger - nominative;
        out.remaining = d;
        // The consolidated entry shows the offices together and corrects none.
        if (d.isZero() || x_.office.consolidated())
            return out;
        const bool oneRow = d.abs() > Decimal::fromInt(now.rows);
        const bool stepped = !oneRow && x_.c.kind == CorrectionKind::Stepped;
        const char* question = !oneRow && !stepped && x_.c.spreadQuestion ? x_.c.spreadQuestion : x_.c.question;
        if (!ShowMessageKind(x_.dm.prompter(), 3,
                             QString::fromUtf8(question) + FormatAmount(d, 2) + QStringLiteral(") ?"))) {
            out.outcome = CorrectionRun::Outcome::Declined;
            return out;
        }
        try {
            db::Transaction tx(x_.dm.con());
            if (oneRow)
                out.changed = correctOneRow(d);
            else if (stepped)
                out.changed = correctStepped(d, ledger, nominative);
            else
                out.changed = correctSpread(d, ledger, nominative);
            tx.commit();
        } catch (const db::DbError& e) {
            LogSqlFailure(x_.dm, QStringLiteral("Adjustment ") + QString::fromUtf8(x_.c.column), e);
            out.outcome = CorrectionRun::Outcome::Failed;
            out.error = e.message();
            return out;
        }
        out.outcome = out.changed > 0 ? CorrectionRun::Outcome::Corrected : CorrectionRun::Outcome::Nothing;
        out.remaining = ledger - nominativeOf(x_);
        return out;
    }

private:
    // The whole difference on the account holding the largest value above it.
    qint64 correctOneRow(const Decimal& d) {
        const QString column = id(x_.c.column);
        const QString key = GetSqlValue(
            x_.dm, QStringLiteral("SELECT ") + id(x_.decl.key) + QStringLiteral(" FROM ") + x_.table +
                       QStringLiteral(" WHERE ") + column + QStringLiteral(" > ") + d.abs().toString() +
                       x_.extra() + QStringLiteral(" AND ") + x_.officeCondition() + QStringLiteral(" ORDER BY ") + column +
                       QStringLiteral(" DESC, ") + id(x_.decl.key) + QStringLiteral(" LIMIT 1"));
        if (key.isEmpty())
            return 0;
        updateRow(key, d);
        return 1;
    }

    // One pass of ±1 (±1000 above 1000) on as many rows as whole steps fit.
    qint64 correctStepped(const Decimal& d, const Decimal& ledger, const Decimal& nominative) {
        const Decimal r = d.abs();
        const qint64 unit = r > kThousand ? 1000 : 1;
        const Decimal q = Decimal::fromInt(nominative <= ledger ? unit : -unit);
        // The gauge's maximum; a fraction of a step moves no row.
        const qint64 steps = qAbs(floorDiv(d, unit));
        if (steps == 0 || floorDiv(r, unit) == 0)
            return 0;
        const QString where = QStringLiteral(" WHERE ") + id(x_.c.column) + QStringLiteral(" > ") + q.abs().toString() +
                              x_.extra() + QStringLiteral(" AND ") + x_.officeCondition();
        progress_.start(QString::fromUtf8(x_.c.column), steps);
        qint64 changed = 0;
        if (perRow_) {
            for (const QString& key : keys(QStringLiteral("SELECT ") + id(x_.decl.key) + QStringLiteral(" FROM ") +
                                           x_.table + where + QStringLiteral(" ORDER BY ") + id(x_.decl.key))) {
                updateRow(key, q);
                progress_.step(++changed);
                if (changed >= steps)
                    break;
            }
        } else {
            changed = qint64(x_.dm.con().exec(TagStatement(
                x_.dm.session().UserLogin, QStringLiteral("UPDATE ") + x_.table + QStringLiteral(" SET ") +
                                               x_.setClause(QString(), q.toString()) + where + QStringLiteral(" ORDER BY ") +
                                               id(x_.decl.key) + QStringLiteral(" LIMIT ") + QString::number(steps))));
            progress_.step(changed);
        }
        progress_.finish();
        return changed;
    }

    // Pass after pass until the difference is gone, a pass moves no row, or
    // what is left cannot be cleared in whole units.
    qint64 correctSpread(Decimal d, const Decimal& ledger, Decimal nominative) {
        qint64 changed = 0;
        for (int passes = 0; passes < kMaxPasses && !d.isZero(); ++passes) {
            const std::optional<Pass> pass = passFor(x_.c, d, ledger);
            if (!pass)
                break;
            const auto [rows, moved] = perRow_ ? passRowByRow(*pass, d.abs()) : passSetBased(*pass, d.abs());
            if (rows == 0)
                break;
            changed += rows;
            // The figure on the screen runs with the amounts applied.
            nominative += moved;
            d = ledger - nominative;
        }
        return changed;
    }

    // Counted mode: every row that qualifies moves by the step, the first
    // ones in key order, as many as the pass allows. Percentage mode: all
    // rows that qualify when their amounts do not use up the difference,
    // else the first ones until it is used up, chosen into a work table.
    std::pair<qint64, Decimal> passSetBased(const Pass& pass, const Decimal& r) {
        const QString column = id(x_.c.column);
        const QString amount = pass.amount(column);
        const QString where = QStringLiteral(" WHERE ") + column + QStringLiteral(" > ") + pass.step.abs().toString() +
                              x_.extra() + QStringLiteral(" AND ") + x_.officeCondition() + QStringLiteral(" AND ABS(") +
                              amount + QStringLiteral(") > 0 AND ABS(") + amount + QStringLiteral(") < ") + column;
        const QString update = QStringLiteral("UPDATE ") + x_.table + QStringLiteral(" SET ") +
                               x_.setClause(QString(), amount) + where;
        if (pass.counted()) {
            const qint64 h = floorDiv(pass.step.abs(), 1);
            const qint64 rows = std::min(pass.limit, -floorDiv(-r, h)); // whole steps until r is used up
            progress_.start(QString::fromUtf8(x_.c.column), rows);
            const qint64 changed = qint64(x_.dm.con().exec(TagStatement(
                x_.dm.session().UserLogin, update + QStringLiteral(" ORDER BY ") + id(x_.decl.key) +
                                               QStringLiteral(" LIMIT ") + QString::number(rows))));
            progress_.step(changed);
            progress_.finish();
            return {changed, pass.step * Decimal::fromInt(changed)};
        }
        db::Result all = x_.dm.con().query(QStringLiteral("SELECT COUNT(*), IFNULL(SUM(") + amount +
                                           QStringLiteral("), 0), IFNULL(SUM(ABS(") + amount + QStringLiteral(")), 0) FROM ") +
                                           x_.table + where);
        if (!all.next() || all.toInt(0) == 0)
            return {0, {}};
        if (all.decimal(2) <= r) {
            const qint64 rows = all.toInt(0);
            progress_.start(QString::fromUtf8(x_.c.column), rows);
            x_.exec(update);
            progress_.step(rows);
            progress_.finish();
            return {rows, all.decimal(1)};
        }
        x_.dm.con().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS mirel_correction_pass"));
        x_.dm.con().exec(QStringLiteral("CREATE TEMPORARY TABLE mirel_correction_pass (PRIMARY KEY (k)) ") +
                         passChanges(x_, pass, r));
        const auto drop = qScopeGuard(
            [this] { x_.dm.con().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS mirel_correction_pass")); });
        db::Result sum = x_.dm.con().query(QStringLiteral("SELECT COUNT(*), IFNULL(SUM(adj), 0) FROM mirel_correction_pass"));
        if (!sum.next() || sum.toInt(0) == 0)
            return {0, {}};
        const qint64 rows = sum.toInt(0);
        const Decimal moved = sum.decimal(1);
        progress_.start(QString::fromUtf8(x_.c.column), rows);
        x_.exec(QStringLiteral("UPDATE ") + x_.table + QStringLiteral(" t JOIN mirel_correction_pass s ON t.") +
                id(x_.decl.key) + QStringLiteral(" = s.k SET ") + x_.setClause(QStringLiteral("t."), QStringLiteral("s.adj")));
        progress_.step(rows);
        progress_.finish();
        return {rows, moved};
    }

    // The per-row loop: the pass query's rows in key order, each amount
    // within its row's value applied with its own statement.
    std::pair<qint64, Decimal> passRowByRow(const Pass& pass, Decimal r) {
        struct Row {
            QString key;
            Decimal value, amount;
        };
        QList<Row> rows;
        db::Result q = x_.dm.con().query(passRows(x_, pass) + QStringLiteral(" ORDER BY k"));
        while (q.next())
            rows.append({q.text(0), q.decimal(1), q.decimal(2)});
        progress_.start(QString::fromUtf8(x_.c.column), pass.limit >= 0 ? pass.limit : rows.size());
        qint64 done = 0;
        Decimal moved;
        for (const Row& row : rows) {
            if (!row.amount.isZero() && row.amount.abs() < row.value) {
                updateRow(row.key, row.amount);
                moved += row.amount;
                progress_.step(++done);
                r -= row.amount.abs();
            }
            if ((pass.limit >= 0 && done >= pass.limit) || r <= Decimal())
                break;
        }
        progress_.finish();
        return {done, moved};
    }

    void updateRow(const QString& key, const Decimal& amount) {
        x_.exec(QStringLiteral("UPDATE ") + x_.table + QStringLiteral(" SET ") + x_.setClause(QString(), amount.toString()) +
                QStringLiteral(" WHERE ") + id(x_.decl.key) + QLatin1Char('=') + QuoteSql(key));
    }

    QStringList keys(const QString& sql) {
        QStringList out;
        db::Result r = x_.dm.con().query(sql);
        while (r.next())
            out << r.text(0);
        return out;
    }

    const Context& x_;
    bool perRow_;
    Progress& progress_;
};

CorrectionRun runCorrection(DataModule& dm, const FormDecl& form, const CorrectionDecl& c, const Office& office,
                            Progress& progress, bool perRow) {
    const ReconciliationDecl* decl = ReconciliationOf(form);
    if (!decl)
        return {};
    // The correction writes the form's rows: never beside another workstation's run.
    FormLocks lock(dm, {QString::fromLatin1(form.code)}, ReportMonth(), QStringLiteral("Koreksi"));
    try {
        if (!lock.take()) {
            CorrectionRun refused;
            refused.outcome = CorrectionRun::Outcome::Failed;
            return refused;
        }
    } catch (const db::DbError& e) {
        CorrectionRun failed;
        failed.outcome = CorrectionRun::Outcome::Failed;
        failed.error = e.message();
        return failed;
    }
    const Context x{dm, form, *decl, c, office, QualifiedTable(form, dm.session().NamaDatabase)};
    return Runner(x, perRow, progress).run();
}

} // namespace

const ReconciliationDecl* ReconciliationOf(const FormDecl& form) { return RecordHooksOf(form).reconciliation; }

Reconciliation Reconcile(DataModule& dm, const FormDecl& form, const Office& office) {
    Reconciliation out;
    const ReconciliationDecl* decl = ReconciliationOf(form);
    if (!decl)
        return out;
    const QString officeColumn = id(decl->officeColumn);
    QStringList where;
    if (*decl->scope)
        where << QString::fromUtf8(decl->scope);
    if (!office.consolidated())
        where << officeColumn + QLatin1Char('=') + QuoteSql(office.sandiCabang);
    QString select = QStringLiteral("SELECT COUNT(*)");
    for (const ReconFigureDecl& f : decl->figures)
        select += QStringLiteral(", ") + QString::fromUtf8(f.nominative);
    db::Result r = dm.con().query(select + QStringLiteral(" FROM ") + QualifiedTable(form, dm.session().NamaDatabase) +
                                  (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
    const bool read = r.next();
    out.rows = read ? r.toInt(0) : 0;
    // The consolidated set kept in the statement forms is never added in.
    const QString ledgerOffice = office.consolidated() ? QStringLiteral("sandi_kantor <> '000'")
                                                       : QStringLiteral("sandi_kantor=") + QuoteSql(office.sandiCabang);
    int i = 0;
    for (const ReconFigureDecl& f : decl->figures) {
        ReconFigure figure{QString::fromUtf8(f.caption), QString::fromUtf8(f.field), QString::fromUtf8(f.ledgerField), {}, {},
                           true};
        if (read)
            figure.nominative = r.decimal(++i);
        figure.hasLedger = *f.ledgerTable != '\0';
        if (figure.hasLedger)
            figure.ledger = figureValue(dm, QStringLiteral("SELECT SUM(%1jumlah) FROM ").arg(f.ledgerSign < 0 ? QStringLiteral("-") : QString()) +
                                            dm.qualified(QString::fromUtf8(f.ledgerTable)) + QStringLiteral(" WHERE sandi_pos=") +
                                            QuoteSql(QString::fromUtf8(f.ledgerLine)) + QStringLiteral(" AND ") + ledgerOffice);
        out.figures.append(figure);
    }
    return out;
}

const CorrectionDecl* FindCorrection(const FormDecl& form, QStringView buttonOrName) {
    const ReconciliationDecl* decl = ReconciliationOf(form);
    if (!decl)
        return nullptr;
    for (const CorrectionDecl& c : decl->corrections)
        if (buttonOrName == QLatin1String(c.button) || buttonOrName == QLatin1String(c.name))
            return &c;
    return nullptr;
}

CorrectionRun RunCorrection(DataModule& dm, const FormDecl& form, const CorrectionDecl& correction, const Office& office,
                            Progress& progress) {
    return runCorrection(dm, form, correction, office, progress, false);
}

CorrectionRun RunCorrectionPerRow(DataModule& dm, const FormDecl& form, const CorrectionDecl& correction,
                                  const Office& office, Progress& progress) {
    return runCorrection(dm, form, correction, office, progress, true);
}

} // namespace mirel::forms
