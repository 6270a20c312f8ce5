/*
 * Tests the four points windows: the points page with its summary and level grids, the calculation
 * dialog, the payout request dialog and the request history dialog. Each test gets a fresh
 * fixture. The fixture builds a SQLite points world, opens shared sessions on its database and
 * signs in as customer 100. It also fixes the clock at 31 December 2026 15:00, and `Services()`
 * hands that same bundle to each window. Tests drive the widgets directly, read grid captions
 * through `Cell`, and check the texts recorded by `MockMessenger` and the rows left in the
 * database through `world.Int`.
 */
#include "ACPointCalculator.h"
#include "GuiTestBase.h"
#include "KCostEdit.h"
#include "LoginInfo.h"
#include "MockClock.h"
#include "MockMessenger.h"
#include "PayRequest.h"
#include "PointsWorld.h"
#include "ReferenceData.h"
#include "ReportGrid.h"
#include "ReportRecord.h"
#include "VCMiniCCM.h"
#include "VCMiniCCM_Calculate.h"
#include "VCMiniCCM_RequestPoint.h"
#include "VCMiniCCM_RequestState.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds the QString from the view's pointer and explicit length, so the `PayoutText` constants
// need no terminating null and compare exactly with the messenger's recorded texts.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Members are initialised in declaration order, and each needs the one before it: `sessions` is
// made from `world.db`, and `reference` reads through `sessions`.
class PointsWindowsTest : public GuiTestBase {
protected:
    // A failed open is reported with its error text but does not abort the test, so the tests that
    // close the sessions themselves still run. Customer id "100" matches the CustID used in the
    // SQL checks below, and login id "top" is what the payout dialog shows as the customer id.
    PointsWindowsTest() : world(TestEngine::SQLite), sessions(world.db->Factory()), reference(sessions) {
        std::string error;
        EXPECT_TRUE(sessions.Open(&error)) << error;
        login.custId = "100";
        login.custName = "고객";
        login.loginId = "top";
    }
    // Returns references to the fixture's members, so every window built from it must be destroyed
    // before the fixture is.
    PointsWindowServices Services() { return {sessions, login, messenger, clock, reference}; }
    // Gives an empty string for a missing record or item, so a lookup past the last row fails as a
    // comparison instead of crashing the test.
    QString Cell(ReportRecord* record, int column) {
        return record && record->GetItem(column) ? record->GetItem(column)->GetCaption() : QString();
    }

    PointsWorld world;
    SharedSessions sessions;
    ReferenceData reference;
    LoginInfo login;
    MockMessenger messenger;
    // The page's default period follows from this instant: 1 to 31 December 2026.
    MockClock clock{CvOldDateTime(2026, 12, 31, 15, 0, 0)};
};

// Checks that rates which fail to load at construction are reported in the status label, are not
// used by a query while still unreadable, and are read again by the first query after the sessions
// reopen.
TEST_F(PointsWindowsTest, RatesThatCannotBeReadAreSaidAndReadAgainAtTheNextQuery) {
    sessions.Close();
    VCMiniCCM page(Services());
    EXPECT_EQ(page.StatusLabel()->text(), QStringLiteral("조회 실패: 포인트 비율표를 읽지 못했습니다."));
    page.Query(); // still unreadable: nothing is computed with empty rates
    EXPECT_EQ(page.SummaryGrid()->GetRowCount(), 0);
    // The failure is shown only in the status label; no message box is raised.
    EXPECT_TRUE(messenger.shown.empty());

    ASSERT_TRUE(sessions.Open());
    page.Query();
    EXPECT_TRUE(page.StatusLabel()->text().isEmpty());
    ASSERT_EQ(page.SummaryGrid()->GetRowCount(), 6);
    // A non-zero value shows the reread rates were actually applied rather than empty ones.
    EXPECT_EQ(Cell(page.SummaryGrid()->GetRowRecord(0), 3), QStringLiteral("1,951")) << "not zero points";
}

// Checks the page's start-up values, then one query filling the summary, level-1 and level-2 grids
// with their footers and counts.
TEST_F(PointsWindowsTest, PageComputesAPeriodAndFillsItsGrids) {
    VCMiniCCM page(Services());
    ShowActive(&page);
    // The held points come from the world's data and are shown with a thousands separator.
    EXPECT_EQ(page.PointsHeldEdit()->text(), QStringLiteral("5,000"));
    EXPECT_EQ(page.StartPicker()->date(), QDate(2026, 12, 1));
    EXPECT_EQ(page.EndPicker()->date(), QDate(2026, 12, 31));
    // Construction fills the controls but runs no query.
    EXPECT_EQ(page.SummaryGrid()->GetRowCount(), 0);

    page.Query();
    EXPECT_EQ(page.QueryButton()->text(), QStringLiteral("조회 하기"));
    ReportGrid* summary = page.SummaryGrid();
    ASSERT_EQ(summary->GetRowCount(), 6);
    EXPECT_EQ(Cell(summary->GetRowRecord(0), 0), QStringLiteral("고객"));
    EXPECT_EQ(Cell(summary->GetRowRecord(0), 3), QStringLiteral("1,951"));
    EXPECT_EQ(Cell(summary->GetRowRecord(3), 0), QStringLiteral("3단계"));
    EXPECT_EQ(Cell(summary->GetRowRecord(5), 0), QStringLiteral("*합계"));
    // The total row sums the rows above it: 8 in column 1 and 3,451 points in column 3, against
    // 1,951 for the customer row alone.
    EXPECT_EQ(Cell(summary->GetRowRecord(5), 1), QStringLiteral("8"));
    EXPECT_EQ(Cell(summary->GetRowRecord(5), 3), QStringLiteral("3,451"));

    ReportGrid* level1 = page.Level1Grid();
    ASSERT_EQ(level1->GetRowCount(), 2);
    EXPECT_EQ(page.Level1Count()->text(), QStringLiteral("2"));
    // Column 0 of the level grids exists but is hidden.
    EXPECT_FALSE(level1->FindColumn(0)->IsVisible());
    EXPECT_EQ(Cell(level1->GetFooterRecord(), 1), QStringLiteral("-합계"));
    EXPECT_EQ(Cell(level1->GetFooterRecord(), 7), QStringLiteral("1,500"));

    level1->SetFocusedRow(0); // 201, with 301 and 302 below
    // The level-2 grid depends on the focus change, so pending events are processed before it is
    // checked.
    Flush();
    EXPECT_EQ(page.Level2Count()->text(), QStringLiteral("2"));
    ASSERT_EQ(page.Level2Grid()->GetRowCount(), 2);
    EXPECT_EQ(Cell(page.Level2Grid()->GetFooterRecord(), 7), QStringLiteral("500"));
    EXPECT_TRUE(messenger.shown.empty());
}

// Checks the dialog's counter and bar formatting, a run with nothing to compute, and a run whose
// database cannot be opened.
TEST_F(PointsWindowsTest, CalculationWindowShowsProgressAndFailure) {
    PointCalcInput input;
    input.custId = 999; // no such customer: nothing to compute
    VCMiniCCM_Calculate empty(sessions.Factory(), messenger, input);
    EXPECT_EQ(empty.windowTitle(), QStringLiteral("회원 포인트 계산"));
    // Before any progress report the label holds its initial text, with the surrounding spaces.
    EXPECT_EQ(empty.CountLabel()->text(), QStringLiteral(" 0 / 0 "));
    empty.OnProgress(0, 0);
    // A total of zero is shown as "0 / 1" and leaves the bar at 0.
    EXPECT_EQ(empty.CountLabel()->text(), QStringLiteral("0 / 1"));
    EXPECT_EQ(empty.ProgressBar()->value(), 0);
    empty.OnProgress(3, 8);
    EXPECT_EQ(empty.CountLabel()->text(), QStringLiteral("3 / 8"));
    // 3 of 8 is 37.5 %, and the bar shows 37.
    EXPECT_EQ(empty.ProgressBar()->value(), 37);
    // With no matching customer the run ends at once and the dialog is accepted without any
    // message.
    EXPECT_EQ(empty.exec(), QDialog::Accepted);
    EXPECT_TRUE(messenger.shown.empty());

    // A SQLite file under a directory that does not exist cannot be opened, so the dialog is
    // rejected and exactly one message carrying `kFailureText` is shown.
    DbLocation nowhere{DbLocation::Kind::SQLite, "/nonexistent/parcelo"};
    VCMiniCCM_Calculate failing(SessionFactory(nowhere), messenger, input);
    EXPECT_EQ(failing.exec(), QDialog::Rejected);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].mainInstruction, QString::fromUtf8(VCMiniCCM_Calculate::kFailureText));
}

// Checks that pressing Stop ends the calculation quickly and leaves no worker or message behind.
TEST_F(PointsWindowsTest, StopClosesWithoutWaitingLong) {
    PointCalcInput input;
    input.custId = PointsWorld::kCustomer;
    input.start = PointsWorld::kStart;
    input.end = PointsWorld::kEnd;
    VCMiniCCM_Calculate calc(sessions.Factory(), messenger, input);
    QElapsedTimer timer;
    // A zero-delay timer runs the click inside the event loop that `exec()` starts, so Stop is
    // pressed while the dialog is actually running. The timer starts at the click, so only the
    // stop time is measured.
    QTimer::singleShot(0, &calc, [&] {
        timer.start();
        calc.StopButton()->click();
    });
    EXPECT_EQ(calc.exec(), QDialog::Rejected);
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_FALSE(calc.IsWorkerRunning());
    // Stopping may keep links computed so far, but never more than 8.
    EXPECT_LE(calc.Links().size(), 8u);
    EXPECT_TRUE(messenger.shown.empty());
}

// Walks the payout checks in the order the dialog reports them: method, bank details, Nate id, too
// few points, more than held. It then sends a request for exactly the held points.
TEST_F(PointsWindowsTest, PayoutWindowChecksAndSends) {
    VCMiniCCM_RequestPoint dialog(Services());
    ShowActive(&dialog);
    EXPECT_EQ(dialog.CustomerIdEdit()->text(), QStringLiteral("top"));
    EXPECT_EQ(dialog.PointsHeldEdit()->text(), QStringLiteral("5,000"));
    EXPECT_EQ(dialog.BankCombo()->count(), 2);
    // No bank is preselected, which is why choosing the bank method alone still reports missing
    // bank details.
    EXPECT_EQ(dialog.BankCombo()->currentIndex(), -1);

    // Clears the recorded messages before each click, so the returned text belongs to this submit
    // only; it is empty when no message appeared.
    auto submit = [&] {
        messenger.shown.clear();
        dialog.SubmitButton()->click();
        return messenger.shown.empty() ? QString() : messenger.shown.back().mainInstruction;
    };
    dialog.PointsEdit()->SetValue(100);
    EXPECT_EQ(submit(), Text(PayoutText::kNoMethod));
    dialog.BankRadio()->setChecked(true);
    EXPECT_EQ(submit(), Text(PayoutText::kBankInfoMissing));
    dialog.BankCombo()->setCurrentIndex(0);
    dialog.AccountNoEdit()->setText(QStringLiteral("110-234"));
    // A holder made only of spaces still counts as missing.
    dialog.AccountHolderEdit()->setText(QStringLiteral("  "));
    EXPECT_EQ(submit(), Text(PayoutText::kBankInfoMissing));
    // Switching to the Cyworld method drops the bank check and asks for a Nate id instead.
    dialog.CyworldRadio()->setChecked(true);
    EXPECT_EQ(submit(), Text(PayoutText::kNateIdMissing));
    dialog.NateIdEdit()->setText(QStringLiteral("top_cy"));
    // Zero points is too few, and 5001 is one more than the 5,000 held.
    dialog.PointsEdit()->SetValue(0);
    EXPECT_EQ(submit(), Text(PayoutText::kTooFewPoints));
    dialog.PointsEdit()->SetValue(5001);
    EXPECT_EQ(submit(), Text(PayoutText::kMoreThanHeld));
    // Refused submits leave the dialog open.
    EXPECT_TRUE(dialog.isVisible());

    // Exactly the held amount is allowed. The dialog is accepted, the customer's balance drops to
    // 0, and one request row is stored with PayType 1, BankCode 0, 5,000 points and the Nate id as
    // PayLinkID1.
    dialog.PointsEdit()->SetValue(5000);
    EXPECT_EQ(submit(), Text(PayoutText::kRequested));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(world.Int(" EXEC CCM_GetCustomerAccountPoint 100", "AccountPoint"), 0);
    EXPECT_EQ(world.Int("SELECT CAST(COUNT(*) AS INT) AS N FROM CCM_PayRequest WHERE PayLinkID1 = 'top_cy' "
                        "AND PayType = 1 AND BankCode = 0 AND PayPoint = 5000",
                        "N"),
              1);
}

// Checks the history filter counts, then that a paid request cannot be cancelled while a waiting
// one can, with its points returned.
TEST_F(PointsWindowsTest, RequestHistoryByStateAndCancel) {
    VCMiniCCM_RequestState dialog(Services());
    ShowActive(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("지급요청 현황"));
    // The grid always has 20 columns.
    EXPECT_EQ(dialog.Grid()->GetColumnCount(), 20);
    EXPECT_TRUE(dialog.StateRadio(RequestStateFilter::All)->isChecked());
    struct Case {
        RequestStateFilter filter;
        int rows;
    } cases[] = {{RequestStateFilter::All, 4},
                 {RequestStateFilter::Requested, 1},
                 {RequestStateFilter::Paid, 1},
                 {RequestStateFilter::RefusedOrCancelled, 2}};
    for (const Case& c : cases) {
        dialog.StateRadio(c.filter)->setChecked(true);
        dialog.QueryButton()->click();
        EXPECT_EQ(dialog.Grid()->GetRowCount(), c.rows) << static_cast<int>(c.filter);
    }
    EXPECT_EQ(dialog.QueryButton()->text(), QStringLiteral("지급 요청 현황 조회"));

    // The paid request cannot be cancelled.
    dialog.StateRadio(RequestStateFilter::Paid)->setChecked(true);
    dialog.QueryButton()->click();
    // The footer's first cell shows the row count followed by "건".
    EXPECT_EQ(Cell(dialog.Grid()->GetFooterRecord(), 0), QStringLiteral("1 건"));
    dialog.Grid()->SetFocusedRow(0);
    dialog.CancelButton()->click();
    ASSERT_FALSE(messenger.shown.empty());
    EXPECT_EQ(messenger.shown.back().mainInstruction, Text(PayoutText::kCancelFailed));

    // A new request shows among the waiting ones and can be cancelled, giving the points back.
    world.db->Exec(Catalog::KCommon, "UPDATE Customer SET AccountPoint = 4000 WHERE CustID = 100");
    world.db->Exec(Catalog::KCommon,
                   "INSERT INTO CCM_PayRequest (RequestCustID, RequestTime, PayType, PayPoint) VALUES "
                   "(100, '2026-12-30 10:00:00', 1, 1000)");
    dialog.StateRadio(RequestStateFilter::Requested)->setChecked(true);
    dialog.QueryButton()->click();
    ASSERT_EQ(dialog.Grid()->GetRowCount(), 2);
    // The order of the two waiting rows is not fixed, so the new request is found by its
    // 1,000-point amount in column 15.
    for (int row = 0; row < 2; ++row) {
        if (Cell(dialog.Grid()->GetRowRecord(row), 15) == QStringLiteral("1,000")) {
            dialog.Grid()->SetFocusedRow(row);
        }
    }
    dialog.CancelButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, Text(PayoutText::kCancelled));
    // The cancelled request leaves the waiting filter, so the grid shrinks from 2 rows to 1.
    EXPECT_EQ(dialog.Grid()->GetRowCount(), 1);
    EXPECT_EQ(world.Int(" EXEC CCM_GetCustomerAccountPoint 100", "AccountPoint"), 5000);
}

} // namespace
