// The order detail window over a stored order: its grids, the note change with both outcomes, the copy
// into a new order and the printed receipt.
#include "CodeTables.h"
#include "GuiTestBase.h"
#include "MockMessenger.h"
#include "OrderWorld.h"
#include "PropertyGrid.h"
#include "VCPopOrderSpecInfo.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Runs once for each database engine available in the build; each run gets its own OrderWorld
// holding one stored sample order.
class OrderSpecInfoTest : public GuiTestBase, public ::testing::WithParamInterface<TestEngine> {
protected:
    void SetUp() override {
        w = std::make_unique<OrderWorld>(GetParam());
        // A car type with code 1 is registered so the order's transport can be shown by name.
        cars.Add({1, "오토바이"});
        stored = SampleOrder(3);
        ASSERT_TRUE(w->store->SaveNewOrder(stored));
    }
    OrderSpecServices Services() {
        // The last service records each order handed over to start a new order, so the copy can be
        // inspected.
        return {*w->store, messenger, cars, [this](const OrderReceipt& order) { started.push_back(order); }};
    }
    std::string StoredComment() {
        return w->db->QueryText(Catalog::QUICKWork,
                                "SELECT CommentRider FROM ReceiptMain WHERE ReceiptID = " +
                                    std::to_string(stored.receiptId),
                                "CommentRider");
    }

    std::unique_ptr<OrderWorld> w;
    CarTypeTable cars;
    OrderReceipt stored;
    MockMessenger messenger;
    std::vector<OrderReceipt> started;
};

TEST_P(OrderSpecInfoTest, ShowsTheLoadedOrderInThreeExpandedGrids) {
    VCPopOrderSpecInfo window(Services());
    EXPECT_EQ(window.windowTitle(), "주문정보");
    EXPECT_FALSE(window.isVisible());
    // A missing receipt id makes Load return false and leaves the window without an order.
    EXPECT_FALSE(window.Load(987654)) << "no such order";
    EXPECT_FALSE(window.IsLoaded());
    ASSERT_TRUE(window.Load(stored.receiptId));

    // The first group is collapsed on purpose; showing the window must expand it again.
    window.BasicGrid()->topLevelItem(0)->setExpanded(false);
    ShowActive(&window);
    EXPECT_TRUE(window.BasicGrid()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(window.BasicGrid()->topLevelItem(0)->text(0), "주문 기본 정보");
    EXPECT_EQ(window.SenderGrid()->topLevelItem(0)->text(0), "보내는 고객정보");
    EXPECT_EQ(window.ReceiverGrid()->topLevelItem(0)->text(0), "받는 고객정보");
    EXPECT_EQ(window.Value(window.BasicGrid(), "송장 번호"), "SEL-PUS-070001");
    // The amount is shown with a thousands separator and a currency suffix.
    EXPECT_EQ(window.Value(window.BasicGrid(), "총 요금"), "27,900 원");
    EXPECT_EQ(window.Value(window.BasicGrid(), "배송 수단"), "퀵오토바이▶KTX▶퀵오토바이");
    EXPECT_EQ(window.Value(window.SenderGrid(), "기업부서"), "총무팀");
    EXPECT_EQ(window.Value(window.ReceiverGrid(), "고객이름"), "이받음");
    EXPECT_EQ(window.CommentEdit()->toPlainText(), "문 앞에 두세요 (총무팀 발송파트)");

    window.CloseButton()->click();
    // Closing only hides the window; the object and its loaded order stay.
    EXPECT_FALSE(window.isVisible()) << "닫기 hides";

    VCPopOrderSpecInfo opened(Services(), stored.receiptId);
    EXPECT_TRUE(opened.IsLoaded()) << "the constructor with a receipt id loads it";
}

TEST_P(OrderSpecInfoTest, ChangesTheNoteAndRestoresItWhenTheChangeFails) {
    VCPopOrderSpecInfo window(Services());
    ASSERT_TRUE(window.Load(stored.receiptId));
    ShowActive(&window);

    // Leading and trailing spaces and the newline are trimmed, both in the edit and in the stored
    // value.
    window.CommentEdit()->setPlainText("  경비실에 맡겨 주세요 \n");
    window.ChangeCommentButton()->click();
    ASSERT_FALSE(messenger.shown.empty());
    EXPECT_EQ(messenger.shown.back().mainInstruction, "참고사항이 변경되었습니다.");
    EXPECT_EQ(window.CommentEdit()->toPlainText(), "경비실에 맡겨 주세요");
    EXPECT_EQ(StoredComment(), "경비실에 맡겨 주세요");

    // An unchanged note is still written and reported.
    w->db->Exec(Catalog::QUICKWork, "UPDATE ReceiptMain SET CommentRider = 'x'");
    window.ChangeCommentButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, "참고사항이 변경되었습니다.");
    EXPECT_EQ(StoredComment(), "경비실에 맡겨 주세요");

    // A session inside a transaction makes the change fail at once.
    DBSession& work = w->sessions->WorkSession();
    // An open transaction on the work session makes the note update fail. The transaction is ended
    // only after the click, so the failure happens inside it.
    ASSERT_TRUE(work.Begin(true));
    window.CommentEdit()->setPlainText("바뀌지 않을 글");
    window.ChangeCommentButton()->click();
    work.End(false);
    EXPECT_EQ(messenger.shown.back().mainInstruction, "참고사항 변경을 실패하였습니다.");
    // After the failure the edit and the window's order go back to the last value that was stored,
    // not the text that failed.
    EXPECT_EQ(window.CommentEdit()->toPlainText(), "경비실에 맡겨 주세요");
    EXPECT_EQ(window.Order().commentRider, "경비실에 맡겨 주세요");
    EXPECT_EQ(StoredComment(), "경비실에 맡겨 주세요");
}

TEST_P(OrderSpecInfoTest, CopiesIntoANewOrderAndPrintsTheReceipt) {
    VCPopOrderSpecInfo window(Services());
    ASSERT_TRUE(window.Load(stored.receiptId));
    ShowActive(&window);
    window.ReturnButton()->click();
    ASSERT_EQ(started.size(), 1u);
    // The new order swaps the parties: the stored receiver becomes the sender and the stored
    // sender the receiver.
    EXPECT_EQ(started[0].sender.name, "이받음");
    EXPECT_EQ(started[0].receiver.name, "김보냄");
    // The copy starts with the empty invoice pattern of zeros, not the stored invoice number.
    EXPECT_EQ(started[0].invoice, "000-000-000000");
    EXPECT_FALSE(window.isVisible());

    QTemporaryDir dir;
    const QString pdf = dir.filePath("receipt.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Printing to a PDF file needs no printer; the file is checked for the PDF signature and a
    // size of more than 1000 bytes.
    ASSERT_TRUE(window.PrintReceipt(printer));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_GT(file.size(), 1000);

    // Without the new-order callback the window has no copy action, so the button is hidden.
    VCPopOrderSpecInfo bare(OrderSpecServices{*w->store, messenger, cars, {}});
    EXPECT_TRUE(bare.CopyButton()->isHidden()) << "no copy without a way to the New order page";
    QPrinter unused;
    // This window has loaded no order, and PrintReceipt returns false for it.
    EXPECT_FALSE(bare.PrintReceipt(unused));
}

// Creates one instance of each test per available engine, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, OrderSpecInfoTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
