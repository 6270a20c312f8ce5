/*
 * Tests the command-line layer. A small Program gives CliProgram a throwaway command tree to check
 * dispatch, exit statuses, error messages, help and version. Further tests cover CliListWriter's
 * table, JSON and CSV output to stdout or to a file, CliJson's key order and rounding, and
 * CliProgress drawing. Output is caught with gtest's stdout and stderr capture so that each stream
 * can be checked separately.
 */
#include "CliProgram.h"
#include "CliOutput.h"
#include "CliProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A program with two commands in one group and one on its own, as parcelo-cli builds its tree.
struct Program {
    // The fields record which handler ran and receive the parsed option and positional argument.
    CliProgram cli;
    std::string ran;
    int number = 0;
    std::string id;

    Program() {
        // A space in the path makes "thing" a group; each handler assigns `ran` and yields its
        // status through the comma operator.
        CLI::App& show = cli.Add("thing show", "show", [this] { return ran = "show", CliOk; });
        // The range check makes 12 a parse error, which gives CliBadInput instead of running the
        // handler.
        show.add_option("--number", number)->required()->check(CLI::Range(1, 9));
        show.add_option("ID", id)->required();
        cli.Add("thing fail", "fail", [this] { return ran = "fail", CliFailed; });
        // Run turns the exception into CliFailed and writes the command name and the exception
        // text to stderr.
        cli.Add("throws", "throws", []() -> int { throw std::runtime_error("disk gone"); });
    }

    // Puts the program name in front as argv[0], as a real command line has it.
    int Run(std::vector<const char*> words) {
        words.insert(words.begin(), "parcelo-cli");
        return cli.Run(static_cast<int>(words.size()), words.data());
    }
};

TEST(CliProgramTest, ChosenCommandGivesTheStatusAndBadWordsGiveTwo) {
    struct Case {
        std::vector<const char*> words;
        int status;
        const char* ran;
        const char* message; // on stderr
    };
    // An empty message is always found, so those cases only check status and output.
    const Case cases[] = {
        {{"thing", "show", "--number", "3", "42"}, CliOk, "show", ""},
        {{"thing", "fail"}, CliFailed, "fail", ""},
        {{"throws"}, CliFailed, "", "throws: disk gone"},
        {{"--help"}, CliOk, "", ""},
        {{"thing", "show", "--help"}, CliOk, "", ""},
        {{"--version"}, CliOk, "", ""},
        {{}, CliBadInput, "", "thing"}, // the whole help
        {{"nothing"}, CliBadInput, "", "parcelo-cli: unknown command 'nothing'"},
        {{"thing", "shw", "--number", "3"}, CliBadInput, "", "parcelo-cli thing: unknown command 'shw'"},
        {{"thing"}, CliBadInput, "", "parcelo-cli thing: A subcommand is required"},
        {{"thing", "show", "42"}, CliBadInput, "", "parcelo-cli thing show: --number is required"},
        {{"thing", "show", "--number", "12", "42"}, CliBadInput, "", "--number: Value 12 not in range"},
        {{"thing", "show", "--number", "x", "42"}, CliBadInput, "", "--number"},
        {{"thing", "show", "--number"}, CliBadInput, "", "--number"},
        {{"thing", "show", "--number", "3", "42", "43"}, CliBadInput, "", "unexpected argument: 43"},
        {{"thing", "show", "--number", "3", "42", "--colour", "red"}, CliBadInput, "", "unknown option"},
    };
    for (const Case& c : cases) {
        // A new Program for each case, so `ran` starts empty.
        Program p;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status = p.Run(c.words);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        std::string words;
        for (const char* w : c.words) {
            words += std::string(w) + " ";
        }
        EXPECT_EQ(status, c.status) << words << err;
        EXPECT_EQ(p.ran, c.ran) << words;
        EXPECT_NE(err.find(c.message), std::string::npos) << words << err;
        // On bad input stdout must stay empty; messages go to stderr only.
        if (c.status == CliBadInput) {
            EXPECT_TRUE(out.empty()) << words << out; // messages never mix with the output
        }
    }
}

TEST(CliProgramTest, HelpOfACommandAndVersion) {
    Program p;
    testing::internal::CaptureStdout();
    p.Run({"thing", "show", "--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("--number"), std::string::npos) << help;
    EXPECT_NE(help.find("ID"), std::string::npos) << help;

    Program q;
    testing::internal::CaptureStdout();
    q.Run({"--version"});
    // rfind with position 0 is a prefix test.
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("parcelo-cli 1.", 0), 0u);
}

CliListFormat Format(bool json, bool csv, bool bom = false, std::string file = "") {
    CliListFormat format;
    format.json = json;
    format.csv = csv;
    format.bom = bom;
    format.outputFile = std::move(file);
    return format;
}

// Captures stdout from Open to Finish; the header has three fixed columns, one of them Korean.
std::string Written(const CliListFormat& format, const std::vector<CliRow>& rows) {
    testing::internal::CaptureStdout();
    CliListWriter writer(format, {"ReceiptID", "이름", "메모"});
    std::string error;
    EXPECT_TRUE(writer.Open(error)) << error;
    for (const CliRow& r : rows) {
        writer.Add(r);
    }
    EXPECT_TRUE(writer.Finish(error)) << error;
    return testing::internal::GetCapturedStdout();
}

TEST(CliListWriterTest, PrintsTheSameRowsAsTableJsonAndCsv) {
    // The second row's memo is null: it prints empty in the table and in CSV and as null in JSON.
    const std::vector<CliRow> rows = {{1, "홍길동", "1층, 안쪽"}, {22, "O\"Neil", nullptr}};
    // Table columns are padded by display width, with Korean characters counting two: the six-wide
    // "홍길동" gets two spaces, matching the four-wide "이름" plus four.
    EXPECT_EQ(Written(Format(false, false), rows), "ReceiptID  이름    메모\n"
                                                   "1          홍길동  1층, 안쪽\n"
                                                   "22         O\"Neil  \n");
    EXPECT_EQ(Written(Format(true, false), rows),
              "[\n"
              "{\"ReceiptID\":1,\"이름\":\"홍길동\",\"메모\":\"1층, 안쪽\"},\n"
              "{\"ReceiptID\":22,\"이름\":\"O\\\"Neil\",\"메모\":null}\n"
              "]\n");
    EXPECT_EQ(Written(Format(true, false), {}), "[]\n");
    // CSV begins with a BOM when asked, quotes fields that contain a comma or a quote, doubles
    // inner quotes and ends rows with CRLF.
    EXPECT_EQ(Written(Format(false, true, true), rows), "\xEF\xBB\xBFReceiptID,이름,메모\r\n"
                                                        "1,홍길동,\"1층, 안쪽\"\r\n"
                                                        "22,\"O\"\"Neil\",\r\n");

    const auto file = std::filesystem::temp_directory_path() / "parcelo-cli-list-test.csv";
    // With an output file nothing reaches stdout, and without bom the file starts directly with
    // the header.
    EXPECT_EQ(Written(Format(false, true, false, file.string()), rows), "");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("ReceiptID,이름,메모\r\n1,", 0), 0u) << text.str();
    std::filesystem::remove(file);

    // Open fails, and the error names the path.
    CliListWriter unwritable(Format(false, true, false, "/nonexistent/dir/x.csv"), {"a"});
    std::string error;
    EXPECT_FALSE(unwritable.Open(error));
    EXPECT_NE(error.find("/nonexistent/dir/x.csv"), std::string::npos);
}

TEST(CliJsonTest, KeepsKeyOrderAndSurvivesTextThatIsNotUtf8) {
    CliJson j;
    j["zeta"] = 1;
    j["alpha"] = "\xB1\xE8"; // not UTF-8
    // Rounded to six decimals: 126.97796123456 becomes 126.977961.
    j["lon"] = CliRound(126.97796123456, 6);
    // Indent -1 gives compact text; keys keep insertion order (zeta before alpha), and the text
    // that is not UTF-8 is replaced instead of causing an error.
    EXPECT_EQ(CliJsonText(j, -1), "{\"zeta\":1,\"alpha\":\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"lon\":126.977961}");
}

TEST(CliProgressTest, DrawsOnATerminalOnly) {
    char* text = nullptr;
    size_t size = 0;
    // open_memstream collects everything written into a memory buffer, whose pointer and size are
    // valid after fclose.
    std::FILE* out = open_memstream(&text, &size);
    {
        // Not a terminal: neither the update nor the end of scope writes anything.
        CliProgress silent("import", 10, out, false);
        silent.Update(5);
    }
    {
        // The bar is 30 characters wide: 1 of 4 fills 30 × 1 / 4 = 7.5, shown as 7 marks; 9 is
        // clamped to 4/4, and the end of scope draws the full bar once more followed by a newline.
        CliProgress bar("import", 4, out, true);
        bar.Update(1);
        bar.Update(1); // unchanged: not redrawn
        bar.Update(9); // past the end: shown full
    }
    std::fclose(out);
    const std::string drawn(text, size);
    std::free(text);
    EXPECT_EQ(drawn, "\rimport [#######                       ] 1/4"
                     "\rimport [##############################] 4/4"
                     "\rimport [##############################] 4/4\n");
}

} // namespace
