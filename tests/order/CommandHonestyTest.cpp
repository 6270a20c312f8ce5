// parcelo-cli on the demo world as the program users script: lists show only what the user behind --as
// sees, numbers and dates are taken whole, imports are bounded, output that cannot be written fails the
// command, and stored text cannot rewrite the terminal or become a spreadsheet formula.
#include "CliRun.h"
#include "SubmissionWorld.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Every test goes through this helper, so a command line is one string and the CLI's path is given
// in one place; the CliRun it returns carries the exit status and the output text that the
// assertions search.
CliRun Cli(const std::string& arguments) {
    return ::RunCli(PARCELO_CLI, arguments);
}

// Parameterised over TestEngine, so each test runs once per available engine on a fresh
// SubmissionWorld built in SetUp.
class CommandHonestyTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        w = std::make_unique<SubmissionWorld>(GetParam());
        // ShellWord keeps a database location that contains spaces as one shell word; the trailing
        // space lets the prefix be joined directly to the words that follow.
        db = "--db " + ShellWord(w->db->Location().FullText()) + " ";
        // The period runs from yesterday to tomorrow around the current time, so the orders placed
        // in SetUp fall inside it whatever day the test runs; for example, a run on the 10th lists
        // with --from the 9th --to the 11th.
        const CvOldDateTime now = CvOldDateTime::FromTimeT(std::time(nullptr));
        const CvOldDateTimeSpan day(1, 0, 0, 0);
        period = " --from " + (now - day).Format("%Y-%m-%d") + " --to " + (now + day).Format("%Y-%m-%d");
        // The two orders read back by the first test: one between two private customers placed by
        // minjun, and one from company customer 2001 placed by hanbit and paid by the sender's
        // company.
        privateOrder = Place("--as minjun --from " + ShellWord("김민준,010-2025-1001,1168010500,,집") +
                             " --to " + ShellWord("박지호,010-7777-8888,1114010300,,") + " --pay prepaid");
        companyOrder =
            Place("--as hanbit --from-customer 2001 --from-address " + ShellWord("1168010500,,본사") +
                  " --to " + ShellWord("이서연,02-555-1234,2611010100,,") + " --pay sender-company");
    }
    // Places an order and gives its ReceiptID.
    std::string Place(const std::string& arguments) {
        // An order that cannot be placed is reported here but still returns, and the first test's
        // ASSERT_FALSE on an empty receipt then stops it.
        const CliRun run = Cli("order place " + db + arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        // The receipt is the text between the first blank and the first newline; for an output "ok
        // 57\n", blank is 2 and the newline is at 5, so substr(3, 2) gives "57". Without a blank
        // the result is empty, and without a newline the length wraps and substr takes the rest of
        // the output.
        const size_t blank = run.output.find(' ');
        return blank == std::string::npos ? std::string()
                                          : run.output.substr(blank + 1, run.output.find('\n') - blank - 1);
    }

    std::unique_ptr<SubmissionWorld> w;
    std::string db;
    std::string period;
    std::string privateOrder;
    std::string companyOrder;
};

TEST_P(CommandHonestyTest, ListsShowWhatThePageShowsTheUserBehindAs) {
    ASSERT_FALSE(privateOrder.empty());
    ASSERT_FALSE(companyOrder.empty());
    // hanbit listing company 0 must see the company order but not the private one, even though
    // both fall in the same period.
    const CliRun group = Cli("orders list " + db + "--as hanbit --company 0 --json" + period);
    ASSERT_EQ(group.status, 0) << group.output;
    EXPECT_NE(group.output.find("\"receipt_id\": " + companyOrder), std::string::npos) << group.output;
    EXPECT_EQ(group.output.find("\"receipt_id\": " + privateOrder), std::string::npos)
        << "an order between private customers is not the member's";

    // minjun sees only his own order; the company order placed in SetUp must not appear.
    const CliRun own = Cli("orders list " + db + "--as minjun --json" + period);
    ASSERT_EQ(own.status, 0) << own.output;
    EXPECT_NE(own.output.find("\"receipt_id\": " + privateOrder), std::string::npos) << own.output;
    EXPECT_EQ(own.output.find("\"receipt_id\": " + companyOrder), std::string::npos) << own.output;

    // A settlement list that hanbit is allowed to see must succeed, so the refusals below come
    // from whose data is asked for, not from the command failing.
    EXPECT_EQ(Cli("settlement list " + db + "--as hanbit --company 1" + period).status, 0);
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Each case must end with exit status 2 and a message naming the reason: a missing --as, a
    // company the user does not belong to, a private customer asking for a company, an unknown
    // user, and a settlement of another company.
    const Case refused[] = {
        {"orders list " + db + "--company 0" + period, "give --as"},
        {"orders list " + db + "--as hanbit --company 424242" + period, "is not one of 'hanbit''s"},
        {"orders list " + db + "--as minjun --company 0" + period, "is not a company member"},
        {"orders list " + db + "--as nobody" + period, "no customer or company member"},
        {"settlement list " + db + "--as hanbit --company 424242" + period, "is not one of 'hanbit''s"},
        {"settlement list " + db + "--as minjun --company 1" + period, "is not one of 'minjun''s"},
    };
    for (const Case& c : refused) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_P(CommandHonestyTest, NumbersAndDatesAreTakenWhole) {
    // The rider note of the private order is read before the loop; two of the cases are order note
    // commands with a prefixed receipt number, so an unchanged note afterwards shows they were
    // refused before anything was written.
    const std::string note = "SELECT CommentRider FROM ReceiptMain WHERE ReceiptID = " + privateOrder;
    const std::string before = w->db->QueryText(Catalog::QUICKWork, note, "CommentRider");
    // Each value starts like a valid number or date but has letters, a sign, a hex prefix or inner
    // spaces, so it must be refused whole rather than read up to its first bad character; the last
    // case asks for a range in year 9999.
    for (const std::string& arguments :
         {"orders list " + db + "--customer abc" + period,
          "orders list " + db + "--customer 1001abc" + period,
          "orders list " + db + "--customer +1001" + period,
          "orders list " + db + "--customer 0x3e9" + period,
          "orders list " + db + "--customer 1001 --from '2026- 1- 1' --to 2026-01-02",
          "orders list " + db + "--customer 1001 --from +2026-01-01 --to 2026-01-02",
          "order note " + db + "0x" + privateOrder + " x", "order note " + db + "+" + privateOrder + " x",
          "settlement list " + db + "--company 0x1" + period,
          "points " + db + "--customer 1001 --from 9999-12-01 --to 9999-12-31"}) {
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
    }
    // Still equal to the note read before the loop: no refused command wrote anything.
    EXPECT_EQ(w->db->QueryText(Catalog::QUICKWork, note, "CommentRider"), before);
}

TEST_P(CommandHonestyTest, OutputThatCannotBeWrittenFailsTheCommand) {
    // Redirecting to /dev/full makes every write to standard output fail, so each command must
    // report that failure through a non-zero status rather than ending as if its output had been
    // shown.
    for (const std::string& arguments :
         {"order note " + db + privateOrder + " 'new note'", "orders list " + db + "--as minjun" + period,
          "order show " + db + privateOrder}) {
        EXPECT_NE(Cli(arguments + " >/dev/full").status, 0) << arguments;
    }
    // The note command's status was non-zero only because its output could not be written; the
    // change in the database was made, and this check fixes that rule.
    EXPECT_EQ(w->db->QueryText(Catalog::QUICKWork,
                               "SELECT CommentRider FROM ReceiptMain WHERE ReceiptID = " + privateOrder,
                               "CommentRider"),
              "new note")
        << "the change itself was made";
}

TEST_P(CommandHonestyTest, StoredTextNeitherRewritesTheTerminalNorBecomesAFormula) {
    // SQLite's char(27) and PostgreSQL's chr(27) build the same single character in SQL, the one
    // the table check below looks for as '\x1b'; || joins text on both engines.
    const std::string esc = GetParam() == TestEngine::SQLite ? "char(27)" : "chr(27)";
    // The stored sender name starts with '=' and holds that control character, so one value tests
    // both the terminal output and the CSV output.
    w->db->Exec(Catalog::QUICKWork, "UPDATE ReceiptMain SET FromCustName = '=1+2' || " + esc +
                                        " || '[2J악당' WHERE ReceiptID = " + privateOrder);
    const CliRun table = Cli("orders list " + db + "--as minjun" + period);
    ASSERT_EQ(table.status, 0) << table.output;
    // The table output must contain no raw control character; the next check shows it is printed
    // as '?' with the rest of the name kept.
    EXPECT_EQ(table.output.find('\x1b'), std::string::npos);
    EXPECT_NE(table.output.find("=1+2?[2J악당"), std::string::npos) << table.output;

    const CliRun csv = Cli("orders list " + db + "--as minjun --csv" + period);
    ASSERT_EQ(csv.status, 0) << csv.output;
    // In CSV the field starts with a quote character before '=1+2', so the value is written as
    // text and not as a formula.
    EXPECT_NE(csv.output.find(",'=1+2"), std::string::npos) << csv.output;
}

TEST_P(CommandHonestyTest, ImportsAreBoundedAndRefuseDirectoriesAndRepeatedColumns) {
    // The process id in the directory name keeps parallel test processes from sharing files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("parcelo-honesty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string twice = (dir / "twice.csv").string();
    // The header names the pay column twice; the import must refuse the file rather than pick one
    // of the values.
    std::ofstream(twice) << "pay,note,pay\nprepaid,x,collect\n";
    const std::string nul = (dir / "nul.csv").string();
    // The second line holds a NUL inside its last field; the file is opened in binary mode and
    // written from a std::string, so the NUL and the \r\n endings reach the file exactly as built.
    std::string withNul = "a,1114010300,1,0,0,x\r\nb,1114010300,1,0,0,x";
    withNul += '\0';
    withNul += "y\r\n";
    std::ofstream(nul, std::ios::binary) << withNul;
    struct Case {
        std::string arguments;
        std::string message;
    };
    // /dev/zero never ends, so it tests the length bound; the directory and the file with a
    // repeated column are refused by name, for both order and favourite imports.
    const Case cases[] = {
        {"order import " + db + "--as minjun /dev/zero", "longer than"},
        {"order import " + db + "--as minjun " + ShellWord(dir.string()), "is a directory"},
        {"order import " + db + "--as minjun " + ShellWord(twice), "the column 'pay' appears twice"},
        {"favourites import " + db + "--as minjun " + ShellWord(dir.string()), "is a directory"},
        {"favourites import " + db + "--as minjun /dev/zero", "longer than"},
        {"favourites import " + db + "--as minjun " + ShellWord(nul),
         "line 2: a field holds a control character"},
    };
    // The order count taken first must be unchanged after every refusal: no import adds orders
    // before failing.
    const int orders = w->Orders();
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_EQ(w->Orders(), orders);
    // The loop only uses EXPECT, so this cleanup is reached even when a case fails.
    std::filesystem::remove_all(dir);
}

// One instance per engine that AvailableEngines reports, with EngineParamName naming each
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, CommandHonestyTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
