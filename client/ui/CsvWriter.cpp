#include "CsvWriter.h"

CsvWriter::CsvWriter(std::ostream& out, bool byteOrderMark) : m_out(out) {
    if (byteOrderMark) {
        m_out << "\xEF\xBB\xBF";
    }
}

void CsvWriter::Write(const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) {
            m_out << ',';
        }
        m_out << Field(fields[i]);
    }
    m_out << "\r\n";
}

std::string CsvWriter::Field(std::string_view text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + '"';
}
