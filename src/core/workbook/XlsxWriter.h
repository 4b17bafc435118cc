#pragma once
// The Excel 2007+ workbook, written with libxlsxwriter in its constant-memory
// mode: each row goes to a temporary file as it is finished, so a form of a
// million rows takes no more memory than one. A sheet that fills up
// (1,048,576 rows) continues on a new sheet with the same header lines.
#include "core/workbook/SheetWriter.h"

#include <memory>

namespace mirel::workbook {

class XlsxWriter final : public SheetWriter {
public:
    XlsxWriter();
    ~XlsxWriter() override; // an unfinished workbook leaves nothing behind

    bool begin(const QString& path, const SheetLayout& layout, QString& error) override;
    void text(const QString& value) override;
    void number(double value) override;
    void date(const QDate& value) override;
    void blank() override;
    void endRow() override;
    bool finish(QString& error) override;

    // Rows a sheet holds; tests lower it to see the continuation sheets.
    void setRowsPerSheet(int rows) { rowsPerSheet_ = rows; }

private:
    struct Book;
    void startSheet();
    Book& cellBook();
    bool fail(QString& error, const QString& what);

    std::unique_ptr<Book> book_;
    SheetLayout layout_;
    QString path_;
    int rowsPerSheet_;
};

} // namespace mirel::workbook
