/*
 * Tests the CSV reader and writer. ReadAll and the record-by-record Next with Error do the
 * reading; Write produces rows that the reader must give back unchanged. Reader cases cover
 * quoting, the three line endings, a leading byte-order mark and blank lines. Error cases check
 * that reading stops at the first bad record, returns the records before it and names the line.
 * The writer test checks exact bytes: quoting only when needed, the optional mark, and an
 * apostrophe in front of formula-like fields.
 */
#include "CsvReader.h"
#include "CsvWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Records = std::vector<std::vector<std::string>>;

// Expects the whole text to parse and adds the error text to the failure message when it does not.
Records Read(std::string_view text) {
    Records records;
    std::string error;
    EXPECT_TRUE(CsvReader::ReadAll(text, records, &error)) << error;
    return records;
}

TEST(CsvReaderTest, ReadsQuotedFieldsLineEndsMarkAndKoreanText) {
    struct Case {
        const char* name;
        std::string_view text;
        Records expected;
    };
    // Quoted fields keep commas, CR and LF as content, and a doubled quote inside them stands for
    // one quote. A quote in an unquoted field is an ordinary character. The last case starts with
    // the same first byte as the mark but is kept whole, so only the exact three-byte mark is
    // skipped.
    const Case cases[] = {
        {"plain, LF", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"CRLF, no final break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"lone CR", "a\rb\r", {{"a"}, {"b"}}},
        {"empty fields", ",,\r\n", {{"", "", ""}}},
        {"comma and quotes inside quotes",
         "\"서울, 중구\",\"O\"\"Neil \"\"상사\"\"\"\r\n",
         {{"서울, 중구", "O\"Neil \"상사\""}}},
        {"line breaks inside quotes",
         "\"1층\r\n2층\",\"a\nb\"\r\nnext\r\n",
         {{"1층\r\n2층", "a\nb"}, {"next"}}},
        {"empty quoted field", "\"\",x", {{"", "x"}}},
        {"bare quote inside a field", "O'Neil,5\"\n", {{"O'Neil", "5\""}}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF이름,전화\r\n홍길동,010-1234-5678\r\n",
         {{"이름", "전화"}, {"홍길동", "010-1234-5678"}}},
        {"blank lines are no records", "\r\na\r\n\r\n\nb\n", {{"a"}, {"b"}}},
        {"a text that starts like a mark",
         "\xEF\xBC\x83"
         "1,x\n",
         {{"\xEF\xBC\x83"
           "1",
           "x"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), c.expected) << c.name;
    }
}

TEST(CsvReaderTest, StopsOnMalformedInputNamingTheLine) {
    struct Case {
        std::string_view text;
        const char* message;
        size_t goodRecords;
    };
    const Case cases[] = {
        {"a,b\n\"open,\nstill open", "line 2: a quoted field is not closed", 1},
        {"a\nb\n\"x\"y,z\n", "line 3: text after the closing quote of field 1", 2},
        {"ok\n\"multi\nline\",\xB1\xE8\n", "line 2: field 2 is not UTF-8", 1}, // 김 in the old Korean code
    };
    for (const Case& c : cases) {
        std::istringstream in{std::string(c.text)};
        CsvReader reader(in);
        std::vector<std::string> fields;
        size_t good = 0;
        while (reader.Next(fields)) {
            ++good;
        }
        EXPECT_EQ(good, c.goodRecords) << c.text;
        EXPECT_NE(reader.Error().find(c.message), std::string::npos) << reader.Error();
        EXPECT_FALSE(reader.Next(fields)); // stays stopped
    }
}

TEST(CsvReaderTest, StopsAtTheLimitsOfFileFieldAndRecord) {
    // Small limits make each one easy to reach: 64 bytes for the file, 8 bytes per field and 3
    // fields per record.
    CsvReader::Limits limits;
    limits.fileBytes = 64;
    limits.fieldBytes = 8;
    limits.recordFields = 3;
    struct Case {
        std::string text;
        const char* message;
        size_t goodRecords;
    };
    // The field limit counts content, not quotes, so the quoted "1234,678" is exactly 8 bytes and
    // passes, while "1,3,5,7,9" is 9. A hundred NUL bytes with no line end stop at field 1 instead
    // of being read on. The file limit counts blank lines: in the last case the records take 13
    // bytes, and the line breaks after them pass 64.
    const Case cases[] = {
        {"12345678,\"1234,678\"\n", "", 1}, // exactly at the field limit
        {"ok\n123456789\n", "line 2: field 1 is longer than 8 bytes", 1},
        {"ok\n\"1,3,5,7,9\"\n", "line 2: field 1 is longer than 8 bytes", 1},
        {std::string(100, '\0'), "line 1: field 1 is longer than 8 bytes", 0}, // a device without end
        {"a,b,c\na,b,c,d\n", "line 2: a record has more than 3 fields", 1},
        {std::string(30, '\n') + "a\n" + std::string(40, '\n') + "b\n", "the file is larger than 64 bytes",
         1},
        {"a,b\n12345678\n" + std::string(70, '\n'), "larger than 64 bytes", 2}, // blank lines count
    };
    for (const Case& c : cases) {
        std::istringstream in{c.text};
        CsvReader reader(in, limits);
        std::vector<std::string> fields;
        size_t good = 0;
        while (reader.Next(fields)) {
            ++good;
        }
        EXPECT_EQ(good, c.goodRecords) << c.message;
        EXPECT_NE(reader.Error().find(c.message), std::string::npos) << reader.Error();
        // An empty message is found in any error text, so a case that expects success also checks
        // that Error stays empty.
        if (*c.message == '\0') {
            EXPECT_TRUE(reader.Error().empty()) << reader.Error();
        }
    }
}

TEST(CsvWriterTest, QuotesOnlyWhatNeedsItAndReadsBack) {
    const Records records = {
        {"ReceiptID", "이름", "주소", "메모"},
        {"1", "O\"Neil", "서울, 중구", "1층\n2층"},
        {"", " 앞뒤 공백 ", "a\r\nb", "plain"},
    };
    std::ostringstream out;
    // true makes the writer emit the byte-order mark first; the last check shows that the default
    // writes no mark.
    CsvWriter writer(out, true);
    for (const auto& r : records) {
        writer.Write(r);
    }
    // A field is quoted when it holds a comma, a quote, a CR or LF, or leading or trailing spaces.
    // Quotes inside it are doubled, and every record ends in CRLF, while line breaks inside fields
    // are kept as they were.
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFReceiptID,이름,주소,메모\r\n"
                         "1,\"O\"\"Neil\",\"서울, 중구\",\"1층\n2층\"\r\n"
                         ",\" 앞뒤 공백 \",\"a\r\nb\",plain\r\n");
    EXPECT_EQ(Read(out.str()), records);

    // Fields a spreadsheet would read as formulas get an apostrophe; our reader takes it off again.
    const Records formulas = {{"=HYPERLINK(\"http://x\")", "+1", "-2+3", "@SUM(A1)", "\tx", "\rx"},
                              {"-1005", "+7", "3.5", "'=kept", "''", "'plain"}};
    std::ostringstream sheet;
    CsvWriter formulaWriter(sheet);
    for (const auto& r : formulas) {
        formulaWriter.Write(r);
    }
    // Text starting with =, @, a tab or a CR, or a sign that does not begin a plain number, gets
    // one apostrophe. So does text that starts with an apostrophe followed by such text or by
    // another apostrophe, as "'=kept" and "''" show; "'plain" is written as it is. The CR field
    // also needs quotes. Numbers such as +1, -1005 and 3.5 are not touched.
    EXPECT_EQ(sheet.str(), "\"'=HYPERLINK(\"\"http://x\"\")\",+1,'-2+3,'@SUM(A1),'\tx,\"'\rx\"\r\n"
                           "-1005,+7,3.5,''=kept,''','plain\r\n");
    EXPECT_EQ(Read(sheet.str()), formulas);

    std::ostringstream noMark;
    CsvWriter(noMark).Write({"a"});
    EXPECT_EQ(noMark.str(), "a\r\n");
}

} // namespace
