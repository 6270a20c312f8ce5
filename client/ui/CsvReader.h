#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

// Reads comma-separated records (RFC 4180) one at a time: a field in double quotes may hold commas, line
// breaks and doubled quotes; records end with CRLF, LF or a lone CR. Text is UTF-8; a leading byte-order mark
// is skipped. A blank line is no record. A quote inside an unquoted field is kept as an ordinary character;
// text after a closing quote, a quote left open at the end, and bytes that are not UTF-8 stop the reading
// with a message naming the line, and so does a file, a field or a record beyond its limit. The apostrophe
// CsvWriter puts before a field a spreadsheet would read as a formula is taken off.
// Thread use: one thread at a time (it owns a position in the stream).
class CsvReader {
public:
    // What a file may hold before the reading stops with a message: nothing is read whole that has no end
    // (a device, a file without line breaks).
    struct Limits {
        size_t fileBytes = 64u << 20;
        size_t fieldBytes = 64u << 10;
        size_t recordFields = 256;
    };

    explicit CsvReader(std::istream& in) : m_in(in) {}
    CsvReader(std::istream& in, Limits limits) : m_in(in), m_limits(limits) {}

    // The next record into `fields`; false at the end of the input or on malformed input (Error() says
    // which).
    bool Next(std::vector<std::string>& fields);
    // Empty at a clean end.
    const std::string& Error() const { return m_error; }
    // The line on which the record last returned (or the failing one) starts, from 1.
    size_t RecordLine() const { return m_recordLine; }

    // Every record of `text`; false with a message in `error` when it is malformed.
    static bool ReadAll(std::string_view text, std::vector<std::vector<std::string>>& records,
                        std::string* error = nullptr);

private:
    int Get();
    int Peek();
    bool Fail(const std::string& message);
    bool FailTooLarge();

    std::istream& m_in;
    Limits m_limits;
    size_t m_read = 0;     // bytes taken from the stream
    std::string m_pending; // bytes read ahead while looking for the byte-order mark
    std::string m_error;
    size_t m_line = 1;
    size_t m_recordLine = 0;
    bool m_started = false;
};
