#pragma once
// The Excel 97-2003 workbook: BIFF8 records in a compound file. Cell records go
// to a temporary file beside the target as they come, so a list of any length
// costs in memory only its distinct texts (the shared string table). A sheet of
// this format holds 65,536 rows: longer data continues on sheets
// "<title> (2)", "(3)"…, each opening with the header lines and captions again.
#include "core/workbook/SheetWriter.h"

#include <memory>

namespace mirel::workbook {

class XlsWriter : public SheetWriter {
public:
    static constexpr int kSheetRows = 65536;
    static constexpr int kSheetColumns = 256;
    // A cell holds at most this many characters; longer texts are cut.
    static constexpr int kCellTextLength = 32767;

    XlsWriter();
    ~XlsWriter() override;
    XlsWriter(const XlsWriter&) = delete;
    XlsWriter& operator=(const XlsWriter&) = delete;

    bool begin(const QString& path, const SheetLayout& layout, QString& error) override;
    void text(const QString& value) override;
    void number(double value) override;
    void date(const QDate& value) override;
    void blank() override;
    void endRow() override;
    bool finish(QString& error) override;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace mirel::workbook
