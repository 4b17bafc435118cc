#pragma once
// The month's files change together or not at all: each form is written to a
// hidden file first, and only when every form is written do they replace the
// earlier files. A failure at any point leaves the folder as it was.
#include <QList>
#include <QString>

namespace mirel::exports {

class RegulatorFileSet {
public:
    RegulatorFileSet() = default;
    ~RegulatorFileSet(); // removes hidden files that never took their names
    RegulatorFileSet(const RegulatorFileSet&) = delete;
    RegulatorFileSet& operator=(const RegulatorFileSet&) = delete;

    // A finished hidden file and the name it takes on commit.
    void add(const QString& temporary, const QString& path);

    // Puts every file under its name, keeping each earlier file aside until all
    // are in place, then deletes "iphist.dat" of the folder. On failure every
    // earlier file is back and `error` names the file.
    bool commit(const QString& folder, QString& error);

private:
    struct Entry {
        QString temporary;
        QString path;
        QString aside; // where the earlier file waits; empty when there was none
        bool placed = false;
    };
    void rollBack();

    QList<Entry> entries_;
};

} // namespace mirel::exports
