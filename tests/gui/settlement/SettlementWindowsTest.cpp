// The settlement page (query off the user-interface thread, grid, footer, combos, detail window) and the
// export window (ticks, folder, progress and log, buttons during an export, closing while one runs).
#include "AgentDirectory.h"
#include "CodeTables.h"
#include "GuiTestBase.h"
#include "ICMiniCompanyGroup.h"
#include "IFExportFiles.h"
#include "LocalExportFiles.h"
#include "LoginInfo.h"
#include "MockMessenger.h"
#include "MockQueryGate.h"
#include "MockRiderNotifier.h"
#include "NS_RecordItem.h"
#include "RCIdName.h"
#include "RCMiniAdjustItemTrust.h"
#include "ReceiptStore.h"
#include "ReportColumn.h"
#include "ReportGrid.h"
#include "SettlementWorld.h"
#include "VCMiniCompanyAdjust.h"
#include "VCPopCmpAdjustXLS.h"
#include "VCPopOrderSpecInfo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using W = SettlementWorld;

// Runs every test once per available database engine. The world is therefore built in `SetUp` from
// the parameter rather than in the constructor.
class SettlementWindowsTest : public GuiTestBase, public ::testing::WithParamInterface<TestEngine> {
protected:
    void SetUp() override {
        world = std::make_unique<SettlementWorld>(GetParam());
        // Fixing the clock at 31 March 2026 makes the page default to 1 to 31 March.
        world->clock.Set(CvOldDateTime(2026, 3, 31, 18, 0, 0));
        login.companyUser.UserID = 7001;
        login.companyUser.CompanyID = W::kCompany;
        login.companyUser.CompanyName = "한빛상사";
        // The group is loaded inside a unit of work on the common session that must commit; if
        // either the load or the commit fails, the test stops there.
        DbUnitOfWork unit(world->sessions->CommonSession(), false);
        ASSERT_TRUE(group.Load(world->sessions->CommonSession(), W::kGroup));
        ASSERT_TRUE(unit.Commit());
        // The receipt store needs the world's work and common sessions, which exist only after the
        // world is built, so it is created here.
        store =
            std::make_unique<ReceiptStore>(world->sessions->WorkSession(), world->sessions->CommonSession(),
                                           world->clock, agents, nullptr, riders);
        // The temporary directory is the export target; without it the export tests would have
        // nowhere to write.
        ASSERT_TRUE(folder.isValid());
    }
    SettlementPageServices Services() { return {*world->sessions, login, group, messenger, world->clock}; }
    // The order-spec services feed the detail window that a double-click opens.
    std::unique_ptr<VCMiniCompanyAdjust> MakePage() {
        return std::make_unique<VCMiniCompanyAdjust>(Services(),
                                                     OrderSpecServices{*store, messenger, cars, {}});
    }
    // Runs the page's query for March and waits for the grid.
    static void QueryMarch(VCMiniCompanyAdjust& page) {
        page.StartPicker()->setDate(QDate(2026, 3, 1));
        page.EndPicker()->setDate(QDate(2026, 3, 31));
        // The spy exists before the click, so a query that finishes quickly still has its signal
        // caught.
        QSignalSpy done(&page, &VCMiniCompanyAdjust::queryFinished);
        page.QueryButton()->click();
        // While the worker runs, the button is disabled and reads "조회중"; both are restored once
        // the query finishes.
        EXPECT_FALSE(page.QueryButton()->isEnabled());
        EXPECT_EQ(page.QueryButton()->text(), "조회중");
        // Waits up to 10 seconds for the query to finish.
        ASSERT_TRUE(done.wait(10000));
        EXPECT_TRUE(page.QueryButton()->isEnabled());
        EXPECT_EQ(page.QueryButton()->text(), "조회 하기");
    }
    static void ChooseCompany(VCMiniCompanyAdjust& page, int32_t id) {
        const int index = page.CompanyCombo()->findData(id);
        ASSERT_GE(index, 0);
        page.CompanyCombo()->setCurrentIndex(index);
        // `setCurrentIndex` does not emit `activated`, which Qt emits only for a user's choice.
        // Emitting it by hand makes the page reload its dependent combos as if a person had picked
        // the company.
        emit page.CompanyCombo()->activated(index);
    }
    // Assumes the row and item exist; use it only after the row count has been checked.
    static QString Cell(const ReportGrid& grid, int row, int column) {
        return grid.GetRowRecord(row)->GetItem(column)->GetCaption();
    }
    static QString FooterCell(const VCMiniCompanyAdjust& page, int column) {
        return page.Grid()->GetFooterRecord()->GetItem(column)->GetCaption();
    }
    // Returns the log entries in list order, from index 0 to the end.
    static std::vector<QString> LogLines(const VCPopCmpAdjustXLS& window) {
        std::vector<QString> lines;
        for (int i = 0; i < window.Log()->count(); ++i) {
            lines.push_back(window.Log()->item(i)->text());
        }
        return lines;
    }
    // Sets the check box in item 0 of every record whose entry has the given id, leaving the other
    // records as they are.
    static void TickCompany(VCPopCmpAdjustXLS& window, int32_t id, bool ticked) {
        for (int i = 0; i < window.CompanyGrid()->GetRecordCount(); ++i) {
            auto* record = static_cast<RCIdName*>(window.CompanyGrid()->GetRecord(i));
            if (record->Entry().id == id) {
                record->GetItem(0)->SetChecked(ticked);
            }
        }
    }
    // Returns the check state of each record, in the grid's record order.
    static std::vector<bool> Ticks(const VCPopCmpAdjustXLS& window) {
        std::vector<bool> ticks;
        for (int i = 0; i < window.CompanyGrid()->GetRecordCount(); ++i) {
            ticks.push_back(static_cast<RCIdName*>(window.CompanyGrid()->GetRecord(i))->IsChecked());
        }
        return ticks;
    }

    std::unique_ptr<SettlementWorld> world;
    LoginInfo login;
    ICMiniCompanyGroup group;
    MockMessenger messenger;
    AgentDirectory agents;
    MockRiderNotifier riders;
    CarTypeTable cars;
    std::unique_ptr<ReceiptStore> store;
    QTemporaryDir folder;
};

// Checks the nine columns' captions, widths, visibility, sorting and alignment, the empty footer,
// and the company, department and section combos.
TEST_P(SettlementWindowsTest, PageStartsWithItsControlsColumnsAndTheGroupsCompanies) {
    auto page = MakePage();
    ReportGrid& grid = *page->Grid();
    const std::vector<std::tuple<QString, int, bool>> columns = {
        {"OrderID", 50, false}, {"거래일", 100, true}, {"송장번호", 120, true},
        {"출발지", 60, true},   {"도착지", 60, true},  {"공급가액", 60, true},
        {"세액", 60, true},     {"총가격", 60, true},  {"참고사항", 300, true}};
    ASSERT_EQ(grid.GetColumnCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const ReportColumn* column = grid.FindColumn(i);
        EXPECT_EQ(column->GetCaption(), std::get<0>(columns[i]));
        EXPECT_EQ(column->GetWidth(), std::get<1>(columns[i]));
        EXPECT_EQ(column->IsVisible(), std::get<2>(columns[i]));
        EXPECT_TRUE(column->IsSortable());
        // Only the three money columns, 5 to 7, are right-aligned.
        EXPECT_EQ(bool(column->GetAlignment() & Qt::AlignRight), i >= 5 && i <= 7) << i;
    }
    EXPECT_TRUE(grid.IsFooterShown());
    // Before any query the footer shows "0 건" and a total of 0.
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kInvoice), "0 건");
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kTotal), "0");
    EXPECT_EQ(page->CountLabel()->text(), "0");
    EXPECT_TRUE(page->BothRadio()->isChecked());
    EXPECT_EQ(grid.GetFilterEdit(), page->FilterEdit());
    EXPECT_EQ(page->StartPicker()->date(), QDate(2026, 3, 1));
    EXPECT_EQ(page->EndPicker()->date(), QDate(2026, 3, 31));

    // No "기업전체": the group's companies in name order, the first chosen, its departments and sections.
    ASSERT_EQ(page->CompanyCombo()->count(), 2);
    EXPECT_EQ(page->CompanyCombo()->itemText(0), "가온물산");
    EXPECT_EQ(page->CompanyCombo()->currentIndex(), 0);
    EXPECT_EQ(page->DepartmentCombo()->count(), 1);
    EXPECT_EQ(page->DepartmentCombo()->itemText(0), "부서전체");
    // Choosing `kCompany` gives three departments, the first being "부서전체". Choosing department 2
    // gives two sections: "위치전체" and the main building.
    ChooseCompany(*page, W::kCompany);
    ASSERT_EQ(page->DepartmentCombo()->count(), 3);
    EXPECT_EQ(page->DepartmentCombo()->itemText(2), "총무팀");
    page->DepartmentCombo()->setCurrentIndex(2);
    emit page->DepartmentCombo()->activated(2);
    ASSERT_EQ(page->SectionCombo()->count(), 2);
    EXPECT_EQ(page->SectionCombo()->itemText(0), "위치전체");
    EXPECT_EQ(page->SectionCombo()->itemData(1).toInt(), W::kMainBuilding);
}

// Checks a March query for `kCompany`: sorted rows, money formatting, footer sums and the count
// label. It then checks the sent direction, and a query that still works after the shared sessions
// close.
TEST_P(SettlementWindowsTest, QueryFillsTheSortedGridTheFooterAndTheCount) {
    auto page = MakePage();
    ChooseCompany(*page, W::kCompany);
    QueryMarch(*page);
    const ReportGrid& grid = *page->Grid();
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(page->CountLabel()->text(), "3");
    // By day: 106 (1 March, no invoice issued), 102, 101.
    EXPECT_EQ(Cell(grid, 0, RCMiniAdjustItemTrust::kDay), "2026-03-01");
    EXPECT_EQ(Cell(grid, 0, RCMiniAdjustItemTrust::kInvoice), "");
    // A row can carry a negative total, shown with a leading minus and separators.
    EXPECT_EQ(Cell(grid, 0, RCMiniAdjustItemTrust::kTotal), "-1,005");
    EXPECT_EQ(Cell(grid, 2, RCMiniAdjustItemTrust::kOrderId), "101");
    EXPECT_EQ(Cell(grid, 2, RCMiniAdjustItemTrust::kInvoice), "101-000-000001");
    EXPECT_EQ(Cell(grid, 2, RCMiniAdjustItemTrust::kFrom), "중구 명동");
    // For order 101, supply 13,505 plus tax 1,500 gives the total 15,005.
    EXPECT_EQ(Cell(grid, 2, RCMiniAdjustItemTrust::kSupply), "13,505");
    EXPECT_EQ(Cell(grid, 2, RCMiniAdjustItemTrust::kTax), "1,500");
    EXPECT_EQ(Cell(grid, 2, RCMiniAdjustItemTrust::kTotal), "15,005");
    EXPECT_EQ(Cell(grid, 2, RCMiniAdjustItemTrust::kComment), "문 앞에 두세요");
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kInvoice), "3 건");
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kSupply), "30,600");
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kTax), "3,400");
    // The footer adds up the three rows: 30,600 + 3,400 = 34,000.
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kTotal), "34,000");

    page->SentRadio()->setChecked(true);             // "보냄": not what it received
    page->StartPicker()->setDate(QDate(2026, 4, 9)); // after the end: the end day only
    QSignalSpy done(page.get(), &VCMiniCompanyAdjust::queryFinished);
    // Calls the query directly instead of through the button, so only the finish signal is
    // awaited.
    page->Query();
    ASSERT_TRUE(done.wait(10000));
    ASSERT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(Cell(grid, 0, RCMiniAdjustItemTrust::kOrderId), "101");
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kInvoice), "1 건");

    world->sessions->Close(); // the page reads on its own session, the combos on the shared one
    ChooseCompany(*page, W::kOtherCompany);
    QueryMarch(*page);
    ASSERT_EQ(grid.GetRowCount(), 1);
    // The other company's single row totals 16,505.
    EXPECT_EQ(Cell(grid, 0, RCMiniAdjustItemTrust::kTotal), "16,505");
}

// Checks that the detail window opens for a readable order and that an order deleted after the
// query produces one message instead.
TEST_P(SettlementWindowsTest, DoubleClickOpensTheDetailOrSaysItCannotBeRead) {
    auto page = MakePage();
    ChooseCompany(*page, W::kCompany);
    QueryMarch(*page);
    // Row 2 holds order 101 after the day sort.
    page->OpenDetail(2); // 101
    ASSERT_TRUE(page->DetailWindow()->IsLoaded());
    EXPECT_TRUE(page->DetailWindow()->isVisible());
    EXPECT_EQ(page->DetailWindow()->Order().receiptId, 101);
    EXPECT_TRUE(messenger.shown.empty());
    page->DetailWindow()->hide();
    world->db->Exec(Catalog::QUICKWork, "DELETE FROM ReceiptMain WHERE ReceiptID = 101;");
    messenger.shown.clear();
    page->OpenDetail(2);
    // The deleted order leaves the detail window hidden.
    EXPECT_FALSE(page->DetailWindow()->isVisible());
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].mainInstruction, "선택한 주문 정보를 읽을 수 없습니다.");
}

// Checks the export window's company list, the shared select-all toggle, double-click ticking and
// the folder requirement. It then checks one export with its log, progress, buttons and written
// workbook, and finally a two-line progress report.
TEST_P(SettlementWindowsTest, ExportWindowTicksCompaniesAndWritesTheirWorkbooks) {
    VCPopCmpAdjustXLS window(Services(), CvOldDateTime(2026, 3, 1, 0, 0, 0),
                             CvOldDateTime(2026, 3, 31, 0, 0, 0));
    EXPECT_EQ(window.windowTitle(), "기업정산 엑셀 출력");
    ReportGrid& grid = *window.CompanyGrid();
    EXPECT_EQ(grid.FindColumn(0)->GetCaption(), "선택");
    EXPECT_EQ(grid.FindColumn(0)->GetWidth(), 30);
    EXPECT_FALSE(grid.FindColumn(1)->IsVisible());
    EXPECT_EQ(grid.FindColumn(2)->GetCaption(), "기업명");
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Cell(grid, 0, 2), "가온물산");
    // No company is ticked when the window opens.
    EXPECT_EQ(Ticks(window), (std::vector<bool>{false, false}));
    EXPECT_EQ(window.ProgressBar()->maximum(), 100);

    // The toggle is shared by every window: it ticks or clears all and flips.
    const bool before = VCPopCmpAdjustXLS::SelectAllToggle();
    window.ToggleButton()->click();
    EXPECT_EQ(Ticks(window), (std::vector<bool>{!before, !before}));
    EXPECT_EQ(VCPopCmpAdjustXLS::SelectAllToggle(), !before);
    {
        VCPopCmpAdjustXLS other(Services(), CvOldDateTime(), CvOldDateTime());
        other.ToggleButton()->click();
        // The second window's click sees the flipped state and flips it back, so it sets the
        // opposite ticks and the shared state returns to `before`.
        EXPECT_EQ(Ticks(other), (std::vector<bool>{before, before}));
    }
    EXPECT_EQ(VCPopCmpAdjustXLS::SelectAllToggle(), before);
    emit grid.rowDoubleClicked(0);
    // A double-click toggles the row's tick, turning row 0 from `!before` back to `before`.
    EXPECT_EQ(Ticks(window)[0], before);

    // The folder: nothing happens without one.
    TickCompany(window, W::kCompany, true);
    TickCompany(window, W::kOtherCompany, false);
    window.ExportButton()->click();
    Flush();
    // Without a folder, the export does not start.
    EXPECT_FALSE(window.IsExporting());
    QString asked;
    // Replaces the folder dialog with a function that records the title it is given and returns
    // the temporary directory.
    window.SetFolderBrowser([&](QWidget*, const QString& title, const QString&) {
        asked = title;
        return folder.path();
    });
    window.FolderButton()->click();
    EXPECT_EQ(asked, "엑셀 출력 폴더 선택");
    EXPECT_EQ(window.FolderEdit()->text(), folder.path());

    // The spy is created before the click, so the finish signal cannot be missed.
    QSignalSpy finished(&window, &VCPopCmpAdjustXLS::exportFinished);
    window.ExportButton()->click();
    EXPECT_FALSE(window.ExportButton()->isEnabled());
    ASSERT_TRUE(finished.wait(20000));
    // One log line is written per exported company, between the start and end lines.
    EXPECT_EQ(LogLines(window), (std::vector<QString>{"엑셀출력 시작", "한빛상사", "종료"}));
    EXPECT_EQ(window.ProgressBar()->value(), 100);
    EXPECT_TRUE(window.ExportButton()->isEnabled());
    EXPECT_TRUE(window.CloseButton()->isEnabled());
    // The workbook is named after the company and the period, with dates written out in Korean.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.path().toStdString()) /
                                        "한빛상사 2026년 03월 01일 ~ 2026년 03월 31일.xlsx"));

    // A report holding two lines gives two log entries, the last at the top of the view.
    window.ReportProgress(2, "첫째 줄\n 둘째 줄 ", 1);
    Flush();
    EXPECT_EQ(LogLines(window).back(), "둘째 줄");
    EXPECT_EQ(LogLines(window).size(), 5u);
    // After the two-line report the log grows from 3 entries to 5, each line trimmed, and the bar
    // shows half, from the 1 and 2 passed.
    EXPECT_EQ(window.ProgressBar()->value(), 50);
}

// Holds the export in its first file operation until the test lets it go.
class GatedFiles : public LocalExportFiles {
public:
    // Set by the test thread to let the held worker continue.
    std::atomic<bool> open{false};
    // Set by the worker when it reaches the gate; the atomics make these flags visible across
    // threads.
    std::atomic<bool> entered{false};
    bool Exists(const std::string& path) override {
        entered = true;
        // Polls every 2 ms until the test opens the gate, then does the real check.
        while (!open) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return LocalExportFiles::Exists(path);
    }
};

// Holds an export inside its first file check to show that both buttons stay disabled, that
// closing is deferred while the export is held, and that the window still closes once the export
// ends.
TEST_P(SettlementWindowsTest, ButtonsStayOffDuringAnExportAndClosingWaitsForItsEnd) {
    GatedFiles files;
    auto* window = new VCPopCmpAdjustXLS(Services(), CvOldDateTime(2026, 3, 1, 0, 0, 0),
                                         CvOldDateTime(2026, 3, 31, 0, 0, 0), nullptr, &files);
    // With `WA_DeleteOnClose`, a close that goes through deletes the window. The `QPointer` below
    // tells whether that has happened.
    window->setAttribute(Qt::WA_DeleteOnClose);
    ShowActive(window);
    TickCompany(*window, W::kCompany, true);
    window->SetFolderBrowser([&](QWidget*, const QString&, const QString&) { return folder.path(); });
    window->FolderButton()->click();
    window->ExportButton()->click();
    // Waits up to about 5 seconds for the worker to reach the gate.
    for (int i = 0; i < 500 && !files.entered; ++i) {
        QTest::qWait(10);
    }
    ASSERT_TRUE(files.entered);
    Flush();
    EXPECT_FALSE(window->ExportButton()->isEnabled());
    EXPECT_FALSE(window->CloseButton()->isEnabled());

    QPointer<VCPopCmpAdjustXLS> alive(window);
    window->close(); // refused for now; the window keeps answering
    Flush();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(window->isVisible());
    // The toggle still responds while the export is held.
    window->ToggleButton()->click();
    files.open = true;
    // After the release, waits up to about 10 seconds for the deferred close to hide or delete the
    // window.
    for (int i = 0; i < 1000 && alive && alive->isVisible(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.path().toStdString()) /
                                        "한빛상사 2026년 03월 01일 ~ 2026년 03월 31일.xlsx"));
    // If the close already deleted the window, the pointer is null and the delete does nothing.
    delete alive.data();
}

// Destroys the page while its worker is held inside the read, and checks that no worker, cursor or
// message survives the page.
TEST_P(SettlementWindowsTest, ClosingThePageWhileItsQueryRunsLeavesNothingBehind) {
    MockQueryGate gate;
    SettlementPageServices services = Services();
    // The hook stops the query's worker before its read until the gate is released.
    services.beforeRead = gate.Hook();
    auto page =
        std::make_unique<VCMiniCompanyAdjust>(services, OrderSpecServices{*store, messenger, cars, {}});
    page->StartPicker()->setDate(QDate(2026, 3, 1));
    page->QueryButton()->click();
    ASSERT_TRUE(gate.WaitArrived(std::chrono::seconds(10))) << "the worker is held inside the query";
    EXPECT_FALSE(page->QueryButton()->isEnabled()) << "the query runs";
    // The gate opens 200 ms later, while the page's destructor is already waiting.
    gate.ReleaseAfter(std::chrono::milliseconds(200));
    page.reset(); // the list is read after the release; its answer must not reach a page that is gone
    // The worker has left the gate by the time the reset returns, so the destructor waited for it.
    EXPECT_TRUE(gate.Left()) << "no worker of the page outlives it";
    Flush();
    // No override cursor is left set once the page is gone.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_P(SettlementWindowsTest, AFailedQueryIsShownAsAFailureAndTheRowsStay) {
    auto page = MakePage();
    // The first query uses the default company and must give some rows with an empty status label.
    QueryMarch(*page);
    const int rows = page->Grid()->GetRowCount();
    ASSERT_GT(rows, 0);
    EXPECT_TRUE(page->StatusLabel()->text().isEmpty());
    const QString sums = FooterCell(*page, RCMiniAdjustItemTrust::kTotal);

    // The tax setting cannot be read: no list with 10 % added, no empty list.
    world->db->Exec(Catalog::KCommon, "DROP TABLE CompanyVAT");
    QueryMarch(*page);
    EXPECT_EQ(page->StatusLabel()->text(), "조회 실패: 목록을 읽지 못했습니다.");
    // The earlier rows, footer sums and count are kept as they were.
    EXPECT_EQ(page->Grid()->GetRowCount(), rows);
    EXPECT_EQ(FooterCell(*page, RCMiniAdjustItemTrust::kTotal), sums);
    EXPECT_EQ(page->CountLabel()->text(), QString::number(rows));
}

// Creates one instance of every test per engine that `AvailableEngines()` reports.
INSTANTIATE_TEST_SUITE_P(Engines, SettlementWindowsTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
