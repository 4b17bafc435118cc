#pragma once
// The list's figures beside the ledger: a "#Nominatif" and a "#Neraca" row,
// the nominative figure bold where the two differ.
#include <QWidget>

class QLineEdit;

namespace mirel::forms {
struct ReconciliationDecl;
struct Reconciliation;
} // namespace mirel::forms

namespace mirel::ui {

class ReconciliationPanel : public QWidget {
    Q_OBJECT
public:
    ReconciliationPanel(const forms::ReconciliationDecl& decl, QWidget* parent = nullptr);

    void showFigures(const forms::Reconciliation& figures);

private:
    QLineEdit* records_;
    QList<QLineEdit*> nominative_;
    QList<QLineEdit*> ledger_;
};

} // namespace mirel::ui
