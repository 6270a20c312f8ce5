// The order state page on the demo world, both engines: creation, modes, the date check, the query off the
// user-interface thread, the grid with its footer and quick-find, the double-click into the detail window
// with a note change, and the CSV export.
#include "AgentDirectory.h"
#include "CodeTables.h"
#include "CompanyFills.h"
#include "DemoDatabase.h"
#include "DemoWorld.h"
#include "FormatMoney.h"
#include "GuiTestBase.h"
#include "ICMiniCompanyGroup.h"
#include "IFClock.h"
#include "LoginInfo.h"
#include "MockMessenger.h"
#include "MockQueryGate.h"
#include "MockRiderNotifier.h"
#include "OrderListEntry.h"
#include "RCMiniOrderState.h"
#include "ReceiptStore.h"
#include "ReportColumn.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "VCMiniOrderState.h"
#include "VCPopOrderSpecInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Each engine run gets its own demo database with shared sessions and a receipt store. The member
// logs in as the demo company user, and the member's company group 1 is loaded once during SetUp.
class OrderStatePageTest : public GuiTestBase, public ::testing::WithParamInterface<TestEngine> {
protected:
    void SetUp() override {
        demo = std::make_unique<DemoDatabase>(GetParam());
        ASSERT_TRUE(demo->Created()) << demo->Error();
        sessions = std::make_unique<SharedSessions>(demo->Db().Factory());
        ASSERT_TRUE(sessions->Open());
        // The store gets the real clock, an empty agent directory and a mock rider notifier; its
        // fifth argument is null.
        store = std::make_unique<ReceiptStore>(sessions->WorkSession(), sessions->CommonSession(), clock,
                                               agents, nullptr, riders);
        member.custId = "2001";
        member.custName = "최정산";
        member.companyUser.UserID = DemoWorld::kCompanyUserID;
        member.companyUser.CompanyID = DemoWorld::kCompanyID;
        member.companyUser.CompanyGroupID = 1;
        // The unit of work lasts until SetUp returns, so the group load runs inside it.
        DbUnitOfWork unit(sessions->CommonSession(), false);
        ASSERT_TRUE(group.Load(sessions->CommonSession(), 1));
    }
    // beforeRead is handed to the page as a hook; a test can use it to hold the worker inside the
    // query. The detail window's services have no new-order callback.
    std::unique_ptr<VCMiniOrderState> Page(const LoginInfo& login, std::function<void()> beforeRead = {}) {
        return std::make_unique<VCMiniOrderState>(OrderStateServices{
            *sessions, clock, login, group, messenger, {*store, messenger, cars, {}}, std::move(beforeRead)});
    }
    // Clicks "조회하기" and waits for the grid.
    void RunQuery(VCMiniOrderState& page) {
        QSignalSpy finished(&page, &VCMiniOrderState::queryFinished);
        page.QueryButton()->click();
        // The click returns while the query is still running off the user-interface thread, so the
        // busy caption and the held-down button can be seen at this point.
        EXPECT_EQ(page.QueryButton()->text(), "조회중");
        EXPECT_TRUE(page.QueryButton()->isDown());
        // The query may take up to 20 s; afterwards the button must show its normal caption and be
        // released again.
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_EQ(page.QueryButton()->text(), "조회하기");
        EXPECT_FALSE(page.QueryButton()->isDown());
    }
    static QString Caption(ReportRecord* record, int column) {
        // Returns an empty string when the record or the cell is missing, so footer checks also
        // work before any query.
        return record && record->GetItem(column) ? record->GetItem(column)->GetCaption() : QString();
    }

    std::unique_ptr<DemoDatabase> demo;
    std::unique_ptr<SharedSessions> sessions;
    SystemClock clock;
    AgentDirectory agents;
    MockRiderNotifier riders;
    std::unique_ptr<ReceiptStore> store;
    CarTypeTable cars;
    ICMiniCompanyGroup group;
    LoginInfo member;
    MockMessenger messenger;
};

TEST_P(OrderStatePageTest, CreatesItsControlsColumnsAndModes) {
    auto page = Page(member);
    // A member with a company starts in company mode with the company box checked.
    EXPECT_TRUE(page->IsCompanyMode());
    EXPECT_TRUE(page->CompanyCheck()->isChecked());
    EXPECT_FALSE(page->PersonalCheck()->isChecked());
    EXPECT_TRUE(page->AllRadio()->isChecked());
    // The sent/received choice does not apply in company mode, so the "all" radio is checked but
    // disabled.
    EXPECT_FALSE(page->AllRadio()->isEnabled());
    EXPECT_TRUE(page->CompanyCombo()->isEnabled());
    EXPECT_EQ(page->CompanyCombo()->itemText(0), "기업전체");
    EXPECT_GT(page->CompanyCombo()->count(), 1);
    EXPECT_EQ(page->DepartmentCombo()->itemText(0), "부서전체");
    EXPECT_EQ(page->CountLabel()->text(), "0 개");
    // Both pickers start on the same day.
    EXPECT_EQ(page->StartPicker()->date(), page->EndPicker()->date());
    EXPECT_EQ(page->QuickFindEdit()->placeholderText(), "조회결과 내 빠른찾기");

    const ReportGrid& grid = *page->Grid();
    const char* captions[] = {"ReceiptID", "주문시각", "송장",   "보낸고객", "휴대전화",
                              "받는고객",  "휴대전화", "출발지", "도착지",   "총요금"};
    const int widths[] = {50, 90, 80, 100, 80, 100, 80, 80, 80, 80};
    ASSERT_EQ(grid.GetColumnCount(), 10);
    for (int i = 0; i < 10; ++i) {
        ReportColumn* column = grid.GetColumn(i);
        EXPECT_EQ(column->GetId(), i);
        EXPECT_EQ(column->GetCaption(), captions[i]);
        EXPECT_EQ(column->GetWidth(), widths[i]);
        // Columns 0, 4 and 6, the receipt id and the two mobile phone numbers, are hidden; the
        // other seven are shown.
        EXPECT_EQ(column->IsVisible(), i != 0 && i != 4 && i != 6) << i;
        EXPECT_TRUE(column->IsSortable());
    }
    // Order time is centred and the total cost is right-aligned.
    EXPECT_TRUE(grid.GetColumn(1)->GetAlignment() & Qt::AlignHCenter);
    EXPECT_TRUE(grid.GetColumn(9)->GetAlignment() & Qt::AlignRight);
    EXPECT_EQ(Caption(grid.GetFooterRecord(), kColInvoice), "") << "no footer values before the first query";

    page->PersonalCheck()->click();
    EXPECT_FALSE(page->IsCompanyMode());
    // Personal mode enables the sent/received choice and disables the section box.
    EXPECT_TRUE(page->SentRadio()->isEnabled());
    EXPECT_FALSE(page->SectionCombo()->isEnabled());

    LoginInfo privateCustomer;
    privateCustomer.custId = "1001";
    auto personal = Page(privateCustomer);
    EXPECT_FALSE(personal->IsCompanyMode()) << "company mode needs a company";
    // A login without a company cannot switch to company mode, so the check box is disabled and
    // clicking it changes nothing.
    EXPECT_FALSE(personal->CompanyCheck()->isEnabled());
    personal->CompanyCheck()->click();
    EXPECT_FALSE(personal->IsCompanyMode());
}

TEST_P(OrderStatePageTest, DateCheckRefusesReversedAndLongPeriods) {
    auto page = Page(member);
    const QDateTime end = page->EndPicker()->dateTime();
    // A start one second after the end is refused before any query starts, with a range error.
    page->StartPicker()->setDateTime(end.addSecs(1));
    EXPECT_FALSE(page->Query());
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].mainInstruction, "검색일자 범위 오류");
    EXPECT_EQ(messenger.shown[0].content, "검색 시작일자는 검색 종료일자보다 이전이어야 합니다.");

    // 61 days is one day beyond the limit. It is refused and the button stays in its idle state.
    page->StartPicker()->setDateTime(end.addDays(-61));
    EXPECT_FALSE(page->Query());
    EXPECT_EQ(messenger.shown.back().mainInstruction, "검색일자 제한");
    EXPECT_EQ(page->QueryButton()->text(), "조회하기");

    // Exactly 60 days is accepted. The query runs, and no third message appears once it finishes.
    page->StartPicker()->setDateTime(end.addDays(-60));
    EXPECT_TRUE(page->Query());
    QSignalSpy finished(page.get(), &VCMiniOrderState::queryFinished);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(messenger.shown.size(), 2u);
}

TEST_P(OrderStatePageTest, QueriesFillsTheFooterAndOpensAnOrderToChangeItsNote) {
    auto page = Page(member);
    page->resize(900, 600);
    ShowActive(page.get());
    // A 60-day window, the longest allowed, so that the demo company has several orders to list.
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    RunQuery(*page);

    ReportGrid& grid = *page->Grid();
    const std::vector<OrderListEntry>& entries = page->Entries();
    ASSERT_GT(entries.size(), 3u) << "the demo company's orders of 60 days";
    EXPECT_EQ(grid.GetRowCount(), static_cast<int>(entries.size()));
    EXPECT_EQ(page->CountLabel()->text(), QString("%1 개").arg(entries.size()));
    int64_t sum = 0;
    for (const OrderListEntry& e : entries) {
        sum += e.totalCost;
    }
    ReportRecord* footer = grid.GetFooterRecord();
    // The footer shows the row count in the invoice column and the sum of all total costs,
    // formatted as money, in the cost column.
    EXPECT_EQ(Caption(footer, kColInvoice), QString("%1 건").arg(entries.size()));
    EXPECT_EQ(Caption(footer, kColTotalCost), QString::fromStdString(FormatMoney(sum)));
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        // Order times are compared as caption text, which sorts in time order because of their
        // fixed format, newest first.
        EXPECT_GE(Caption(grid.GetRowRecord(row - 1), kColOrderTime),
                  Caption(grid.GetRowRecord(row), kColOrderTime))
            << "newest first";
    }
    // The grid fills the 900 by 600 page minus the layout: 10 px on each side gives 880 wide, and
    // 130 at the top plus 20 below gives 600 − 150 = 450 high.
    EXPECT_EQ(grid.geometry(), QRect(10, 130, 880, 450));

    // Quick-find by an invoice typed without dashes; the footer keeps the whole list's totals.
    const QString invoice = Caption(grid.GetRowRecord(2), kColInvoice);
    // An invoice is 14 characters: 3 + 1 + 3 + 1 + 6, dashes included.
    ASSERT_EQ(invoice.size(), 14);
    page->QuickFindEdit()->setText(QString(invoice).remove('-'));
    EXPECT_EQ(page->QuickFindEdit()->text(), QString(invoice).remove('-')) << "what was typed stays";
    ASSERT_GE(grid.GetRowCount(), 1);
    EXPECT_EQ(Caption(grid.GetRowRecord(0), kColInvoice), invoice);
    // Filtering changes the shown rows only; the footer still totals the whole result.
    EXPECT_EQ(Caption(grid.GetFooterRecord(), kColTotalCost), QString::fromStdString(FormatMoney(sum)));

    QTemporaryDir dir;
    const QString csv = dir.filePath("orders.csv");
    ASSERT_TRUE(page->ExportCsv(csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with a UTF-8 byte-order mark and the seven visible column captions; the
    // hidden columns are not exported. Lines end in CRLF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF주문시각,송장,보낸고객,받는고객,출발지,도착지,총요금\r\n"));
    // The quick-find filter is still on, so the line count is one header line plus the shown rows.
    EXPECT_EQ(bytes.count("\r\n"), 1 + grid.GetRowCount()) << "the shown rows only";
    EXPECT_TRUE(bytes.contains(invoice.toUtf8()));

    // A double-click opens the order; its note is changed in the database.
    auto* record = dynamic_cast<RCMiniOrderState*>(grid.GetRowRecord(0));
    ASSERT_TRUE(record);
    QTableView* view = grid.GetView();
    const QRect cell = view->visualRect(view->model()->index(0, kColSender));
    // A single click first selects the row, then the double-click on the same cell opens it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // Flush delivers the queued events so that the detail window is shown before the checks.
    Flush();
    VCPopOrderSpecInfo& detail = *page->DetailWindow();
    ASSERT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.Order().receiptId, record->ReceiptId());
    EXPECT_EQ(detail.Value(detail.BasicGrid(), "송장 번호"), invoice);
    detail.CommentEdit()->setPlainText("경비실에 맡겨 주세요");
    detail.ChangeCommentButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, "참고사항이 변경되었습니다.");
    // An order with a history id is stored in HReceiptMain in the common catalog; otherwise it is
    // in ReceiptMain in the work catalog. The note is checked where the order lives.
    const Catalog catalog = detail.Order().historyId != 0 ? Catalog::KCommon : Catalog::QUICKWork;
    const std::string table = detail.Order().historyId != 0 ? "HReceiptMain" : "ReceiptMain";
    EXPECT_EQ(demo->Db().QueryText(catalog,
                                   "SELECT CommentRider FROM " + table +
                                       " WHERE ReceiptID = " + std::to_string(record->ReceiptId()),
                                   "CommentRider"),
              "경비실에 맡겨 주세요");

    // An order that cannot be read.
    detail.hide();
    // With the row deleted, opening the same row again cannot read the order, so the window stays
    // hidden and a message explains why.
    demo->Db().Exec(catalog,
                    "DELETE FROM " + table + " WHERE ReceiptID = " + std::to_string(record->ReceiptId()));
    page->OpenDetail(0);
    EXPECT_FALSE(detail.isVisible());
    EXPECT_EQ(messenger.shown.back().mainInstruction, "선택한 주문 정보를 읽을 수 없습니다.");
}

TEST_P(OrderStatePageTest, QuickFindMatchesAnInvoiceTypedWithOrWithoutDashes) {
    auto page = Page(member);
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    RunQuery(*page);
    ReportGrid& grid = *page->Grid();
    ASSERT_GT(grid.GetRowCount(), 2);
    // For the invoice in the comment, the forms below are "SEL-PUS-070042", "SELPUS070042",
    // "selpus070042", "L-PUS-0", "LPUS07", "S070042" and the padded "  SELPUS070042 ".
    const QString invoice = Caption(grid.GetRowRecord(2), kColInvoice); // "SEL-PUS-070042"
    ASSERT_EQ(invoice.size(), 14);
    const QString plain = QString(invoice).remove('-');
    const QString typedForms[] = {
        invoice,         plain,
        plain.toLower(), invoice.mid(2, 7), // a part with a dash
        plain.mid(2, 6),                    // a part over where the dashes are, typed without them
        plain.mid(5),    "  " + plain + " ",
    };
    for (const QString& typed : typedForms) {
        page->QuickFindEdit()->setText(typed);
        EXPECT_EQ(page->QuickFindEdit()->text(), typed) << "what was typed stays";
        bool found = false;
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            found = found || Caption(grid.GetRowRecord(row), kColInvoice) == invoice;
        }
        EXPECT_TRUE(found) << typed.toStdString();
        // Each form must also narrow the list, so a filter that lets every row through would fail
        // here.
        EXPECT_LT(grid.GetRowCount(), static_cast<int>(page->Entries().size())) << typed.toStdString();
    }
    // For "SEL-PUS-070042" this types "SEL-" followed by "US070042", giving "SEL-US070042". The P
    // is gone, so no invoice can match.
    page->QuickFindEdit()->setText(invoice.left(4) + plain.mid(4)); // dashes only where they belong
    EXPECT_EQ(grid.GetRowCount(), 0);
    page->QuickFindEdit()->clear();
    // Clearing the filter brings back every fetched row.
    EXPECT_EQ(grid.GetRowCount(), static_cast<int>(page->Entries().size()));
}

TEST_P(OrderStatePageTest, AllCompaniesMeansTheCompaniesOfTheMembersGroup) {
    auto page = Page(member);
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    ASSERT_EQ(page->CompanyCombo()->currentText(), "기업전체");
    RunQuery(*page);

    std::string ids;
    for (const ICMiniCompanyGroup::Company& company : group.GetCompanies()) {
        ids += (ids.empty() ? "" : ", ") + std::to_string(company.cmpId);
    }
    ASSERT_FALSE(ids.empty());
    // The period covers whole days, from 00:00:00 of the start date to 23:59:59 of the end date,
    // matching the dates shown in the pickers.
    const std::string period = " FROM prc3_QuickWork.MINI_GetOrderList WHERE ReceiptTime >= '" +
                               page->StartPicker()->date().toString("yyyy-MM-dd").toStdString() +
                               " 00:00:00' AND ReceiptTime <= '" +
                               page->EndPicker()->date().toString("yyyy-MM-dd").toStdString() + " 23:59:59'";
    const auto count = [this](const std::string& sql) {
        // QueryText returns text, so the count is cast to text in SQL and parsed back with stoul.
        return std::stoul(
            demo->Db().QueryText(Catalog::KCommon, "SELECT CAST(COUNT(*) AS TEXT) AS n" + sql, "n"));
    };
    const size_t ours =
        count(period + " AND (FromCompanyID IN (" + ids + ") OR ToCompanyID IN (" + ids + "))");
    // If every order in the period belonged to the group, the next check could not tell filtering
    // from no filtering.
    ASSERT_LT(ours, count(period)) << "the demo world has orders of others in the period";
    EXPECT_EQ(page->Entries().size(), ours) << "only the orders of the member's companies";
}

TEST_P(OrderStatePageTest, AFailedQueryIsShownAsAFailureAndTheRowsStay) {
    auto page = Page(member);
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    RunQuery(*page);
    const size_t rows = page->Entries().size();
    ASSERT_GT(rows, 0u);
    // A successful query leaves the status label empty.
    EXPECT_TRUE(page->StatusLabel()->text().isEmpty());

    // Each engine's list source is broken in its own way: under SQLite the table behind the
    // per-session view is renamed, elsewhere the view itself is dropped.
    if (GetParam() == TestEngine::SQLite) { // the list's view is made by each session over this table
        demo->Db().Exec(Catalog::KCommon, "ALTER TABLE HReceiptMainCash RENAME TO HReceiptMainCashGone");
    } else {
        demo->Db().Exec(Catalog::KCommon, "DROP VIEW prc3_quickwork.MINI_GetOrderList");
    }
    RunQuery(*page);
    EXPECT_TRUE(page->StatusLabel()->text().startsWith("조회 실패: "))
        << page->StatusLabel()->text().toStdString();
    // After the failure the entries, the grid rows and the count label all keep the previous
    // result.
    EXPECT_EQ(page->Entries().size(), rows);
    EXPECT_EQ(page->Grid()->GetRowCount(), static_cast<int>(rows));
    EXPECT_EQ(page->CountLabel()->text(), QString("%1 개").arg(rows));
}

TEST_P(OrderStatePageTest, ClosingThePageWhileItsQueryRunsLeavesNothingBehind) {
    MockQueryGate gate;
    // The gate's hook holds the worker inside the query until it is released.
    auto page = Page(member, gate.Hook());
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    ASSERT_TRUE(page->Query());
    ASSERT_TRUE(gate.WaitArrived(std::chrono::seconds(10))) << "the worker is held inside the query";
    EXPECT_TRUE(page->IsQuerying());
    // The release comes 200 ms later, while the page is being destroyed, so destruction has to
    // wait for a worker that is still reading.
    gate.ReleaseAfter(std::chrono::milliseconds(200));
    page.reset(); // the read goes on after the release; its answer must not reach a page that is gone
    // Left being true right after reset shows that destroying the page waited for its worker to
    // finish.
    EXPECT_TRUE(gate.Left()) << "no worker of the page outlives it";
    Flush();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor goes with the page";
    // The late answer reached no page, so no message was shown.
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_P(OrderStatePageTest, PersonalModeListsTheCustomersOrders) {
    LoginInfo privateCustomer;
    privateCustomer.custId = "1001";
    auto page = Page(privateCustomer);
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    // With the sent choice, only orders this customer sent are listed; the demo customer 1001
    // sends under one name.
    page->SentRadio()->setChecked(true);
    RunQuery(*page);
    const size_t sent = page->Entries().size();
    ASSERT_GT(sent, 0u);
    for (const OrderListEntry& e : page->Entries()) {
        EXPECT_EQ(e.fromCustName, "김민준");
    }
    page->AllRadio()->setChecked(true);
    RunQuery(*page);
    // All covers the received orders too, so the list grows.
    EXPECT_GT(page->Entries().size(), sent);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderStatePageTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
