#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Writes comma-separated records (RFC 4180): CRLF after every record; a field holding a comma, a quote, a
// line break or a leading/trailing space is put in double quotes with its quotes doubled. Text goes out as
// given (UTF-8); with `byteOrderMark` the output starts with one, for spreadsheets that guess the encoding.
// Thread use: one thread at a time.
class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out, bool byteOrderMark = false);

    void Write(const std::vector<std::string>& fields);
    // One field as it appears in a record.
    static std::string Field(std::string_view text);

private:
    std::ostream& m_out;
};
