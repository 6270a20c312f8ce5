/*
 * Splits a byte stream into records of fields, one record per Next call, and keeps the stream
 * position, a read-ahead buffer, a byte count and a line count between calls. Get and Peek serve
 * m_pending first and then the stream. m_pending holds bytes taken while looking for a leading
 * byte-order mark. Only Get advances the line count. Next checks each finished field for UTF-8 and
 * for the field and record limits, and strips the apostrophe CsvWriter adds. The first Fail stores
 * a message, and every later Next returns false at once; ReadAll runs one reader over a whole
 * string.
 */
#include "CsvReader.h"

#include "CsvWriter.h"

#include <sstream>

namespace {
// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
    // Reads bytes as unsigned so that the comparisons below see 0x80 to 0xFF and not negative
    // values.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t n;
    unsigned min;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is not UTF-8.
    if (i + n > text.size()) {
        return 0;
    }
    // Keeps the payload bits of the lead byte: 0x7F >> n is 0x1F, 0x0F or 0x07 for n of 2, 3 or 4.
    unsigned code = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (a value that fits in fewer bytes, such as C0 80 for zero), values
    // past U+10FFFF and surrogate halves.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return n;
}

bool IsUtf8(std::string_view text) {
    // Walks the text one sequence at a time; an empty text counts as UTF-8.
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8Length(text, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}
} // namespace

// Takes the next byte, or eof, from m_pending before the stream; only bytes taken from the stream
// count toward m_read.
int CsvReader::Get() {
    int c;
    if (!m_pending.empty()) {
        c = static_cast<unsigned char>(m_pending.front());
        m_pending.erase(0, 1);
    } else {
        c = m_in.get();
        if (c != std::char_traits<char>::eof()) {
            ++m_read;
        }
    }
    // A CRLF pair counts as one line: the CR is not counted when an LF follows it, and the LF is.
    if (c == '\n' || (c == '\r' && Peek() != '\n')) {
        ++m_line;
    }
    return c;
}

int CsvReader::Peek() {
    return m_pending.empty() ? m_in.peek() : static_cast<unsigned char>(m_pending.front());
}

// Prefixes the line where the current record starts and returns false, so callers can return its
// result directly; no other code shown sets m_error.
bool CsvReader::Fail(const std::string& message) {
    m_error = "line " + std::to_string(m_recordLine) + ": " + message;
    return false;
}

bool CsvReader::FailTooLarge() {
    return Fail("the file is larger than " + std::to_string(m_limits.fileBytes) + " bytes");
}

bool CsvReader::Next(std::vector<std::string>& fields) {
    fields.clear();
    // After a failure the reader stays failed, and every later call gives no fields.
    if (!m_error.empty()) {
        return false;
    }
    if (!m_started) {
        m_started = true;
        // Bytes that start like a mark but are not one are read as text.
        for (const char mark : {'\xEF', '\xBB', '\xBF'}) {
            if (m_in.peek() != static_cast<unsigned char>(mark)) {
                break;
            }
            m_pending += static_cast<char>(m_in.get());
        }
        if (m_pending == "\xEF\xBB\xBF") {
            m_pending.clear();
        }
    }
    // Blank lines are no records.
    while ((Peek() == '\r' || Peek() == '\n') && m_read <= m_limits.fileBytes) {
        Get();
    }
    // Set after the blank lines, so the line reported is the one where the record's text starts.
    m_recordLine = m_line;
    if (m_read > m_limits.fileBytes) {
        return FailTooLarge();
    }
    // An end with no pending error is a clean end: false with Error() empty.
    if (Peek() == std::char_traits<char>::eof()) {
        return false;
    }
    std::string field;
    bool quoted = false;     // the current field started with a quote
    bool inQuotes = false;   // inside that quote
    bool afterQuote = false; // its closing quote was read
    for (;;) {
        const int c = Get();
        if (m_read > m_limits.fileBytes) {
            return FailTooLarge();
        }
        // Checked before each byte is added, on the text gathered so far.
        if (field.size() > m_limits.fieldBytes) {
            return Fail("field " + std::to_string(fields.size() + 1) + " is longer than " +
                        std::to_string(m_limits.fieldBytes) + " bytes");
        }
        if (inQuotes) {
            if (c == std::char_traits<char>::eof()) {
                return Fail("a quoted field is not closed");
            }
            if (c == '"') {
                // Inside quotes, a doubled quote is one literal quote and a single quote closes
                // the quoted part.
                if (Peek() == '"') {
                    Get();
                    field += '"';
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                field += static_cast<char>(c);
            }
            continue;
        }
        const bool endOfRecord = c == '\n' || c == '\r' || c == std::char_traits<char>::eof();
        if (c == ',' || endOfRecord) {
            // UTF-8 is checked once the field is complete, so a multi-byte sequence is never
            // judged half read.
            if (!IsUtf8(field)) {
                return Fail("field " + std::to_string(fields.size() + 1) +
                            " is not UTF-8 text (save the file as CSV UTF-8)");
            }
            // Checked before adding, so a record holds at most recordFields fields.
            if (fields.size() == m_limits.recordFields) {
                return Fail("a record has more than " + std::to_string(m_limits.recordFields) + " fields");
            }
            fields.push_back(std::move(field));
            field.clear();
            // Restored is shorter only when the field starts with the apostrophe CsvWriter adds,
            // so dropping the first byte undoes it: '=1 becomes =1. This happens whether or not
            // the field was quoted.
            if (const std::string_view restored = CsvWriter::Restored(fields.back());
                restored.size() != fields.back().size()) {
                fields.back().erase(0, 1);
            }
            quoted = inQuotes = afterQuote = false;
            if (endOfRecord) {
                // A CR followed by LF is one record end; a lone CR ends the record by itself.
                if (c == '\r' && Peek() == '\n') {
                    Get();
                }
                return true;
            }
            continue;
        }
        if (afterQuote) {
            return Fail("text after the closing quote of field " + std::to_string(fields.size() + 1));
        }
        // A quote opens a quoted field only as the field's first byte; anywhere else in an
        // unquoted field it is kept as text.
        if (c == '"' && field.empty() && !quoted) {
            quoted = inQuotes = true;
            continue;
        }
        field += static_cast<char>(c);
    }
}

bool CsvReader::ReadAll(std::string_view text, std::vector<std::vector<std::string>>& records,
                        std::string* error) {
    // Reads a copy of the text with the default limits; records read before a failure stay in
    // records.
    std::istringstream in{std::string(text)};
    CsvReader reader(in);
    records.clear();
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        records.push_back(fields);
    }
    if (error) {
        *error = reader.Error();
    }
    return reader.Error().empty();
}
