/*
 * Writes one company's settlement list into an xlsx file with libxlsxwriter. Write creates the
 * workbook, its sheet and two formats, then fills the title, header, entry and totals rows through
 * a SheetWriter that keeps only the first library error. Once the workbook exists it is closed on
 * every path, and that close is what writes the file. The error reported is the first cell error,
 * or the close's own result when every cell was written.
 */
#include "SettlementWorkbook.h"

#include "ExportFileNames.h"

#include <xlsxwriter.h>

#include <cstdio>

namespace SettlementWorkbook {

const char* const kHeader[12] = {"배송일자", "송장번호", "보낸부서", "보낸위치", "받는부서", "받는위치",
                                 "출발지",   "도착지",   "공급가액", "세액",     "총가격",   "참고사항"};

namespace {

constexpr uint8_t kThousandsFormat = 3; // built-in "#,##0"
constexpr size_t kMaxCellChars = 32767; // the most a cell holds

// Writes the cells of one sheet and remembers the first failure.
class SheetWriter {
public:
    SheetWriter(lxw_worksheet* sheet, lxw_format* amount) : m_sheet(sheet), m_amount(amount) {}

    // A plain label. An empty one is no cell at all, as the library writes it.
    void Text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format = nullptr) {
        if (text.empty()) {
            return;
        }
        // Valid UTF-8 of at most kMaxCellChars bytes goes out unchanged. Anything else is repaired
        // and then cut to kMaxCellChars characters, so a malformed or over-long label still
        // becomes a cell.
        if (ExportFileNames::IsUtf8(text) && text.size() <= kMaxCellChars) {
            Check(worksheet_write_string(m_sheet, row, col, text.c_str(), format));
            return;
        }
        const std::string repaired(
            ExportFileNames::CutChars(ExportFileNames::RepairUtf8(text), kMaxCellChars));
        Check(worksheet_write_string(m_sheet, row, col, repaired.c_str(), format));
    }

    void Amount(lxw_row_t row, lxw_col_t col, const CInt96& value) {
        Check(worksheet_write_number(m_sheet, row, col, value.ToDouble(), m_amount));
    }

    lxw_error Error() const { return m_error; }

private:
    // Keeps only the first error. Later writes still run, so one bad cell does not stop the rest
    // of the sheet.
    void Check(lxw_error error) {
        if (m_error == LXW_NO_ERROR) {
            m_error = error;
        }
    }

    lxw_worksheet* m_sheet;
    lxw_format* m_amount;
    lxw_error m_error = LXW_NO_ERROR;
};

// The day followed by the zero-padded hour and minute. For example, 9 hours 5 minutes ends in "
// 09:05".
std::string OrderTimeText(const CvOldDateTime& time) {
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", time.GetHour(), time.GetMinute());
    return time.Format("%Y-%m-%d") + " " + clock;
}

} // namespace

bool Write(const std::string& path, const std::string& companyName, const CvOldDateTime& start,
           const CvOldDateTime& end, const SettlementList& list, std::string& error) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (book == nullptr) {
        error = "cannot create the workbook";
        return false;
    }
    // The company name goes through SafeSheetName first. A name the library still refuses leaves
    // `sheet` null, which is checked below.
    lxw_worksheet* sheet = workbook_add_worksheet(book, ExportFileNames::SafeSheetName(companyName).c_str());
    lxw_format* header = workbook_add_format(book);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_bottom(header, LXW_BORDER_THICK);
    format_set_top(header, LXW_BORDER_MEDIUM);
    format_set_left(header, LXW_BORDER_THIN);
    format_set_right(header, LXW_BORDER_THIN);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format_index(amount, kThousandsFormat);
    // This check comes after the formats were added, so closing the book here releases them along
    // with it.
    if (sheet == nullptr) {
        workbook_close(book);
        error = "the sheet name is refused";
        return false;
    }

    SheetWriter out(sheet, amount);
    out.Text(0, 0, "검색일자 :");
    out.Text(0, 1, ExportFileNames::DateText(start));
    out.Text(0, 2, ExportFileNames::DateText(end));
    out.Text(0, 3, companyName);
    // The header captions go on row 2, and row 1 stays empty.
    for (lxw_col_t col = 0; col < 12; ++col) {
        out.Text(2, col, kHeader[col], header);
    }
    // Entries start at row 3 and keep the order of list.entries.
    lxw_row_t row = 3;
    for (const SettlementEntry& entry : list.entries) {
        out.Text(row, 0, OrderTimeText(entry.orderTime));
        out.Text(row, 1, entry.invoice);
        out.Text(row, 2, entry.fromDepartName);
        out.Text(row, 3, entry.fromSectionName);
        out.Text(row, 4, entry.toDepartName);
        out.Text(row, 5, entry.toSectionName);
        out.Text(row, 6, entry.fromLocName);
        out.Text(row, 7, entry.toLocName);
        out.Amount(row, 8, entry.supply);
        out.Amount(row, 9, entry.tax);
        out.Amount(row, 10, entry.total);
        out.Text(row, 11, entry.commentRider);
        ++row;
    }
    // The totals row follows the last entry, with the entry count in column 1 and the sums taken
    // from list.sums rather than recomputed. With no entries it lands on row 3 with a count of 0.
    out.Text(row, 1, "총 건수 : " + std::to_string(list.entries.size()));
    out.Text(row, 7, "합계 :");
    out.Amount(row, 8, list.sums.supply);
    out.Amount(row, 9, list.sums.tax);
    out.Amount(row, 10, list.sums.total);

    const lxw_error closed = workbook_close(book); // writes the file and frees the workbook
    // A cell error takes precedence over the close result, but the file was written either way.
    const lxw_error failure = out.Error() != LXW_NO_ERROR ? out.Error() : closed;
    if (failure != LXW_NO_ERROR) {
        error = lxw_strerror(failure);
        return false;
    }
    return true;
}

} // namespace SettlementWorkbook
