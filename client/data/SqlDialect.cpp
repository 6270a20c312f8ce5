/*
 * Reads SQL Server-dialect text one character at a time with ASCII rules, stepping over quoted
 * literals, and does one of two things. It splits an EXEC call into a name and its argument
 * literals, or it rewrites a statement for SQLite or PostgreSQL. NeedsAdaptation is a cheap scan
 * that callers run first to avoid the copy AdaptStatement makes. AdaptStatement copies the text in
 * a single pass, swaps a few words and records where to add ESCAPE and LIMIT clauses.
 * PgExecStatement writes a parsed SqlExecCall back out as a function call.
 */
#include "SqlDialect.h"

#include <strings.h>

namespace {
// ASCII rules, independent of the process locale (and cheaper than <cctype>).
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes 0x80 and above count as word characters, so a UTF-8 identifier is read as one word. '@'
// and '#' start SQL Server variable and temporary-table names.
bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigit(c) || c == '$';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

size_t SkipSpaces(std::string_view s, size_t i) {
    while (i < s.size() && IsSpace(s[i])) {
        ++i;
    }
    return i;
}

// Index just past a quoted literal that opens at `i` (quote doubled inside).
size_t SkipQuoted(std::string_view s, size_t i, char quote) {
    ++i;
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// One EXEC argument literal starting at i: a quoted text, NULL, or a number. Returns its end, or npos.
size_t ScanLiteral(std::string_view s, size_t i) {
    if (i >= s.size()) {
        return std::string_view::npos;
    }
    if (s[i] == '\'') {
        size_t end = SkipQuoted(s, i, '\'');
        // The literal must be closed and at least two characters long. For example, 'it''s' is
        // accepted, while a lone ' at the end of the text gives npos.
        return (end <= s.size() && s[end - 1] == '\'' && end - i >= 2) ? end : std::string_view::npos;
    }
    if (s[i] == 'N' && i + 1 < s.size() && s[i + 1] == '\'') {
        // An N'...' literal is scanned from its quote; ParseExecCall later drops the N.
        return ScanLiteral(s, i + 1);
    }
    size_t j = i;
    if (s[j] == '-' || s[j] == '+') {
        ++j;
    }
    size_t digits = 0;
    // Digits and dots are taken as one number after an optional sign. For example, -1.5 ends just
    // after the 5.
    while (j < s.size() && (IsDigit(s[j]) || s[j] == '.')) {
        ++j;
        ++digits;
    }
    if (digits > 0) {
        return j;
    }
    // NULL is matched without regard to case and must end at a word boundary, so NULLX is
    // rejected.
    if (IEquals(s.substr(i, 4), "NULL") && (i + 4 == s.size() || !IsWordChar(s[i + 4]))) {
        return i + 4;
    }
    return std::string_view::npos;
}
// Index just past the parenthesised group that opens at `i` (quoted texts inside skipped), or npos.
size_t SkipGroup(std::string_view s, size_t i) {
    // Depth counts nesting, so the group ends at the ')' that brings it back to zero. Quotes
    // inside are skipped so that a ')' in a literal does not count. An unbalanced group gives
    // npos.
    int depth = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            i = SkipQuoted(s, i, c);
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1;
        }
        ++i;
    }
    return std::string_view::npos;
}

// The end of the pattern that follows LIKE at `i`: terms (a quoted text, a name, a call, a group, a number)
// joined by ||. Npos when it cannot be told.
size_t LikePatternEnd(std::string_view s, size_t i) {
    // Example: in "LIKE 'a' || col || '%' AND x" the pattern ends just after '%'. Each || moves on
    // to the next term, and AND stops the loop.
    for (;;) {
        i = SkipSpaces(s, i);
        if (i >= s.size()) {
            return std::string_view::npos;
        }
        size_t end;
        if (s[i] == '\'' || (s[i] == 'N' && i + 1 < s.size() && s[i + 1] == '\'')) {
            end = SkipQuoted(s, s[i] == 'N' ? i + 1 : i, '\'');
        } else if (s[i] == '(') {
            end = SkipGroup(s, i);
        } else if (IsWordStart(s[i])) {
            end = i;
            while (end < s.size() && (IsWordChar(s[end]) || s[end] == '.')) {
                ++end;
            }
            size_t next = SkipSpaces(s, end);
            // A name followed by '(' is a function call, so the call's argument group is part of
            // the term.
            if (next < s.size() && s[next] == '(') {
                end = SkipGroup(s, next);
            }
        } else if (IsDigit(s[i])) {
            end = i;
            while (end < s.size() && (IsDigit(s[end]) || s[end] == '.')) {
                ++end;
            }
        } else {
            return std::string_view::npos;
        }
        if (end == std::string_view::npos) {
            return end;
        }
        size_t next = SkipSpaces(s, end);
        if (next + 1 < s.size() && s[next] == '|' && s[next + 1] == '|') {
            i = next + 2;
            continue;
        }
        return end;
    }
}
} // namespace

// Example: "EXEC dbo.p 1, N'x''y', NULL;" gives the name dbo.p and the arguments 1, 'x''y' and
// NULL.
std::optional<SqlExecCall> ParseExecCall(std::string_view sql, bool* malformed) {
    if (malformed) {
        *malformed = false;
    }
    size_t i = SkipSpaces(sql, 0);
    size_t wordEnd = i;
    while (wordEnd < sql.size() && IsWordChar(sql[wordEnd])) {
        ++wordEnd;
    }
    std::string_view word = sql.substr(i, wordEnd - i);
    // A statement that does not start with EXEC or EXECUTE is not treated as a call, and malformed
    // stays false.
    if (!IEquals(word, "EXEC") && !IEquals(word, "EXECUTE")) {
        return std::nullopt;
    }
    auto fail = [&]() -> std::optional<SqlExecCall> {
        if (malformed) {
            *malformed = true;
        }
        return std::nullopt;
    };
    i = SkipSpaces(sql, wordEnd);
    size_t nameEnd = i;
    while (nameEnd < sql.size() && (IsWordChar(sql[nameEnd]) || sql[nameEnd] == '.')) {
        ++nameEnd;
    }
    // EXEC with no procedure name after it counts as malformed.
    if (nameEnd == i) {
        return fail();
    }
    SqlExecCall call;
    call.name = std::string(sql.substr(i, nameEnd - i));
    i = SkipSpaces(sql, nameEnd);
    bool expectArg = false;
    while (i < sql.size() && sql[i] != ';') {
        size_t end = ScanLiteral(sql, i);
        if (end == std::string_view::npos) {
            return fail();
        }
        std::string_view literal = sql.substr(i, end - i);
        // The N prefix is dropped, so every quoted argument is stored starting with its quote.
        if (literal.size() > 1 && literal[0] == 'N' && literal[1] == '\'') {
            literal.remove_prefix(1);
        }
        call.args.emplace_back(literal);
        i = SkipSpaces(sql, end);
        expectArg = false;
        // A comma means another argument must follow. Anything other than a comma or ';' after a
        // literal, such as an expression, makes the call malformed.
        if (i < sql.size() && sql[i] == ',') {
            i = SkipSpaces(sql, i + 1);
            expectArg = true;
        } else if (i < sql.size() && sql[i] != ';') {
            return fail();
        }
    }
    // A trailing comma, as in "EXEC p 1,", leaves expectArg set and fails.
    if (expectArg) {
        return fail();
    }
    if (i < sql.size()) { // only blanks may follow the closing ';'
        if (SkipSpaces(sql, i + 1) != sql.size()) {
            return fail();
        }
    }
    return call;
}

bool NeedsAdaptation(std::string_view sql, SqlEngine engine) {
    // Every form AdaptStatement rewrites starts with one of these letters: T(OP), L(EN), C(urrent_Timestamp),
    // p(rc3_QuickWork.). A statement without any of those words is passed through unchanged.
    for (size_t i = 0; i < sql.size(); ++i) {
        // OR-ing with 0x20 lower-cases ASCII letters, so one comparison covers both cases. A match
        // may be only a prefix, as in TOPIC. That costs only a rewrite pass that hands the text
        // back unchanged.
        char c = static_cast<char>(sql[i] | 0x20);
        if ((c == 't' || c == 'l' || c == 'c' || (c == 'p' && engine == SqlEngine::SQLite)) &&
            (i == 0 || !IsWordChar(sql[i - 1]))) {
            auto word = [&](std::string_view w) { return IEquals(sql.substr(i, w.size()), w); };
            if (word("TOP") || word("LEN") || word("Current_Timestamp") || word("prc3_QuickWork")) {
                return true;
            }
            if (engine == SqlEngine::PostgreSQL && word("LIKE") &&
                (i + 4 == sql.size() || !IsWordChar(sql[i + 4]))) {
                return true;
            }
        }
    }
    return false;
}

std::string AdaptStatement(std::string_view sql, SqlEngine engine) {
    std::string out;
    out.reserve(sql.size() + 16);
    std::string limit;
    int depth = 0;
    size_t i = 0;
    // The position is an index into sql. The loop adds the clause when it reaches that index,
    // before copying whatever stands there.
    size_t noEscapeAt = std::string_view::npos; // where a LIKE pattern ends that needs ESCAPE ''
    // The loop also runs at i == sql.size(), so a pattern that ends the statement still gets its
    // ESCAPE clause.
    while (i <= sql.size()) {
        if (i == noEscapeAt) {
            out.append(" ESCAPE ''");
            noEscapeAt = std::string_view::npos;
        }
        if (i == sql.size()) {
            break;
        }
        char c = sql[i];
        // Quoted literals and double-quoted names are copied untouched, so words inside them are
        // never rewritten.
        if (c == '\'' || c == '"') {
            size_t end = SkipQuoted(sql, i, c);
            out.append(sql.substr(i, end - i));
            i = end;
            continue;
        }
        // A -- comment is copied up to the end of its line without any rewriting.
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end;
            out.append(sql.substr(i, end - i));
            i = end;
            continue;
        }
        // Depth tracks parentheses so that only a SELECT outside every group can take a TOP. A TOP
        // in a subquery stays as written.
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        // A character that cannot start a word, or one that sits in the middle of a word, is
        // copied alone. This keeps matches to whole words.
        if (!IsWordStart(c) || (i > 0 && IsWordChar(sql[i - 1]))) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < sql.size() && IsWordChar(sql[end])) {
            ++end;
        }
        std::string_view word = sql.substr(i, end - i);
        // Only the first outer SELECT TOP n is turned into a limit. Example: "SELECT TOP 5 a FROM
        // t;" becomes "SELECT a FROM t LIMIT 5;".
        if (IEquals(word, "SELECT") && depth == 0 && limit.empty()) {
            out.append(word);
            size_t j = SkipSpaces(sql, end);
            if (IEquals(sql.substr(j, 3), "TOP") && j + 3 < sql.size() && IsSpace(sql[j + 3])) {
                size_t k = SkipSpaces(sql, j + 3);
                size_t digitsEnd = k;
                while (digitsEnd < sql.size() && IsDigit(sql[digitsEnd])) {
                    ++digitsEnd;
                }
                // TOP must be followed by plain digits and then a blank or the end of the text.
                // TOP (5) is left as written.
                if (digitsEnd > k && (digitsEnd == sql.size() || IsSpace(sql[digitsEnd]))) {
                    limit = std::string(sql.substr(k, digitsEnd - k));
                    end = digitsEnd;
                }
            }
        } else if (IEquals(word, "LEN") && SkipSpaces(sql, end) < sql.size() &&
                   sql[SkipSpaces(sql, end)] == '(') {
            out.append("LENGTH");
        } else if (IEquals(word, "Current_Timestamp")) {
            out.append(engine == SqlEngine::SQLite ? "datetime('now','+9 hours')"
                                                   : "CAST(now() AT TIME ZONE 'UTC' + INTERVAL '9 hours' AS "
                                                     "timestamp(0))");
        } else if (engine == SqlEngine::PostgreSQL && IEquals(word, "LIKE")) {
            // As on the service's own server: letters match without regard to case and a backslash is an
            // ordinary character (PostgreSQL would take it as the escape character).
            out.append("ILIKE");
            // Example: "name LIKE 'a%' AND x" becomes "name ILIKE 'a%' ESCAPE '' AND x". A pattern
            // that already has its own ESCAPE, or whose end cannot be found, gets no clause added.
            size_t patternEnd = LikePatternEnd(sql, end);
            size_t after = patternEnd == std::string_view::npos ? patternEnd : SkipSpaces(sql, patternEnd);
            if (patternEnd != std::string_view::npos &&
                !(IEquals(sql.substr(after, 6), "ESCAPE") &&
                  (after + 6 == sql.size() || !IsWordChar(sql[after + 6])))) {
                noEscapeAt = patternEnd;
            }
        } else if (engine == SqlEngine::SQLite && IEquals(word, "prc3_QuickWork") && end < sql.size() &&
                   sql[end] == '.') {
            // The schema prefix and its dot are dropped, so "prc3_QuickWork.v" is written as "v".
            ++end; // the views of that schema are the common catalog's own temporary views on SQLite
        } else {
            out.append(word);
        }
        i = end;
    }
    // The limit goes in front of any trailing blanks and semicolons, so it stays inside the
    // statement.
    if (!limit.empty()) {
        size_t cut = out.size();
        while (cut > 0 && (IsSpace(out[cut - 1]) || out[cut - 1] == ';')) {
            --cut;
        }
        out.insert(cut, " LIMIT " + limit);
    }
    return out;
}

std::string PgExecStatement(const SqlExecCall& call) {
    // Arguments are written exactly as ParseExecCall scanned them. Quoted texts keep their doubled
    // quotes, and the N prefix is already gone.
    std::string out = "SELECT * FROM " + call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i) {
            out += ", ";
        }
        out += call.args[i];
    }
    out += ")";
    return out;
}
