#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes comma-separated records (RFC 4180): CRLF after every record; a field holding a comma, a quote, a
// line break or a leading/trailing space is put in double quotes with its quotes doubled. Text goes out as
// given (UTF-8); with `byteOrderMark` the output starts with one, for spreadsheets that guess the encoding.
// Every file is written for spreadsheets: a field a spreadsheet would take for a formula (it starts with
// = + - @, a tab or a carriage return and is not a plain number) gets a leading apostrophe, and so does one
// that already starts with an apostrophe before such a character; CsvReader takes it off again.
// Thread use: one thread at a time.
class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out, bool byteOrderMark = false);

    void Write(const std::vector<std::string>& fields);
    // One field as it appears in a record.
    static std::string Field(std::string_view text);
    // The text with the apostrophe that keeps a spreadsheet from reading it as a formula, when it needs one.
    static std::string Neutralised(std::string_view text);
    // The apostrophe of Neutralised taken off again.
    static std::string_view Restored(std::string_view text);

private:
    std::ostream& m_out;
};
