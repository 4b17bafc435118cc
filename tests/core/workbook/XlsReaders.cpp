/*
 * Reads an .xls workbook two separate ways so tests can compare them: with Python's xlrd in a
 * child process, and with FreeXL in process. Both fill the same Workbook, ReadSheet and ReadCell
 * shape. Both keep the first rowLimit rows plus the last row of each sheet, and render values as
 * tagged text ("text:", "number:", "date:"). Numbers from both sides go through NumberText, so the
 * same double gives the same text. Only the xlrd side records fonts, bold, borders and column
 * widths. ReadStreamWithXlrd instead reports the size and SHA-1 of one named stream in the
 * container. Failures are written into the result's error field, not thrown.
 */
#include "XlsReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <freexl.h>

namespace mirel::test {

namespace {

// Prints the workbook (or one stream of the container) as JSON.
const char* const kScript = R"PY(
import sys, json, hashlib, xlrd
from xlrd import compdoc
if sys.argv[1] == 'stream':
    data = open(sys.argv[2], 'rb').read()
    stream = compdoc.CompDoc(data, logfile=open('/dev/null', 'w')).get_named_stream(sys.argv[3])
    print(json.dumps({'size': len(stream), 'sha1': hashlib.sha1(stream).hexdigest()}))
    sys.exit(0)
limit = int(sys.argv[3])
book = xlrd.open_workbook(sys.argv[2], formatting_info=True, logfile=open('/dev/null', 'w'))
sheets = []
for sh in book.sheets():
    wanted = list(range(min(sh.nrows, limit)))
    if sh.nrows > limit:
        wanted.append(sh.nrows - 1)
    cells = {}
    for r in wanted:
        line = []
        for c in range(sh.row_len(r)):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                line.append({'value': ''})
                continue
            if cell.ctype == xlrd.XL_CELL_BLANK:
                value = ''
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                value = 'text:' + cell.value
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                value = 'number:%r' % cell.value
            elif cell.ctype == xlrd.XL_CELL_DATE:
                try:
                    value = 'date:%04d-%02d-%02d' % xlrd.xldate_as_tuple(cell.value, book.datemode)[:3]
                except xlrd.xldate.XLDateAmbiguous:
                    value = 'serial:%d' % cell.value
            else:
                value = 'type %d' % cell.ctype
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            b = xf.border
            line.append({'value': value, 'font': font.name, 'height': font.height, 'bold': bool(font.bold),
                         'borders': [b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style]})
        cells[str(r)] = line
    sheets.append({'name': sh.name, 'rows': sh.nrows, 'columns': sh.ncols, 'cells': cells,
                   'widths': {str(k): v.width for k, v in sh.colinfo_map.items()}})
print(json.dumps(sheets))
)PY";

// Python's own repr of a float, so both readers' numbers compare as text.
QString NumberText(double v) { return QStringLiteral("number:") + QString::number(v, 'g', 17); }

QJsonDocument RunScript(const QStringList& args, QString& error) {
    // Prefers /usr/bin/python3, then falls back to the first python3 on PATH.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    // The script is passed with -c, so args[0] becomes sys.argv[1], the mode ("book" or "stream").
    p.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(kScript)} + args);
    // Waits up to 300000 ms. A missing interpreter, timeout, crash or non-zero exit returns an
    // empty document, with the last 2000 characters of stderr as the error.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QStringLiteral("xlrd: ") + QString::fromUtf8(p.readAllStandardError()).right(2000);
        return {};
    }
    QJsonParseError parse;
    QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &parse);
    // The parse error is recorded, but the null document is still returned, so callers read no
    // sheets.
    if (parse.error != QJsonParseError::NoError)
        error = QStringLiteral("xlrd output: ") + parse.errorString();
    return doc;
}

} // namespace

QStringList ReadSheet::values(int row) const {
    QStringList out;
    for (const ReadCell& c : cells.value(row))
        out << c.value;
    // Trailing empty values are dropped because xlrd stops at each row's own length while FreeXL
    // fills every column. Rows from both readers then compare equal. A row that was not read gives
    // an empty list.
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QStringList Workbook::names() const {
    QStringList out;
    for (const ReadSheet& s : sheets)
        out << s.name;
    return out;
}

Workbook ReadWithXlrd(const QString& path, int rowLimit) {
    Workbook book;
    const QJsonDocument doc =
        RunScript({QStringLiteral("book"), path, QString::number(rowLimit)}, book.error);
    // If the script failed, the array is empty, so the book has no sheets and only its error is
    // set.
    for (const QJsonValue& sv : doc.array()) {
        const QJsonObject so = sv.toObject();
        ReadSheet sheet;
        sheet.name = so.value(u"name").toString();
        sheet.rows = so.value(u"rows").toInt();
        sheet.columns = so.value(u"columns").toInt();
        const QJsonObject widths = so.value(u"widths").toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths.insert(it.key().toInt(), it.value().toInt());
        const QJsonObject rows = so.value(u"cells").toObject();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            QList<ReadCell> line;
            for (const QJsonValue& cv : it.value().toArray()) {
                const QJsonObject co = cv.toObject();
                ReadCell cell;
                cell.value = co.value(u"value").toString();
                // Python prints floats its own way; read back as a double and print ours.
                if (cell.value.startsWith(u"number:"))
                    cell.value = NumberText(cell.value.mid(7).toDouble());
                cell.font = co.value(u"font").toString();
                cell.height = co.value(u"height").toInt();
                cell.bold = co.value(u"bold").toBool();
                for (const QJsonValue& b : co.value(u"borders").toArray())
                    cell.borders << b.toInt();
                line << cell;
            }
            sheet.cells.insert(it.key().toInt(), line);
        }
        book.sheets << sheet;
    }
    return book;
}

Workbook ReadWithFreeXl(const QString& path, int rowLimit) {
    Workbook book;
    const void* handle = nullptr;
    // If the open fails, the book is returned with no sheets and the return code in its error.
    int rc = freexl_open(path.toLocal8Bit().constData(), &handle);
    if (rc != FREEXL_OK) {
        book.error = QStringLiteral("freexl_open: %1").arg(rc);
        return book;
    }
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    // If a sheet cannot be read, the error is set and the loop stops. Sheets already read are
    // kept, and the handle is still closed below.
    for (unsigned short s = 0; s < count; ++s) {
        ReadSheet sheet;
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, s, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, s) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            book.error = QStringLiteral("freexl: sheet %1 unreadable").arg(s);
            break;
        }
        sheet.name = QString::fromUtf8(name);
        sheet.rows = int(rows);
        sheet.columns = columns;
        QList<unsigned int> wanted;
        // Matches the script's choice of rows. With 100 rows and rowLimit 10, rows 0 to 9 and row
        // 99 are read; with 5 rows, rows 0 to 4 only.
        for (unsigned int r = 0; r < rows && r < unsigned(rowLimit); ++r)
            wanted << r;
        if (rows > unsigned(rowLimit))
            wanted << rows - 1;
        for (unsigned int r : wanted) {
            QList<ReadCell> line;
            // Every column up to the sheet's width is read. NULL cells keep an empty value, like
            // xlrd's empty cells.
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                ReadCell cell;
                rc = freexl_get_cell_value(handle, r, c, &v);
                if (rc != FREEXL_OK)
                    cell.value = QStringLiteral("error %1").arg(rc);
                else if (v.type == FREEXL_CELL_INT)
                    cell.value = NumberText(v.value.int_value);
                else if (v.type == FREEXL_CELL_DOUBLE)
                    cell.value = NumberText(v.value.double_value);
                else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                    cell.value = QStringLiteral("text:") + QString::fromUtf8(v.value.text_value);
                else if (v.type == FREEXL_CELL_DATE)
                    cell.value = QStringLiteral("date:") + QString::fromUtf8(v.value.text_value);
                else if (v.type != FREEXL_CELL_NULL)
                    cell.value = QStringLiteral("type %1").arg(v.type);
                line << cell;
            }
            sheet.cells.insert(int(r), line);
        }
        book.sheets << sheet;
    }
    // Closes the handle on both the normal path and the break above.
    freexl_close(handle);
    return book;
}

StreamRead ReadStreamWithXlrd(const QString& path, const QString& name) {
    StreamRead read;
    const QJsonObject o = RunScript({QStringLiteral("stream"), path, name}, read.error).object();
    // A size of -1 means the script failed or printed no size.
    read.size = o.value(u"size").toInteger(-1);
    // The hex digest is kept as Latin-1 bytes, and is empty on failure.
    read.sha1 = o.value(u"sha1").toString().toLatin1();
    return read;
}

} // namespace mirel::test
