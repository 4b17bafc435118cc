// An Excel 97-2003 sheet through FreeXL, which reads the whole compound file
// at open and tells date cells by their format.
#include "core/workbook/SheetFormats.h"

#include <QFile>
#include <freexl.h>

namespace mirel::workbook {

namespace {

class XlsHandle {
public:
    ~XlsHandle() {
        if (handle_)
            freexl_close(handle_);
    }
    const void* handle_ = nullptr;
};

QString OpenError(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("file tidak dapat dibuka");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("file Excel terlalu besar untuk dibaca");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("bukan file Excel (.xls atau .xlsx): tidak ada workbook di dalamnya");
    default:
        return DamagedFile(QStringLiteral("FreeXL %1").arg(code));
    }
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
QDate DayOf(const char* text) {
    return QDate::fromString(QString::fromLatin1(text).left(10), Qt::ISODate);
}

} // namespace

void ReadXlsSheet(const QString& path, const QString& sheet, SheetContents& out) {
    XlsHandle xls;
    if (const int rc = freexl_open(QFile::encodeName(path).constData(), &xls.handle_); rc != FREEXL_OK) {
        out.error = OpenError(rc);
        return;
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        out.error = QStringLiteral("file Excel dilindungi password");
        return;
    }
    unsigned int sheets = 0;
    if (const int rc = freexl_get_info(xls.handle_, FREEXL_BIFF_SHEET_COUNT, &sheets); rc != FREEXL_OK) {
        out.error = OpenError(rc);
        return;
    }
    for (unsigned int i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls.handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name) {
            out.error = DamagedFile(QStringLiteral("nama sheet %1").arg(i + 1));
            return;
        }
        out.sheetNames << QString::fromUtf8(name);
    }
    const int index = ChooseSheet(sheet, out);
    if (index < 0)
        return;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int rc = freexl_select_active_worksheet(xls.handle_, static_cast<unsigned short>(index));
        rc != FREEXL_OK) {
        out.error = OpenError(rc);
        return;
    }
    if (const int rc = freexl_worksheet_dimensions(xls.handle_, &rows, &columns); rc != FREEXL_OK) {
        out.error = OpenError(rc);
        return;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        SheetRow row{.number = int(r + 1)};
        row.cells.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v{};
            if (const int rc = freexl_get_cell_value(xls.handle_, r, c, &v); rc != FREEXL_OK) {
                out.error = OpenError(rc);
                return;
            }
            SheetCell cell;
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell = {.kind = SheetCell::Kind::Number, .number = double(v.value.int_value)};
                break;
            case FREEXL_CELL_DOUBLE:
                cell = {.kind = SheetCell::Kind::Number, .number = v.value.double_value};
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                cell = {.kind = SheetCell::Kind::Text, .text = QString::fromUtf8(v.value.text_value)};
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                cell = {.kind = SheetCell::Kind::Date, .date = DayOf(v.value.text_value)};
                break;
            default:
                break;
            }
            row.cells << cell;
        }
        if (TrimRow(row))
            out.rows << std::move(row);
    }
}

} // namespace mirel::workbook
