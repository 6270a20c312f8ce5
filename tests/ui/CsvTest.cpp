#include "CsvReader.h"
#include "CsvWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Records = std::vector<std::vector<std::string>>;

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

TEST(CsvWriterTest, QuotesOnlyWhatNeedsItAndReadsBack) {
    const Records records = {
        {"ReceiptID", "이름", "주소", "메모"},
        {"1", "O\"Neil", "서울, 중구", "1층\n2층"},
        {"", " 앞뒤 공백 ", "a\r\nb", "plain"},
    };
    std::ostringstream out;
    CsvWriter writer(out, true);
    for (const auto& r : records) {
        writer.Write(r);
    }
    EXPECT_EQ(out.str(), "\xEF\xBB\xBFReceiptID,이름,주소,메모\r\n"
                         "1,\"O\"\"Neil\",\"서울, 중구\",\"1층\n2층\"\r\n"
                         ",\" 앞뒤 공백 \",\"a\r\nb\",plain\r\n");
    EXPECT_EQ(Read(out.str()), records);

    std::ostringstream noMark;
    CsvWriter(noMark).Write({"a"});
    EXPECT_EQ(noMark.str(), "a\r\n");
}

} // namespace
