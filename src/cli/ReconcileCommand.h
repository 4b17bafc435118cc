#pragma once
// `mirel-cli reconcile FORM [--office CODE]`: a list's figures beside the
// ledger; `mirel-cli adjust FORM CORRECTION --office CODE`: one correction,
// as the list window's button runs it.
#include <QCommandLineParser>
#include <QString>

namespace mirel::cli {

struct CliContext;

// The forms with figures beside the ledger, "0600, ..."
QString ReconciledForms();

int RunReconcileCommand(CliContext& ctx, const QCommandLineParser& p);
int RunAdjustCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
