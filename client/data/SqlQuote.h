#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class CvOldDateTime;

// A text as an SQL literal: enclosed in single quotes, every embedded quote doubled, no N prefix.
std::string SqlQuote(std::string_view text);

// One argument of an SQL template. The placeholder decides how it is written:
//   %d     32-bit integer            %I64d  64-bit integer        %f  double, fixed with six decimals
//   '%s'   text inside the template's own quotes (quotes doubled)
//   %s     text by SqlQuote, a date-time (quoted text, or NULL when unset) or a fragment unchanged.
// Numbers are written without regard to the process locale.
class SqlArg {
public:
    enum class Kind { Int32, Int64, Double, Text, Fragment };

    SqlArg(int32_t value) : m_kind(Kind::Int32), m_int(value) {}
    SqlArg(int64_t value) : m_kind(Kind::Int64), m_int(value) {}
    SqlArg(double value) : m_kind(Kind::Double), m_double(value) {}
    SqlArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    SqlArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    SqlArg(const char* text) : m_kind(Kind::Text), m_text(text) {}

    // Written unchanged: a table name or another piece of SQL chosen by the program.
    static SqlArg Fragment(std::string_view sql);
    // "YYYY-MM-DD HH:MM:SS" quoted, or NULL when the value is null or invalid.
    static SqlArg DateTime(const CvOldDateTime& value);
    // "YYYY-MM-DD" quoted, or NULL when the value is null or invalid.
    static SqlArg Date(const CvOldDateTime& value);

    Kind GetKind() const { return m_kind; }
    int64_t GetInt() const { return m_int; }
    double GetDouble() const { return m_double; }
    std::string_view GetText() const { return m_owns ? std::string_view(m_owned) : m_text; }

private:
    SqlArg(Kind kind, std::string text) : m_kind(kind), m_owns(true), m_owned(std::move(text)) {}

    Kind m_kind;
    int64_t m_int = 0;
    double m_double = 0.0;
    bool m_owns = false;
    std::string_view m_text; // caller's text, alive for the SqlFormat call
    std::string m_owned;
};

// Fills a template. A placeholder whose argument is of the wrong kind, or a count mismatch, is a programming
// error and throws std::logic_error. "%%" writes one '%'; any other '%' sequence is copied as it stands.
std::string SqlFormat(std::string_view sqlTemplate, std::initializer_list<SqlArg> args);

// The text forms used for times in statements.
std::string SqlDateTimeText(const CvOldDateTime& value); // YYYY-MM-DD HH:MM:SS
std::string SqlDateText(const CvOldDateTime& value);     // YYYY-MM-DD
