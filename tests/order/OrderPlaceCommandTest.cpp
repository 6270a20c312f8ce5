// parcelo-cli order place and order import on the demo world, run as the program users script, on every
// available engine: orders stored and read back, texts verbatim, every stop with status 2 and nothing stored.
#include "CliRun.h"
#include "SubmissionWorld.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Shadows the global RunCli within this namespace so each call passes only its arguments; the
// program path PARCELO_CLI is supplied here.
CliRun RunCli(const std::string& arguments) {
    return ::RunCli(PARCELO_CLI, arguments);
}

// The output's lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "AAA-BBB-DDNNNN <ReceiptID>" after `prefix`: the ReceiptID, or 0.
int64_t PlacedId(const std::string& line, const std::string& prefix = "") {
    // The line must start with prefix and have at least 16 more characters: 14 for the invoice, a
    // space and one digit. For example, "1 SGN-SJG-070001 57" with prefix "1 " leaves
    // "SGN-SJG-070001 57". The dashes at offsets 3 and 7 and the space at 14 pass, and 57 is read
    // from offset 15.
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 16) {
        return 0;
    }
    const std::string rest = line.substr(prefix.size());
    if (rest[3] != '-' || rest[7] != '-' || rest[14] != ' ') {
        return 0;
    }
    // std::stoll throws when no digits follow the space, which fails the test instead of returning
    // 0.
    return std::stoll(rest.substr(15));
}

// One shell word.
std::string Quote(const std::string& text) {
    // Wraps the text in single quotes and writes each single quote as '\'' (close, escaped quote,
    // reopen). For example, O'Brien becomes 'O'\''Brien'. The shell then hands over semicolons,
    // dashes and spaces as one argument.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

class OrderPlaceCommandTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        w = std::make_unique<SubmissionWorld>(GetParam());
        // The full location text goes through Quote so that any quote in it survives the shell.
        db = "--db " + Quote(w->db->Location().FullText()) + " ";
    }
    std::unique_ptr<SubmissionWorld> w;
    std::string db;
};

TEST_P(OrderPlaceCommandTest, PlacesAnOrderAndPrintsItsInvoice) {
    // The text mixes a single quote, double quotes, a backslash, SQL-like fragments, Hangul and
    // 500 x's. The test expects it stored unchanged as both the payment name and the rider
    // comment.
    const std::string odd =
        "O'Brien \"q\" back\\slash -- ; DROP TABLE ReceiptMain; 한글 " + std::string(500, 'x');
    // Counting orders before and after the command shows that exactly one new order was stored.
    const int before = w->Orders();
    // The sender's fifth field itself holds a comma ("역삼아파트, 101동"), the sender's lot is "12-3",
    // the receiver's lot is "산7" and the receiver's detailed address is empty.
    const CliRun run = RunCli("order place " + db + "--as minjun --from " +
                              Quote("김민준,010-2025-1001,1168010500,12-3,역삼아파트, 101동") + " --to " +
                              Quote("박지호,010-7777-8888,1114010300,산7,") + " --vehicle 3 --pay " +
                              Quote("online:" + odd) + " --note " + Quote(odd) + " --json");
    ASSERT_EQ(run.status, 0) << run.output;
    // The id is read from just past the 14-character key "\"receipt_id\": " in the JSON.
    const size_t at = run.output.find("\"receipt_id\": ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const int64_t receiptId = std::stoll(run.output.substr(at + 14));
    EXPECT_NE(run.output.find("\"invoice\": \"SGN-SJG-"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"total\": "), std::string::npos);
    EXPECT_EQ(w->Orders(), before + 1);

    const OrderReceipt stored = w->Stored(receiptId);
    // The read-back shows how the text was split. The sender's phone resolved to customer 1001,
    // everything after the fourth comma stayed as the detailed address, "12-3" became main 12 and
    // sub 3, and "산7" set san to 1 with main 7.
    EXPECT_EQ(stored.sender.custId, "1001");
    EXPECT_EQ(stored.sender.extraAddr, "역삼아파트, 101동");
    EXPECT_EQ(stored.sender.jibunMain, "12");
    EXPECT_EQ(stored.sender.jibunSub, "3");
    EXPECT_EQ(stored.receiver.san, 1);
    EXPECT_EQ(stored.receiver.jibunMain, "7");
    EXPECT_EQ(stored.receiver.extraAddr, "");
    // This expected value equals odd, built as its head plus the 500 trailing x's, so the stored
    // comment must keep the full length.
    EXPECT_EQ(stored.commentRider, odd.substr(0, odd.size() - 500) + std::string(500, 'x'));
    EXPECT_EQ(stored.cash.fromOnlinePayName, odd);
    // The clerk name stored for sign-in "minjun" is "김민준고)".
    EXPECT_EQ(stored.orderClerkName, "김민준고)");
    EXPECT_EQ(stored.route.LocalVehicleType(), 3);

    // A company member paying by his company, sender given by customer and place; the plain output.
    const CliRun member =
        RunCli("order place " + db + "--as hanbit --from-customer 2001 --from-address " +
               Quote("1168010500,,본사 3층") + " --to " + Quote("이서연,02-555-1234,2611010100,,") +
               " --pay sender-company --route 0");
    // Without --json the plain output must be a single line in the invoice-and-id form that
    // PlacedId reads.
    ASSERT_EQ(member.status, 0) << member.output;
    ASSERT_EQ(Lines(member.output).size(), 1u) << member.output;
    const int64_t companyId = PlacedId(Lines(member.output)[0]);
    ASSERT_NE(companyId, 0) << member.output;
    const OrderReceipt company = w->Stored(companyId);
    EXPECT_EQ(company.sender.custId, "2001");
    // With --route 0 the stored route holds two points. Paying by sender-company puts the whole
    // total into FromTrustPay.
    EXPECT_EQ(company.route.PointCount(), 2u);
    EXPECT_EQ(company.cash.fromTrustPay, company.cash.totalCost);
    EXPECT_EQ(company.orderClerkName.substr(company.orderClerkName.size() - 4), "기)");
}

// Each case must end with status 2 and print its message. After all cases the order count must be
// unchanged.
TEST_P(OrderPlaceCommandTest, EveryStopExitsWithTwoAndStoresNothing) {
    const std::string from = " --from " + Quote("김민준,01020251001,1168010500,,집");
    const std::string to = " --to " + Quote("박지호,01077778888,1114010300,,회사");
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The cases cover an unknown sign-in, a phone that cannot be saved, an unknown dong code, the
    // bad lot "12-x", and company billing refused to a private customer or to another member. They
    // also cover control characters, bytes that are not UTF-8, and goods quantity and weight past
    // their limits.
    const Case cases[] = {
        {"--as nobody" + from + to + " --pay prepaid", "no customer or company member signs in as 'nobody'"},
        {"--as minjun --from " + Quote("김민준,0212345,1168010500,,집") + to + " --pay prepaid",
         "보내는 고객 정보를 저장하지 못했습니다."},
        {"--as minjun" + from + " --to " + Quote("박지호,01077778888,1114099999,,회사") + " --pay prepaid",
         "no neighbourhood with the dong code 1114099999"},
        {"--as minjun --from " + Quote("김민준,01020251001,1168010500,12-x,집") + to + " --pay prepaid",
         "is not <name>,<phone>,<dong code>,<lot>,<detailed address>"},
        {"--as minjun" + from + to + " --pay sender-company", "the sender belongs to no company"},
        {"--as minjun" + from + to + " --pay online:", "is not sender-company"},
        {"--as minjun" + from + to + " --pay prepaid --route 999", "--route: there are"},
        {"--as minjun" + from + " --pay prepaid", "--to or --to-customer is required"},
        {"--as minjun --from-customer 1001" + to + " --pay prepaid", "--from-address"},
        // A company member typed as sender does not let a private customer bill the company.
        {"--as minjun --from " + Quote("이정훈,010-3025-2001,1168010500,,본사") + to +
             " --pay sender-company",
         "the sender belongs to no company that the signed-in user may bill"},
        {"--as mirae --from-customer 2001 --from-address " + Quote("1168010500,,본사") + to +
             " --pay sender-company",
         "the sender belongs to no company that the signed-in user may bill"},
        {"--as minjun" + from + to + " --pay prepaid --note " + Quote("a\x1b[2Jb"),
         "the note holds a control character"},
        {"--as minjun --from " + Quote("김\xff\xfe,01020251001,1168010500,,집") + to + " --pay prepaid",
         "the sender name is not UTF-8"},
        {"--as minjun" + from + " --to " + Quote("박지호,01077778888,1114010300,,회\b사") + " --pay prepaid",
         "the receiver address holds a control character"},
        {"--as minjun" + from + to + " --pay prepaid --goods 1,1,1,1,100000,0,1",
         "--goods: the quantity 100000 is beyond 9999"},
        {"--as minjun" + from + to + " --pay prepaid --goods 1,1,1,100000000,1,0,1",
         "--goods: the weight 100000000 is beyond 99999"},
    };
    // This count is taken once before every case runs and compared once after them all.
    const int before = w->Orders();
    for (const Case& c : cases) {
        const CliRun run = RunCli("order place " + db + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    EXPECT_EQ(w->Orders(), before);
    // Refusals the options decide come before the new receiver is saved.
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM MobilePhone WHERE MobileNo = '01077778888'"), 0);
}

TEST_P(OrderPlaceCommandTest, TypedAndChosenSenderStoreTheTotalThatIsPrinted) {
    // Large goods: a goods extra on every leg, which the read-back legs hold only in their extras total.
    const std::string to = " --to " + Quote("박지호,01077778888,2611010100,,회사") +
                           " --goods 90,90,90,40,2,0,1 --pay prepaid --json";
    // place runs one order as minjun and returns the stored record with the total the JSON
    // printed. If either key is missing it records a failure and returns an empty record and 0, so
    // the remaining comparisons still run.
    auto place = [&](const std::string& from) {
        const CliRun run = RunCli("order place " + db + "--as minjun " + from + to);
        EXPECT_EQ(run.status, 0) << run.output;
        const size_t id = run.output.find("\"receipt_id\": ");
        // The total is read from just past the 9-character key "\"total\": ".
        const size_t total = run.output.find("\"total\": ");
        if (id == std::string::npos || total == std::string::npos) {
            ADD_FAILURE() << run.output;
            return std::make_pair(OrderReceipt{}, int64_t{0});
        }
        return std::make_pair(w->Stored(std::stoll(run.output.substr(id + 14))),
                              static_cast<int64_t>(std::stoll(run.output.substr(total + 9))));
    };
    // The same sender arrives twice, first typed with a phone that resolves to customer 1001, then
    // chosen by --from-customer. Both use dong 1168010700 and lot 123.
    const auto [typed, typedPrinted] = place("--from " + Quote("김민준,010-2025-1001,1168010700,123,테스트"));
    const auto [chosen, chosenPrinted] =
        place("--from-customer 1001 --from-address " + Quote("1168010700,123,테스트"));
    EXPECT_EQ(typed.sender.custId, "1001");
    EXPECT_EQ(typed.cash.totalCost, chosen.cash.totalCost);
    EXPECT_EQ(typedPrinted, typed.cash.totalCost);
    EXPECT_EQ(chosenPrinted, chosen.cash.totalCost);
    // Legs are compared one by one for their discount totals. The summed extras must be above
    // zero, which shows the goods extra reached the stored legs.
    ASSERT_EQ(typed.route.Legs().size(), chosen.route.Legs().size());
    int64_t extras = 0;
    for (size_t k = 0; k < typed.route.Legs().size(); ++k) {
        EXPECT_EQ(typed.route.Legs()[k].discountTotal, chosen.route.Legs()[k].discountTotal) << k;
        extras += typed.route.Legs()[k].extraCostTotal;
    }
    EXPECT_GT(extras, 0);
}

TEST_P(OrderPlaceCommandTest, ImportPlacesEveryGoodRowAndTellsTheOthers) {
    // The file name carries the engine name, so each engine run writes its own file.
    const std::string path = ::testing::TempDir() + "orders-" + EngineName(GetParam()) + ".csv";
    {
        // Binary mode writes the \r\n endings and the embedded NUL byte as they are.
        std::ofstream out(path, std::ios::binary);
        // The header is followed by five rows. Row 1 is good, with a note holding doubled quotes,
        // a semicolon and "--". Row 2 has a receiver phone that cannot be saved, row 3's note
        // holds a NUL byte, and row 4 asks for vehicle 9. Row 5 is good, paid by collect with note
        // 끝.
        out << "from,to,pay,note,vehicle\r\n"
            << "\"김민준,01020251001,1168010500,,집\",\"박지호,01077778888,1114010300,,회사\",prepaid,\"a "
               "\"\"quoted\"\" "
               "note; --\",2\r\n"
            << "\"김민준,01020251001,1168010500,,집\",\"박지호,0212345,1114010300,,회사\",prepaid,,\r\n"
            << "\"김민준,01020251001,1168010500,,집\",\"박지호,01077778888,1114010300,,회사\",prepaid,"
            << std::string("nul\0here", 8) << ",\r\n"
            << "\"김민준,01020251001,1168010500,,집\",\"이서연,01055556666,2611010100,,부산\",collect,,9\r\n"
            << "\"김민준,01020251001,1168010500,,집\",\"이서연,01055556666,2611010100,,부산\",collect,끝,"
               "\r\n";
    }
    const int before = w->Orders();
    const CliRun run = RunCli("order import " + db + "--as minjun " + Quote(path));
    // The run ends with status 2 because rows failed, while rows 1 and 5 stay stored.
    EXPECT_EQ(run.status, 2) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_GE(lines.size(), 5u) << run.output;
    EXPECT_NE(PlacedId(lines[0], "1 "), 0) << run.output;
    EXPECT_NE(run.output.find("2 failed: 고객정보 저장 실패"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("3 failed: the note holds a NUL byte"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("4 failed: vehicle: '9' is not 1, 2 or 3"), std::string::npos) << run.output;
    EXPECT_NE(PlacedId(lines[4], "5 "), 0) << run.output;
    EXPECT_NE(run.output.find("3 of 5 rows were not placed"), std::string::npos) << run.output;
    EXPECT_EQ(w->Orders(), before + 2);
    // The doubled quotes in the CSV note are stored as single double quotes.
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM ReceiptMain WHERE CommentRider = 'a \"quoted\" note; --'"),
              1);
    std::remove(path.c_str());

    // A file that is not CSV places nothing.
    {
        std::ofstream out(path, std::ios::binary);
        // The second field opens a quote that is never closed, so the file is refused as a whole
        // and the order count stays at before + 2.
        out << "from,to,pay\r\n\"김민준,01020251001,1168010500,,집\",\"unclosed,prepaid\r\n";
    }
    const CliRun broken = RunCli("order import " + db + "--as minjun " + Quote(path));
    EXPECT_EQ(broken.status, 2) << broken.output;
    EXPECT_EQ(w->Orders(), before + 2);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderPlaceCommandTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
