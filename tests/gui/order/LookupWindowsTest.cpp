// The look-up windows of the order sides: choosing in each with the keyboard and the mouse.
#include "GuiTestBase.h"

#include "AgentDirectory.h"
#include "CustomerLookup.h"
#include "ICMiniCompanyGroup.h"
#include "LoginInfo.h"
#include "MockClock.h"
#include "ReportGrid.h"
#include "ServiceDatabase.h"
#include "TabPages.h"
#include "TestDatabase.h"
#include "VCMiniAgentSelector.h"
#include "VCMiniDongFinder.h"
#include "VCMiniPhoneFinder.h"
#include "VCPopCompanySelector.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// A service database with a few neighbourhoods, customers and one company with departments and sections,
// and the two shared sessions.
class LookupWindowsTest : public GuiTestBase {
protected:
    // Every test uses SQLite only. The schema is created first, then rows are seeded and the
    // shared sessions are opened last, after the data exists.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(TestEngine::SQLite);
        std::string error;
        ASSERT_TRUE(ServiceDatabase::Create(db->Location(), false, error)) << error;
        // The fourth neighbourhood has NULL district and name; it is the one left out when an
        // empty search lists three rows.
        db->Exec(Catalog::QUICKWork, "INSERT INTO Dong (DongCode, Sido, Sigu, DongName, LON, LAT) VALUES "
                                     "('1114012000', '서울특별시', '중구', '명동', 1, 2), "
                                     "('1114010300', '서울특별시', '중구', '소공동', 3, 4), "
                                     "('2611010200', '부산광역시', '중구', '중앙동', 5, 6), "
                                     "('1100000000', '서울특별시', NULL, NULL, 0, 0)");
        db->Exec(
            Catalog::KCommon,
            "INSERT INTO CompanyGroup (CmpGrpID, CmpGrpName) VALUES (1, '가람그룹'); "
            "INSERT INTO Company (SID, CompName, CmpGrpID) VALUES (7, '가람상사', 1), (8, '나래물산', 1); "
            "INSERT INTO CMP_Department (DepartmentID, CompanyID, DepartmentName, IsRemoved) VALUES "
            "(71, 7, '영업팀', 0), (72, 7, '물류팀', 0); "
            "INSERT INTO CMP_Section (SectionID, DepartmentID, SectionName, IsRemoved) VALUES "
            "(711, 71, '본사', 0), (712, 71, '지점', 0); "
            "INSERT INTO Customer (CustID, CustName) VALUES (10, '김민준'), (11, '김민준'), (12, '이서연'); "
            "INSERT INTO MobilePhone (CustSID, MobileNo) VALUES (10, '01012345678'), (12, '01099990000')");
        // The factory outlives the sessions built from it, because it is declared earlier and
        // therefore destroyed later.
        factory = std::make_unique<SessionFactory>(db->Location());
        sessions = std::make_unique<SharedSessions>(*factory);
        ASSERT_TRUE(sessions->Open(&error)) << error;
    }

    // Runs `act` on the next modal dialog of type T once it is shown (and active, as on a desktop).
    template <class T> void WhenShown(std::function<void(T*)> act) {
        // Activates the dialog and lets pending events run so focus has settled before `act`
        // presses keys. A dialog still open afterwards is a failure and is rejected, so Show
        // returns instead of blocking the test.
        AnswerNextModal<T>([act](T* dialog) {
            QApplication::setActiveWindow(dialog);
            QCoreApplication::processEvents();
            act(dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                dialog->reject();
            }
        });
    }
    // Uses the first visible column because a hidden column has no visible cell to click. A single
    // click first selects the row, then the double click takes it.
    static void DoubleClickRow(ReportGrid* grid, int row) {
        QTableView* view = grid->GetView();
        int column = 0;
        while (view->isColumnHidden(column)) {
            ++column;
        }
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SessionFactory> factory;
    std::unique_ptr<SharedSessions> sessions;
};

TEST_F(LookupWindowsTest, DongFinderSearchesOnShowOnlyForAText) {
    VCMiniDongFinder finder(sessions->WorkSession());
    EXPECT_EQ(finder.windowTitle(), "주소 찾기");

    // Empty: nothing is searched until "검색" is pressed, which lists every named neighbourhood.
    int rowsOnShow = -1;
    WhenShown<VCMiniDongFinder>([&](VCMiniDongFinder* d) {
        rowsOnShow = d->List()->GetRowCount();
        QTest::mouseClick(d->SearchButton(), Qt::LeftButton);
        // All three named neighbourhoods, with the 부산광역시 one first, ahead of the two 서울특별시 ones.
        EXPECT_EQ(d->List()->GetRowCount(), 3);
        EXPECT_EQ(d->List()->GetModel()->data(d->List()->GetModel()->index(0, 0), Qt::DisplayRole).toString(),
                  "부산광역시 중구 중앙동");
        d->reject();
    });
    // A text of only spaces counts as empty. Show returns false because the dialog was rejected.
    EXPECT_FALSE(finder.Show(QStringLiteral("  ")));
    EXPECT_EQ(rowsOnShow, 0);

    // A text: searched at once; arrow down and Enter choose the second row.
    WhenShown<VCMiniDongFinder>([&](VCMiniDongFinder* d) {
        // The given text is trimmed before it is put in the field and searched.
        EXPECT_EQ(d->SearchEdit()->text(), "중구");
        // 중구 matches the district in both cities, so all three rows appear; Down then moves to row
        // 1, 명동.
        ASSERT_EQ(d->List()->GetRowCount(), 3);
        Focus(d->List()->GetView());
        Press(d->List()->GetView(), Qt::Key_Down);
        Press(d->List()->GetView(), Qt::Key_Return);
    });
    ASSERT_TRUE(finder.Show(QStringLiteral(" 중구 ")));
    EXPECT_EQ(finder.Chosen().DongCode, "1114012000");
    EXPECT_EQ(finder.Chosen().DisplayText(), "서울특별시 중구 명동");

    // Hidden, the text is gone; a double click chooses.
    WhenShown<VCMiniDongFinder>([&](VCMiniDongFinder* d) {
        EXPECT_EQ(d->SearchEdit()->text(), "부산");
        DoubleClickRow(d->List(), 0);
    });
    ASSERT_TRUE(finder.Show(QStringLiteral("부산")));
    EXPECT_EQ(finder.Chosen().DongName, "중앙동");
    // After Show returns, the search field has been emptied for the next use.
    EXPECT_TRUE(finder.SearchEdit()->text().isEmpty());
}

// The finders by keyboard alone, every key going where the focus is: typing, Down or Page Down from the
// search field into the list, arrows in it, Enter to choose, Escape to close.
TEST_F(LookupWindowsTest, FindersWorkByKeyboardAlone) {
    // Sends the key to whichever widget has focus, failing if none has, so each step checks where
    // focus went.
    auto key = [](Qt::Key k) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        Press(QApplication::focusWidget(), k);
    };
    VCMiniDongFinder finder(sessions->WorkSession());
    // Typed and not yet searched: Down searches and goes into the list; Enter takes the row.
    WhenShown<VCMiniDongFinder>([&](VCMiniDongFinder* d) {
        ASSERT_EQ(QApplication::focusWidget(), d->SearchEdit());
        Type(d->SearchEdit(), QStringLiteral("중앙"));
        // Down with text typed but not yet searched runs the search and moves focus to the first
        // row.
        key(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d->List()->GetView());
        EXPECT_EQ(d->List()->GetFocusedRow(), 0);
        key(Qt::Key_Return);
    });
    ASSERT_TRUE(finder.Show(QString()));
    EXPECT_EQ(finder.Chosen().DongName, "중앙동");
    // Searched with Enter, then Page Down, an arrow and Enter.
    WhenShown<VCMiniDongFinder>([&](VCMiniDongFinder* d) {
        d->SearchEdit()->clear();
        Type(d->SearchEdit(), QStringLiteral("중구"));
        // Enter in the field searches but leaves focus in the field.
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->SearchEdit());
        EXPECT_EQ(d->List()->GetRowCount(), 3);
        key(Qt::Key_PageDown);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    ASSERT_TRUE(finder.Show(QStringLiteral("부산")));
    EXPECT_EQ(finder.Chosen().DongName, "명동");
    // Escape closes from the field and from the list.
    for (const bool inList : {false, true}) {
        WhenShown<VCMiniDongFinder>([&](VCMiniDongFinder*) {
            if (inList) {
                key(Qt::Key_Down);
            }
            key(Qt::Key_Escape);
        });
        EXPECT_FALSE(finder.Show(QStringLiteral("중구")));
    }

    // The centre selector: F5 to the filter, typing narrows, Down into the list, Enter takes the row.
    AgentDirectory centres;
    for (const auto& [code, name] :
         {std::pair{"1", "서울역"}, std::pair{"3", "부산역"}, std::pair{"5", "대전역"}}) {
        AgentRecord r;
        r.code = code;
        r.name = name;
        r.type = 1;
        centres.Add(r);
    }
    VCMiniAgentSelector selector(centres);
    ShowActive(&selector);
    // Shows type-1 centres, which are all three here.
    QTest::mouseClick(selector.TypeButton(1), Qt::LeftButton);
    // F5 moves focus to the filter field, which is where the typed text goes.
    key(Qt::Key_F5);
    Type(QApplication::focusWidget(), QStringLiteral("부산"));
    EXPECT_EQ(selector.List()->GetRowCount(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(selector.result(), QDialog::Accepted);
    EXPECT_EQ(selector.ChosenName(), "부산역");

    // The customer finder: F5, a name, Enter searches, Down, Down, Enter chooses the second.
    MockClock clock;
    VCMiniPhoneFinder phones(sessions->CommonSession(), clock);
    WhenShown<VCMiniPhoneFinder>([&](VCMiniPhoneFinder* d) {
        // F5 focuses the search field, which is cleared first because Show put the given name in
        // it.
        key(Qt::Key_F5);
        d->SearchEdit()->clear();
        Type(QApplication::focusWidget(), QStringLiteral("김민준"));
        key(Qt::Key_Return);
        ASSERT_EQ(d->List()->GetRowCount(), 2);
        // The first Down leaves the field for row 0, the second reaches row 1, which is customer
        // 11.
        key(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d->List()->GetView());
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    ASSERT_TRUE(phones.Show({"이서연", "", ""}));
    EXPECT_EQ(phones.Chosen().CustID, 11);
}

TEST_F(LookupWindowsTest, DongFinderFillsThousandsOfRowsAtOnce) {
    std::string rows;
    // 5000 distinct codes, each '41' followed by 10000000 + i.
    for (int i = 0; i < 5000; ++i) {
        rows += std::string(i ? ", " : "") + "('41" + std::to_string(10000000 + i) +
                "', '경기도', '수원시', '가" + std::to_string(i) + "동', 0, 0)";
    }
    db->Exec(Catalog::QUICKWork,
             "INSERT INTO Dong (DongCode, Sido, Sigu, DongName, LON, LAT) VALUES " + rows);
    VCMiniDongFinder finder(sessions->WorkSession());
    WhenShown<VCMiniDongFinder>([&](VCMiniDongFinder* d) {
        // All 5000 matches are in the grid as soon as it is shown, and the search button is usable
        // again.
        EXPECT_EQ(d->List()->GetRowCount(), 5000);
        EXPECT_TRUE(d->SearchButton()->isEnabled());
        d->reject();
    });
    // The result is not checked because the lambda rejects the dialog.
    finder.Show(QStringLiteral("수원"));
}

TEST_F(LookupWindowsTest, AgentSelectorListsOneTypeAndTakesARow) {
    AgentDirectory centres;
    auto add = [&](std::string code, std::string name, int type, std::string shortCode) {
        AgentRecord r;
        r.code = std::move(code);
        r.name = std::move(name);
        r.type = type;
        r.shortCode = std::move(shortCode);
        centres.Add(r);
    };
    // Two centres of type 1 and one each of types 0 and 2, so each type button yields a different
    // list.
    add("1", "서울역", 1, "SEO");
    add("2", "강남센터", 0, "GAN");
    add("3", "부산역", 1, "PUS");
    add("4", "동서울터미널", 2, "DSB");
    VCMiniAgentSelector selector(centres);
    EXPECT_EQ(selector.windowTitle(), "센터 선택");

    ShowActive(&selector);
    // The type buttons are exclusive: checking one unchecks the others.
    QTest::mouseClick(selector.TypeButton(1), Qt::LeftButton);
    EXPECT_TRUE(selector.TypeButton(1)->isChecked());
    EXPECT_FALSE(selector.TypeButton(0)->isChecked());
    ASSERT_EQ(selector.List()->GetRowCount(), 2);
    // Row 1, column 1 is the second type-1 centre's name.
    EXPECT_EQ(selector.List()
                  ->GetModel()
                  ->data(selector.List()->GetModel()->index(1, 1), Qt::DisplayRole)
                  .toString(),
              "부산역");
    QTest::mouseClick(selector.TypeButton(2), Qt::LeftButton);
    EXPECT_FALSE(selector.TypeButton(1)->isChecked());
    EXPECT_EQ(selector.List()->GetRowCount(), 1);

    // Space on the focused row takes it.
    QTest::mouseClick(selector.TypeButton(1), Qt::LeftButton);
    Focus(selector.List()->GetView());
    selector.List()->SetFocusedRow(1);
    Press(selector.List()->GetView(), Qt::Key_Space);
    EXPECT_EQ(selector.result(), QDialog::Accepted);
    EXPECT_EQ(selector.ChosenCode(), "3");
    EXPECT_EQ(selector.ChosenName(), "부산역");

    // A double click takes the clicked row.
    ShowActive(&selector);
    QTest::mouseClick(selector.TypeButton(0), Qt::LeftButton);
    DoubleClickRow(selector.List(), 0);
    EXPECT_EQ(selector.ChosenName(), "강남센터");
}

TEST_F(LookupWindowsTest, PhoneFinderListsByPhoneOrNameAndMakesNewCustomers) {
    MockClock clock;
    // Used at the end to confirm that the new customer was stored with its phone.
    CustomerLookup customers(sessions->CommonSession(), clock);
    VCMiniPhoneFinder finder(sessions->CommonSession(), clock);
    EXPECT_EQ(finder.windowTitle(), "고객 찾기");
    EXPECT_NE(FindButton(&finder, QStringLiteral("고객 선택(ENTER)")), nullptr);

    // Given a phone: by phone; Enter chooses the focused row.
    WhenShown<VCMiniPhoneFinder>([&](VCMiniPhoneFinder* d) {
        ASSERT_EQ(d->List()->GetRowCount(), 1);
        Press(d->List()->GetView(), Qt::Key_Return);
    });
    // The dashed phone matches customer 10's digits-only number.
    ASSERT_TRUE(finder.Show({"", "010-1234-5678", ""}));
    EXPECT_EQ(finder.Chosen().CustID, 10);

    // Given only a name: by name; the button chooses.
    WhenShown<VCMiniPhoneFinder>([&](VCMiniPhoneFinder* d) {
        ASSERT_EQ(d->List()->GetRowCount(), 2);
        d->List()->SetFocusedRow(1);
        QTest::mouseClick(d->ChooseButton(), Qt::LeftButton);
    });
    // The name part 김민 finds both customers named 김민준; focusing row 1 chooses customer 11.
    ASSERT_TRUE(finder.Show({"김민", "", ""}));
    EXPECT_EQ(finder.Chosen().CustID, 11);

    // Searching again from the field, then a double click.
    WhenShown<VCMiniPhoneFinder>([&](VCMiniPhoneFinder* d) {
        d->SearchEdit()->setText(QStringLiteral("010-9999-0000"));
        // Searches again with the field's text; the phone belongs to customer 12.
        d->SearchField();
        ASSERT_EQ(d->List()->GetRowCount(), 1);
        DoubleClickRow(d->List(), 0);
    });
    ASSERT_TRUE(finder.Show({"김민", "", ""}));
    EXPECT_EQ(finder.Chosen().CustName, "이서연");

    // Ctrl+N: a new customer with what the page holds.
    WhenShown<VCMiniPhoneFinder>([&](VCMiniPhoneFinder* d) {
        // Nobody has that name or phone, so the list is empty. Ctrl+N then creates a customer from
        // the name and phone Show was given.
        EXPECT_EQ(d->List()->GetRowCount(), 0);
        QTest::keyClick(d, Qt::Key_N, Qt::ControlModifier);
    });
    ASSERT_TRUE(finder.Show({"박지호", "010-7777-8888", ""}));
    // The new customer gets an id above the largest seeded one, 12.
    EXPECT_GT(finder.Chosen().CustID, 12);
    std::vector<CustomerListRow> rows;
    // The phone is stored as digits only, so searching without dashes finds the new customer.
    ASSERT_TRUE(customers.FindByPhone("01077778888", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CustName, "박지호");

    // Closing otherwise chooses nobody.
    WhenShown<VCMiniPhoneFinder>([](VCMiniPhoneFinder* d) { Press(d, Qt::Key_Escape); });
    // Closing with Escape chooses nobody, and Show returns false.
    EXPECT_FALSE(finder.Show({"없는사람", "", ""}));
}

TEST_F(LookupWindowsTest, CompanySelectorChoosesDownTheThreePagesAndTakesTypedNames) {
    ICMiniCompanyGroup group;
    {
        DbUnitOfWork unit(sessions->CommonSession(), false);
        // Loads group 1, with its two companies, inside a unit of work on the common session.
        ASSERT_TRUE(group.Load(sessions->CommonSession(), 1));
    }
    LoginInfo login;
    VCPopCompanySelector selector(sessions->CommonSession(), group, login);
    EXPECT_EQ(selector.windowTitle(), "기업 부서/위치 선택");
    ASSERT_EQ(selector.Pages()->GetPageCount(), 3);
    EXPECT_EQ(selector.Pages()->tabText(2), "위치선택");
    ShowActive(&selector);

    // Each page button switches straight to its page, without a choice on the page before it.
    QTest::mouseClick(selector.PageButton(2), Qt::LeftButton);
    EXPECT_EQ(selector.Pages()->GetCurrentPage(), 2);
    QTest::mouseClick(selector.PageButton(0), Qt::LeftButton);
    ASSERT_EQ(selector.CompanyPage()->List()->GetRowCount(), 2);
    // Choosing a company fills its field and moves to the department page, which lists company 7's
    // two departments.
    DoubleClickRow(selector.CompanyPage()->List(), 0);
    EXPECT_EQ(selector.CompanyEdit()->text(), "가람상사");
    EXPECT_EQ(selector.Pages()->GetCurrentPage(), 1);
    ASSERT_EQ(selector.DepartmentPage()->List()->GetRowCount(), 2);

    // Enter on the focused department lists its sections.
    ReportGrid* departments = selector.DepartmentPage()->List();
    Focus(departments->GetView());
    departments->SetFocusedRow(1); // 영업팀 (name order)
    // Enter takes the department, fills its field and lists its two sections.
    Press(departments->GetView(), Qt::Key_Return);
    EXPECT_EQ(selector.DepartmentEdit()->text(), "영업팀");
    ASSERT_EQ(selector.SectionPage()->List()->GetRowCount(), 2);
    DoubleClickRow(selector.SectionPage()->List(), 1);
    EXPECT_EQ(selector.SectionEdit()->text(), "지점");

    // The section typed over: kept as typed, without an id.
    selector.SectionEdit()->setText(QStringLiteral(" 3층 창고 "));
    QTest::mouseClick(selector.DoneButton(), Qt::LeftButton);
    EXPECT_EQ(selector.result(), QDialog::Accepted);
    EXPECT_EQ(selector.Company().id, 7);
    // The department chosen from the list keeps its id 71.
    EXPECT_EQ(selector.Department(), (ListEntry{71, "영업팀"}));
    EXPECT_EQ(selector.Section(), (ListEntry{0, "3층 창고"}));

    // Reopened and cancelled: the result is Rejected.
    ShowActive(&selector);
    QTest::mouseClick(selector.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(selector.result(), QDialog::Rejected);
}

} // namespace
