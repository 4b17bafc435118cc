#pragma once
// The grid of a position list: one row per report line of the branch shown,
// the columns the engine declares (code, caption, mapping(s), amounts). Code
// and caption are read-only; a typed mapping or amount is written at once
// through the engine, which refuses it on headings, totals and lines without
// a code. The lines are few hundred at most, so they are read whole.
#include "core/forms/PositionList.h"

#include <QAbstractTableModel>

namespace mirel::forms {

class PositionListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Same role number as the record lists', so one grid style paints both.
    static constexpr int BoldRole = Qt::UserRole + 2;

    explicit PositionListModel(PositionList& list, QObject* parent = nullptr);

    // Re-reads the branch shown; throws db::DbError.
    void reload();
    // The grid is read-only while View Konsol is down.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    const PositionRow* rowAt(int row) const;
    const PositionGridColumn& columnAt(int column) const { return list_.gridColumns()[column]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Saves a typed value; false (nothing stored) when the engine refuses it
    // or the amount is not a number. A database error goes to the prompter.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    PositionList& list_;
    std::vector<PositionRow> rows_;
    QStringList titles_;
    bool readOnly_ = false;
};

} // namespace mirel::forms
