/*
 * Writes an Excel 2007+ workbook with libxlsxwriter in constant-memory mode, first into a hidden
 * temporary file beside the target, which finish then renames onto the target. begin creates the
 * workbook, its three formats and the first sheet. text, number, date and blank each fill the next
 * cell of the current row, and endRow moves on to the next row. All state lives in Book, which
 * keeps the first library error instead of checking each call; begin and finish report that error.
 * A new sheet starts when a row begins on a sheet that already holds rowsPerSheet_ rows.
 */
#include "core/workbook/XlsxWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>
#include <xlsxwriter.h>

namespace mirel::workbook {

namespace {

// left() cuts at this many UTF-16 units of the QString.
constexpr int kTextMax = 32767; // characters Excel keeps in a cell
// Day, month, year, matching the text written for dates before 1900.
constexpr const char* kDateFormat = "dd/mm/yyyy";

} // namespace

// Owned by the writer from begin until finish or fail. Destroying it closes a workbook that is
// still open and deletes the temporary file, so a write that does not finish leaves nothing
// behind.
struct XlsxWriter::Book {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* caption = nullptr;
    lxw_format* cell = nullptr;
    lxw_format* dateCell = nullptr;
    QByteArray temporary;
    QByteArray tmpdir;
    // Counts the sheets added so far; SheetName uses it to number the continuation sheets.
    int sheets = 0;
    // Position of the next cell on the current sheet.
    lxw_row_t row = 0;
    lxw_col_t col = 0;
    lxw_error firstError = LXW_NO_ERROR;

    // Only the first error is kept, so the message names the cause and not what followed from it.
    void note(lxw_error e) {
        if (e != LXW_NO_ERROR && firstError == LXW_NO_ERROR)
            firstError = e;
    }
    ~Book() {
        if (workbook) {
            // Closing is the only way to free it; the half-written file goes after.
            workbook_close(workbook);
        }
        // temporary is cleared only after a successful rename; in every other case the partial
        // file is deleted here.
        if (!temporary.isEmpty())
            QFile::remove(QString::fromLocal8Bit(temporary));
    }
};

// Defaults to libxlsxwriter's row limit for a sheet.
XlsxWriter::XlsxWriter() : rowsPerSheet_(LXW_ROW_MAX) {}

XlsxWriter::~XlsxWriter() = default;

// Always returns false so callers can write return fail(...). Resetting book_ runs ~Book, which
// closes the workbook and deletes the temporary file.
bool XlsxWriter::fail(QString& error, const QString& what) {
    error = QStringLiteral("Gagal menulis file %1: %2").arg(QDir::toNativeSeparators(path_), what);
    book_.reset();
    return false;
}

bool XlsxWriter::begin(const QString& path, const SheetLayout& layout, QString& error) {
    book_ = std::make_unique<Book>();
    layout_ = layout;
    path_ = path;
    const QFileInfo target(path);
    // A name of our own beside the target, so the finished file only has to be renamed.
    QTemporaryFile probe(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".XXXXXX"));
    // QTemporaryFile only reserves a unique name, with the Xs replaced by random characters;
    // auto-removal is turned off so the file stays for libxlsxwriter to write over.
    probe.setAutoRemove(false);
    if (!probe.open())
        return fail(error, probe.errorString());
    book_->temporary = QFile::encodeName(probe.fileName());
    probe.close();
    // Kept in Book so that the pointer handed over in options points to live memory for as long as
    // the Book lasts.
    book_->tmpdir = QFile::encodeName(target.absolutePath());

    lxw_workbook_options options{};
    // Constant-memory mode needs the cells to be written row by row in order, which the
    // forward-only cursor in Book keeps.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = book_->tmpdir.data();
    // zip64 lets the package grow past the 4 GB limit of plain zip.
    options.use_zip64 = LXW_TRUE;
    book_->workbook = workbook_new_opt(book_->temporary.constData(), &options);
    if (!book_->workbook)
        return fail(error, QStringLiteral("workbook tidak dapat dibuat"));

    const QByteArray font = layout.fontName.toUtf8();
    // Applies the layout's font, size and hair borders; an empty font name or a size of 0 or below
    // keeps the library default.
    const auto dataFormat = [&](lxw_format* f) {
        if (!font.isEmpty())
            format_set_font_name(f, font.constData());
        if (layout.fontSize > 0)
            format_set_font_size(f, layout.fontSize);
        if (layout.borders)
            format_set_border(f, LXW_BORDER_HAIR);
        return f;
    };
    book_->caption = workbook_add_format(book_->workbook);
    format_set_bold(book_->caption);
    dataFormat(book_->caption);
    book_->cell = dataFormat(workbook_add_format(book_->workbook));
    book_->dateCell = dataFormat(workbook_add_format(book_->workbook));
    format_set_num_format(book_->dateCell, kDateFormat);
    // startSheet reports through note, so its errors are checked only after it returns.
    startSheet();
    if (book_->firstError != LXW_NO_ERROR)
        return fail(error, QString::fromUtf8(lxw_strerror(book_->firstError)));
    return true;
}

void XlsxWriter::startSheet() {
    Book& b = *book_;
    // Incremented before naming, so the first sheet gets number 1.
    const QByteArray name = SheetName(layout_.title, ++b.sheets).toUtf8();
    b.sheet = workbook_add_worksheet(b.workbook, name.constData());
    if (!b.sheet) {
        b.note(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
    }
    for (qsizetype c = 0; c < layout_.columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        b.note(worksheet_set_column(b.sheet, col, col, layout_.columns[c].width, nullptr));
    }
    b.row = 0;
    for (const QString& line : std::as_const(layout_.headerLines)) {
        // Each header line takes a row in column 0, then the captions take the next row. With two
        // header lines, the captions go in row 2 and the data starts in row 3.
        b.note(worksheet_write_string(b.sheet, b.row++, 0, line.left(kTextMax).toUtf8().constData(), nullptr));
    }
    for (qsizetype c = 0; c < layout_.columns.size(); ++c)
        b.note(worksheet_write_string(b.sheet, b.row, static_cast<lxw_col_t>(c),
                                      layout_.columns[c].caption.left(kTextMax).toUtf8().constData(), b.caption));
    ++b.row;
    b.col = 0;
}

XlsxWriter::Book& XlsxWriter::cellBook() {
    // A full sheet continues on the next one when a row begins, so a last
    // full sheet is not followed by an empty one.
    if (book_->col == 0 && book_->row >= static_cast<lxw_row_t>(rowsPerSheet_))
        startSheet();
    return *book_;
}

void XlsxWriter::text(const QString& value) {
    Book& b = cellBook();
    // The column advances even when the write fails; the failure is only noted.
    b.note(worksheet_write_string(b.sheet, b.row, b.col++, value.left(kTextMax).toUtf8().constData(), b.cell));
}

void XlsxWriter::number(double value) {
    Book& b = cellBook();
    b.note(worksheet_write_number(b.sheet, b.row, b.col++, value, b.cell));
}

void XlsxWriter::date(const QDate& value) {
    Book& b = cellBook();
    // Excel counts days from 1900; what lies before it stays readable as text.
    if (!value.isValid()) {
        blank();
    } else if (value.year() < 1900) {
        text(value.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        // Date only, with the time set to midnight.
        lxw_datetime dt{value.year(), value.month(), value.day(), 0, 0, 0};
        b.note(worksheet_write_datetime(b.sheet, b.row, b.col++, &dt, b.dateCell));
    }
}

void XlsxWriter::blank() {
    Book& b = cellBook();
    // A blank with the data format keeps the cell's borders.
    if (layout_.borders)
        b.note(worksheet_write_blank(b.sheet, b.row, b.col, b.cell));
    ++b.col;
}

void XlsxWriter::endRow() {
    // Does not go through cellBook, so ending a row never opens a sheet by itself.
    Book& b = *book_;
    ++b.row;
    b.col = 0;
}

bool XlsxWriter::finish(QString& error) {
    // Also reached when finish comes after a failure, since fail cleared book_.
    if (!book_)
        return fail(error, QStringLiteral("workbook belum dibuat"));
    Book& b = *book_;
    if (b.firstError != LXW_NO_ERROR)
        return fail(error, QString::fromUtf8(lxw_strerror(b.firstError)));
    const lxw_error closed = workbook_close(b.workbook);
    // Nulled at once so ~Book does not close the workbook a second time.
    b.workbook = nullptr;
    if (closed != LXW_NO_ERROR)
        return fail(error, QString::fromUtf8(lxw_strerror(closed)));
    std::error_code ec;
    // The error_code form reports failure in ec instead of throwing.
    std::filesystem::rename(std::filesystem::path(b.temporary.toStdString()),
                            std::filesystem::path(QFile::encodeName(path_).toStdString()), ec);
    if (ec)
        return fail(error, QString::fromStdString(ec.message()));
    // Cleared so ~Book does not try to remove the file that now carries the target's name.
    b.temporary.clear();
    book_.reset();
    return true;
}

} // namespace mirel::workbook
