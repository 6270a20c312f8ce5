/*
 * Tests the company member's department and section management page, the chooser of the ordering
 * department and section, and the company information page, each built on a fresh CompanyWorld.
 * Every test runs once for each engine parameter. The fixture shares one LoginInfo and one
 * MockMessenger across a test: the messenger records each message in `shown` and replies to
 * confirmations from `answers`. The tests check their results through the grids, labels and edits
 * that the windows expose, and through the last message shown.
 */
#include "CompanyFills.h"
#include "CompanyRecord.h"
#include "CompanyWorld.h"
#include "GuiTestBase.h"
#include "LoginInfo.h"
#include "MockMessenger.h"
#include "ReportGrid.h"
#include "VCDepartSectionSelector.h"
#include "VCMiniCMPInfo.h"
#include "VCMiniCompanyUserMng.h"
#include "VCPopCompanyDepartSectionAddOrModify.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

using W = CompanyWorld;
using Popup = VCPopCompanyDepartSectionAddOrModify;

// Parameterized by TestEngine, so each TEST_P below repeats against every engine that
// AvailableEngines returns.
class CompanyWindowsTest : public GuiTestBase, public ::testing::WithParamInterface<TestEngine> {
protected:
    void SetUp() override {
        // A new world for each test, so names added, renamed or removed in one test never reach
        // the next; both the page and the chooser start from the same two departments.
        world = std::make_unique<CompanyWorld>(GetParam());
        member.custId = "6101";
        member.companyUser.UserID = 7001;
        member.companyUser.CompanyID = W::kCompany;
        member.companyUser.CompanyName = "한빛상사";
    }
    DBSession& Common() { return world->sessions->CommonSession(); }
    // Reads the rows in grid order, so each comparison checks the sorting as well as the names.
    static std::vector<std::string> Names(const ReportGrid& grid) {
        std::vector<std::string> names;
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            names.push_back(CompanyFills::EntryOf(grid.GetRowRecord(row)).name);
        }
        return names;
    }
    // Clicks `button`, then types `name` into the add-or-rename window it opens and presses its button.
    void ThroughPopup(QPushButton* button, const QString& name, QString* title = nullptr,
                      QString* caption = nullptr) {
        // The answer is registered before the click below, so it is in place when the popup opens
        // during that click.
        AnswerNextModal<Popup>([=](Popup* popup) {
            if (title) {
                *title = popup->windowTitle();
            }
            if (caption) {
                *caption = popup->ActionButton()->text();
            }
            // The popup must open with the name edit focused, so a user can type at once.
            EXPECT_EQ(popup->focusWidget(), popup->NameEdit());
            popup->NameEdit()->setText(name);
            popup->ActionButton()->click();
            if (popup->isVisible()) { // refused: the test closes it
                popup->reject();
            }
        });
        button->click();
    }

    std::unique_ptr<CompanyWorld> world;
    LoginInfo member;
    MockMessenger messenger;
};

TEST_P(CompanyWindowsTest, ManagementPageAddsRenamesAndRemovesDepartmentsAndSections) {
    VCMiniCompanyUserMng page(Common(), member, messenger);
    ShowActive(&page);
    ReportGrid& departments = *page.DepartmentGrid();
    ReportGrid& sections = *page.SectionGrid();
    EXPECT_EQ(Names(departments), (std::vector<std::string>{"영업팀", "총무팀"}));

    QString title, caption;
    ThroughPopup(page.AddButton(OrgUnit::Department), "개발팀", &title, &caption);
    EXPECT_EQ(title, "부서 추가");
    EXPECT_EQ(caption, "추가");
    // The new department appears first: the list stays sorted, with 개발팀 ahead of 영업팀 and 총무팀.
    EXPECT_EQ(Names(departments), (std::vector<std::string>{"개발팀", "영업팀", "총무팀"}));
    EXPECT_EQ(messenger.shown.back().mainInstruction, "기업 부서 추가완료");

    // FocusId reports whether the id was found; without that row the checks that follow would read
    // the wrong department.
    ASSERT_TRUE(CompanyFills::FocusId(departments, W::kGeneralAffairs));
    EXPECT_EQ(page.SelectedDepartmentEdit()->text(), "총무팀");
    // The section grid follows the focused department and shows only its sections.
    EXPECT_EQ(Names(sections), std::vector<std::string>{"본관"});
    ThroughPopup(page.ModifyButton(OrgUnit::Department), "경영지원팀", &title, &caption);
    EXPECT_EQ(title, "부서 수정");
    EXPECT_EQ(caption, "수정");
    // After the rename the list is sorted again: 경영지원팀 now sits between 개발팀 and 영업팀, and 총무팀 is
    // gone.
    EXPECT_EQ(Names(departments), (std::vector<std::string>{"개발팀", "경영지원팀", "영업팀"}));
    EXPECT_EQ(CompanyFills::FocusedEntry(departments).id, W::kGeneralAffairs); // kept after the reload
    EXPECT_EQ(page.SelectedDepartmentEdit()->text(), "경영지원팀");

    // Sections of the selected department.
    ThroughPopup(page.AddButton(OrgUnit::Section), "신관", &title, &caption);
    EXPECT_EQ(title, "위치 추가");
    EXPECT_EQ(Names(sections), (std::vector<std::string>{"본관", "신관"}));
    ASSERT_TRUE(CompanyFills::FocusId(sections, W::kMainBuilding));
    ThroughPopup(page.ModifyButton(OrgUnit::Section), "본관 1층", &title, &caption);
    EXPECT_EQ(title, "위치 수정");
    EXPECT_EQ(Names(sections), (std::vector<std::string>{"본관 1층", "신관"}));
    // A current name is refused and the window stays open with it.
    ThroughPopup(page.AddButton(OrgUnit::Section), "신관");
    // The page shows the refusal through the messenger, and the section list stays unchanged.
    EXPECT_EQ(messenger.shown.back().mainInstruction, "동일한 이름의 위치가 존재합니다.");

    ASSERT_TRUE(CompanyFills::FocusId(sections, W::kMainBuilding));
    // With no queued answers, the confirmation proceeds and the focused section is removed.
    page.RemoveButton(OrgUnit::Section)->click();
    EXPECT_EQ(Names(sections), std::vector<std::string>{"신관"});
    EXPECT_EQ(messenger.shown.back().mainInstruction, "본관 1층 위치를 삭제하시겠습니까?");

    // The first removal takes the queued No and keeps all three departments; the second click,
    // with the queue now empty, removes the department.
    messenger.answers = {MessageAnswer::No};
    page.RemoveButton(OrgUnit::Department)->click();
    EXPECT_EQ(departments.GetRowCount(), 3);
    page.RemoveButton(OrgUnit::Department)->click();
    EXPECT_EQ(Names(departments), (std::vector<std::string>{"개발팀", "영업팀"}));
    EXPECT_EQ(messenger.shown.back().mainInstruction, "경영지원팀 부서를 삭제하시겠습니까?");
    // After the removal, focus moves to the first remaining department. It has no sections, so the
    // section grid empties.
    EXPECT_EQ(page.SelectedDepartmentEdit()->text(), "개발팀");
    EXPECT_TRUE(Names(sections).empty());
}

TEST_P(CompanyWindowsTest, ChooserSetsTheOrderingDepartmentOrAsksForTheManagementPage) {
    {
        // The chooser lives in its own block, so the checks on member below run only after it is
        // destroyed.
        VCDepartSectionSelector chooser(Common(), member);
        EXPECT_EQ(chooser.windowTitle(), "기업 부서/위치 선택");
        EXPECT_EQ(Names(*chooser.DepartmentGrid()), (std::vector<std::string>{"영업팀", "총무팀"}));
        ASSERT_TRUE(CompanyFills::FocusId(*chooser.DepartmentGrid(), W::kGeneralAffairs));
        EXPECT_EQ(Names(*chooser.SectionGrid()), std::vector<std::string>{"본관"});
        // Choosing accepts the dialog and writes the focused department and section, with their
        // names, into member.
        chooser.ChooseButton()->click();
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
        EXPECT_FALSE(chooser.ManageRequested());
    }
    EXPECT_EQ(member.departmentId, W::kGeneralAffairs);
    EXPECT_EQ(member.departmentName, "총무팀");
    EXPECT_EQ(member.sectionId, W::kMainBuilding);
    EXPECT_EQ(member.sectionName, "본관");
    EXPECT_FALSE(member.NeedsDepartSection());

    // A second chooser reads member's stored choice and focuses it.
    VCDepartSectionSelector again(Common(), member); // opens on the chosen ones
    EXPECT_EQ(CompanyFills::FocusedEntry(*again.DepartmentGrid()).id, W::kGeneralAffairs);
    EXPECT_EQ(again.ManageButton()->text(), "기업부서/위치 관리");
    // The manage button also accepts the dialog; callers tell the two outcomes apart only through
    // ManageRequested.
    again.ManageButton()->click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_TRUE(again.ManageRequested());
}

TEST_P(CompanyWindowsTest, CompanyPageMovesJoinsLeavesAndKeepsThePhoneBook) {
    LoginInfo customer;
    customer.custId = "6001";
    customer.loginId = "kim";
    CompanyRecordCache companies(*world->sessions);
    // The customer belongs to no company yet. The last argument is the call centre number, which
    // the page places into its description text.
    VCMiniCMPInfo page(*world->sessions, world->clock, companies, customer, messenger, "1588-1234");
    ShowActive(&page);
    EXPECT_EQ(page.CompanyNameLabel()->text(), "없음");
    EXPECT_EQ(page.Description()->font().family(), "Verdana");
    EXPECT_EQ(
        page.Description()->toPlainText(),
        "새로운 기업을 등록하고 싶으시면 콜센터(1588-1234)로 연락하여 안내를 받으시기 바랍니다.\n기본 준비 "
        "사항 : 사업자 등록증 복사본");

    page.SearchEdit()->setText("한빛");
    page.SearchButton()->click();
    ASSERT_EQ(page.SearchGrid()->GetRowCount(), 1);
    page.SearchGrid()->SetFocusedRow(0);
    // Moving asks for confirmation first. The page then shows the chosen company's name, its
    // permit number and its two phone numbers; column 1 of each phone row holds the number.
    page.MoveButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, "한빛상사로 변경하시겠습니까?");
    EXPECT_EQ(page.CompanyNameLabel()->text(), "한빛상사");
    EXPECT_EQ(page.PermitNoLabel()->text(), "123-45-67890");
    ASSERT_EQ(page.PhoneGrid()->GetRowCount(), 2);
    EXPECT_EQ(page.PhoneGrid()->GetRowRecord(0)->GetItem(1)->GetCaption(), "02-1234-5678");

    page.NewPhoneEdit()->setText("010-1234-5678");
    // A mobile number is refused with a notice, and the edit keeps what was typed so the user can
    // correct it.
    page.AddPhoneButton()->click();
    EXPECT_TRUE(messenger.shown.back().notice);
    EXPECT_EQ(messenger.shown.back().mainInstruction, "일반(휴대가아닌)전화번호를 입력해주세요.");
    EXPECT_EQ(page.NewPhoneEdit()->text(), "010-1234-5678");
    page.NewPhoneEdit()->setText("02-123-4567");
    // An ordinary number is accepted: the edit is cleared and the number is appended as the third
    // row.
    page.AddPhoneButton()->click();
    EXPECT_EQ(page.NewPhoneEdit()->text(), "");
    ASSERT_EQ(page.PhoneGrid()->GetRowCount(), 3);
    EXPECT_EQ(page.PhoneGrid()->GetRowRecord(2)->GetItem(1)->GetCaption(), "02-123-4567");

    page.PhoneGrid()->SetFocusedRow(2);
    // The confirmation names the number, and the row is removed after it.
    page.RemovePhoneButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, "정말 02-123-4567 를 삭제하시겠습니까?");
    EXPECT_EQ(page.PhoneGrid()->GetRowCount(), 2);

    // Leaving clears the company name, the permit number and the phone grid.
    page.LeaveButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, "현재 기업에서 탈퇴하시겠습니까?");
    EXPECT_EQ(page.CompanyNameLabel()->text(), "없음");
    EXPECT_EQ(page.PermitNoLabel()->text(), "");
    EXPECT_EQ(page.PhoneGrid()->GetRowCount(), 0);
}

// EngineParamName gives each instantiation a readable name taken from its engine.
INSTANTIATE_TEST_SUITE_P(Engines, CompanyWindowsTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
