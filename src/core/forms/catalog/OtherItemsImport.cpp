/*
 * Imports Forms 0901/1401 from the core after a confirmation prompt. It reads the account list
 * behind the summary line and picks the offices to import. It then names each account from the
 * chart, where names are cut to 30 characters to fit the uraian column, and reads each balance
 * through LedgerBalances. It upserts one row for each office and account. In the same transaction
 * it refreshes the consolidated rows. The result reports whether nothing was found, the import
 * failed, or the rows were imported.
 */
#include "core/forms/catalog/OtherItemsImport.h"

#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel::forms {

// Only the bank's own branches are offered, never the consolidated office.
QList<Office> OtherItemsOffices(DataModule& dm) { return Offices(dm, {.filter = OfficeFilter::OwnBranches}); }

// Lists the row's three key columns, so the log names exactly the row that was removed.
QString OtherItemsDeleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Sandi Kantor=") + row.value(QStringLiteral("sandi_kantor")) + QStringLiteral(" Uraian=") +
           row.value(QStringLiteral("uraian")) + QStringLiteral(" Jumlah=") + row.value(QStringLiteral("jumlah"));
}

ImportRun ImportOtherItems(DataModule& dm, const OtherItemsSource& source, const QDate& reportDate,
                           const Office& office, LedgerBalances::Mode mode) {
    Prompter& p = dm.prompter();
    // Declining the question returns a default-constructed ImportRun and touches no data.
    if (!ShowMessageKind(p, 3, office.consolidated()
                                   ? QStringLiteral("Proses Import Data dari Database Core, Untuk Semua Cabang ?")
                                   : QStringLiteral("Proses Import Data dari Database Core ?")))
        return {};
    // The summary line's kode_perk column holds the list of accounts behind it.
    db::Result line = dm.con().query(QStringLiteral("SELECT kode_perk FROM ") +
                                     dm.qualified(QString::fromLatin1(source.positionTable)) +
                                     QStringLiteral(" WHERE sandi=") + QuoteSql(QString::fromLatin1(source.line)));
    // Without a row for the line there is nothing to import, so the result is NoData.
    if (!line.next()) {
        ShowMessageKind(p, 2, QStringLiteral("Maaf, tidak ada data...!"));
        return {.outcome = ImportRun::Outcome::NoData};
    }
    const QStringList accounts = SplitAccountList(line.text(0));
    // A line whose account list splits to nothing also ends with NoData.
    if (accounts.isEmpty()) {
        ShowMessageKind(p, 2, QStringLiteral("Maaf, parameter kode perkiraan masih kosong...!"));
        return {.outcome = ImportRun::Outcome::NoData};
    }
    QList<Office> offices;
    // A consolidated office takes every branch. Otherwise only the branch with the same kodeKantor
    // is used; no match leaves the office list empty.
    for (const Office& o : OtherItemsOffices(dm))
        if (office.consolidated() || o.kodeKantor == office.kodeKantor)
            offices.append(o);

    // The account's name, cut to the column: the description of its row.
    QHash<QString, QString> names;
    db::Result chart = dm.con().query(QStringLiteral("SELECT kode_perk, LEFT(nama_perk, 30) FROM ") +
                                      dm.qualified(QStringLiteral("perkiraan")));
    while (chart.next())
        names.insert(chart.text(0), chart.text(1));

    LedgerBalances ledger(dm, mode);
    QStringList rows;
    QStringList descriptions;
    // The rows are offices times accounts: 3 offices and 4 accounts give 12 tuples. A description
    // is repeated once per office.
    for (const Office& o : offices)
        for (const QString& account : accounts) {
            const QString description = names.value(account);
            rows << QStringLiteral("('D01', %1, %2, %3)")
                        .arg(QuoteSql(o.sandiCabang), QuoteSql(description),
                             ledger.ledgerBalance(o.kodeKantor, account, reportDate).toString());
            descriptions << description;
        }
    const QString table = dm.qualified(QString::fromLatin1(source.table));
    try {
        db::Transaction tx(dm.con());
        // With no rows, both statements are skipped but the empty transaction still commits and
        // the result reads Imported.
        if (!rows.isEmpty()) {
            // VALUES(jumlah) replaces the stored amount rather than adding to it, so a re-import
            // overwrites.
            dm.con().exec(TagStatement(dm.session().UserLogin,
                                       QStringLiteral("INSERT INTO ") + table +
                                           QStringLiteral(" (flag_detail, sandi_kantor, uraian, jumlah) VALUES ") +
                                           rows.join(QStringLiteral(", ")) +
                                           QStringLiteral(" ON DUPLICATE KEY UPDATE jumlah=VALUES(jumlah)")));
            // The consolidated row of a description holds the branches' sum.
            dm.con().exec(TagStatement(dm.session().UserLogin, TotalRowsStatement(table, descriptions)));
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // The failure is logged, and its message is returned in a Failed result.
        LogSqlFailure(dm, QStringLiteral("Import ") + QString::fromLatin1(source.table), e);
        return {.outcome = ImportRun::Outcome::Failed, .error = e.message()};
    }
    return {.outcome = ImportRun::Outcome::Imported,
            .summary = QStringLiteral("%1 accounts for %2 offices").arg(accounts.size()).arg(offices.size())};
}

} // namespace mirel::forms
