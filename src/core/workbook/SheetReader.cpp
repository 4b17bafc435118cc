#include "core/workbook/SheetReader.h"

#include "core/workbook/SheetFormats.h"

#include <QFile>
#include <QLocale>

namespace mirel::workbook {

namespace {

// A compound file (Excel 97-2003) and a zip package (Excel 2007+) by their first bytes.
constexpr char kCompoundFile[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr char kZip[] = "PK\x03\x04";

} // namespace

QString DamagedFile(const QString& detail) {
    return QStringLiteral("file Excel rusak atau terpotong (%1)").arg(detail);
}

int ChooseSheet(const QString& sheet, SheetContents& out) {
    if (out.sheetNames.isEmpty()) {
        out.error = QStringLiteral("file Excel tanpa sheet");
        return -1;
    }
    if (sheet.isEmpty()) {
        out.sheetName = out.sheetNames.first();
        return 0;
    }
    const qsizetype index = out.sheetNames.indexOf(sheet);
    if (index < 0) {
        out.error = QStringLiteral("sheet \"%1\" tidak ada; sheet dalam file: %2")
                        .arg(sheet, out.sheetNames.join(QStringLiteral(", ")));
        return -1;
    }
    out.sheetName = sheet;
    return int(index);
}

bool TrimRow(SheetRow& row) {
    while (!row.cells.isEmpty() && row.cells.last().kind == SheetCell::Kind::Blank)
        row.cells.removeLast();
    return !row.cells.isEmpty();
}

SheetContents ReadSheet(const QString& path, const QString& sheet) {
    SheetContents out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("file tidak dapat dibuka: ") + file.errorString();
        return out;
    }
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty()) {
        out.error = QStringLiteral("file kosong");
    } else if (head == QByteArray(kCompoundFile, 8)) {
        ReadXlsSheet(path, sheet, out);
    } else if (head.startsWith(QByteArray(kZip, 4))) {
        ReadXlsxSheet(path, sheet, out);
    } else {
        out.error = QStringLiteral("bukan file Excel (.xls atau .xlsx)");
    }
    if (!out.ok())
        out.rows.clear();
    return out;
}

QString ColumnLetters(int column) {
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (n - 1) % 26)));
    return letters;
}

QString NumberText(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace mirel::workbook
