/*
 * Tests the CompanyFills helpers, which fill combo boxes and report grids with companies,
 * departments and sections from a CompanyWorld database, once for each available engine. SetUp
 * builds the world, logs in user 7001 of W::kCompany and loads group W::kGroup from the common
 * session, and every test reads that login and group. Items and Rows turn a filled combo or grid
 * back into id and name pairs, so the whole contents, order included, compare as one vector. The
 * combo test closes the sessions near its end, so it must stay the last step there.
 */
#include "CompanyFills.h"
#include "CompanyWorld.h"
#include "GuiTestBase.h"
#include "ICMiniCompanyGroup.h"
#include "LoginInfo.h"
#include "RCIdName.h"
#include "ReportColumn.h"
#include "ReportGrid.h"

#include <QComboBox>

namespace {

using W = CompanyWorld;

// GuiTestBase gives the fixture its window cleanup after each test; the parameter picks the
// database engine the world is built on.
class CompanyFillsTest : public GuiTestBase, public ::testing::WithParamInterface<TestEngine> {
protected:
    void SetUp() override {
        world = std::make_unique<CompanyWorld>(GetParam());
        login.companyUser.UserID = 7001;
        login.companyUser.CompanyID = W::kCompany;
        login.companyUser.CompanyName = "한빛상사";
        DbUnitOfWork unit(Common(), false);
        ASSERT_TRUE(group.Load(Common(), W::kGroup));
    }
    DBSession& Common() { return world->sessions->CommonSession(); }
    // Reads each entry's data as an int beside its text, in combo order, so a leftover entry or a
    // wrong order fails the comparison.
    static std::vector<std::pair<int, QString>> Items(const QComboBox& combo) {
        std::vector<std::pair<int, QString>> items;
        for (int i = 0; i < combo.count(); ++i) {
            items.emplace_back(combo.itemData(i).toInt(), combo.itemText(i));
        }
        return items;
    }
    // Goes through CompanyFills::EntryOf on each row record, so the test checks the same id and
    // name that the helpers themselves read back from a row.
    static std::vector<std::pair<int, std::string>> Rows(const ReportGrid& grid) {
        std::vector<std::pair<int, std::string>> rows;
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            const ListEntry entry = CompanyFills::EntryOf(grid.GetRowRecord(row));
            rows.emplace_back(entry.id, entry.name);
        }
        return rows;
    }

    std::unique_ptr<CompanyWorld> world;
    LoginInfo login;
    ICMiniCompanyGroup group;
};

TEST_P(CompanyFillsTest, CombosCarryIdsWithTheirAllEntriesFirst) {
    QComboBox companies, departments, sections;
    // The stale item with id 99 must be gone after the fill, which shows the fill replaces the
    // combo's entries instead of appending to them.
    companies.addItem("stale", 99);
    CompanyFills::FillCompanyCombo(companies, group, login, true);
    EXPECT_EQ(Items(companies), (std::vector<std::pair<int, QString>>{
                                    {0, "기업전체"}, {5002, "가온물산"}, {5001, "한빛상사"}}));
    EXPECT_EQ(companies.currentIndex(), 0);
    // An empty group with false gives only the login's own company, 5001, and no all entry.
    CompanyFills::FillCompanyCombo(companies, ICMiniCompanyGroup(), login, false); // no group: his own
    EXPECT_EQ(Items(companies), (std::vector<std::pair<int, QString>>{{5001, "한빛상사"}}));

    EXPECT_TRUE(CompanyFills::FillDepartmentCombo(departments, Common(), W::kCompany));
    EXPECT_EQ(Items(departments),
              (std::vector<std::pair<int, QString>>{{0, "부서전체"}, {8002, "영업팀"}, {8001, "총무팀"}}));
    EXPECT_EQ(CompanyFills::SelectedId(departments), 0);
    ASSERT_TRUE(CompanyFills::SelectId(departments, W::kGeneralAffairs));
    EXPECT_EQ(CompanyFills::SelectedEntry(departments), (ListEntry{W::kGeneralAffairs, "총무팀"}));
    // 4242 is no department of the company, so SelectId reports false.
    EXPECT_FALSE(CompanyFills::SelectId(departments, 4242));

    EXPECT_TRUE(CompanyFills::FillSectionCombo(sections, Common(), CompanyFills::SelectedId(departments)));
    EXPECT_EQ(Items(sections), (std::vector<std::pair<int, QString>>{{0, "위치전체"}, {8501, "본관"}}));
    // With the sessions closed the fill fails, yet the combo still ends up holding its all entry.
    world->sessions->Close();
    EXPECT_FALSE(CompanyFills::FillSectionCombo(sections, Common(), W::kGeneralAffairs));
    EXPECT_EQ(Items(sections), (std::vector<std::pair<int, QString>>{{0, "위치전체"}}));
}

TEST_P(CompanyFillsTest, GridsShowTheirColumnsAndRows) {
    ReportGrid departments, sections, companies;
    CompanyFills::SetupDepartmentGrid(departments);
    CompanyFills::SetupSectionGrid(sections);
    CompanyFills::SetupCompanyListGrid(companies);
    // Each id column comes first and is hidden; the name sits in column 1.
    EXPECT_EQ(departments.GetColumn(0)->GetCaption(), "DepartID");
    EXPECT_FALSE(departments.GetColumn(0)->IsVisible());
    EXPECT_EQ(departments.GetColumn(1)->GetCaption(), "부서이름");
    EXPECT_EQ(departments.GetColumn(1)->GetWidth(), 120);
    EXPECT_EQ(sections.GetColumn(0)->GetCaption(), "SectionID");
    EXPECT_EQ(sections.GetColumn(1)->GetCaption(), "위치이름");
    EXPECT_EQ(companies.GetColumn(0)->GetCaption(), "선택");
    EXPECT_EQ(companies.GetColumn(1)->GetCaption(), "기업ID");
    EXPECT_EQ(companies.GetColumn(2)->GetCaption(), "기업이름");
    EXPECT_EQ(companies.GetColumn(2)->GetWidth(), 80);

    EXPECT_TRUE(CompanyFills::FillDepartmentGrid(departments, Common(), W::kCompany));
    EXPECT_EQ(Rows(departments),
              (std::vector<std::pair<int, std::string>>{{8002, "영업팀"}, {8001, "총무팀"}}));
    // After the fill the first row, 8002, has the focus.
    EXPECT_EQ(CompanyFills::FocusedEntry(departments).id, 8002);
    ASSERT_TRUE(CompanyFills::FocusId(departments, W::kGeneralAffairs));
    EXPECT_EQ(CompanyFills::FocusedEntry(departments), (ListEntry{W::kGeneralAffairs, "총무팀"}));
    EXPECT_TRUE(CompanyFills::FillSectionGrid(sections, Common(), W::kGeneralAffairs));
    EXPECT_EQ(Rows(sections), (std::vector<std::pair<int, std::string>>{{8501, "본관"}}));
    // Department 0 still counts as a successful fill but gives no rows, and the focused entry is
    // then the default ListEntry.
    EXPECT_TRUE(CompanyFills::FillSectionGrid(sections, Common(), 0));
    EXPECT_EQ(sections.GetRowCount(), 0);
    EXPECT_EQ(CompanyFills::FocusedEntry(sections), ListEntry());

    CompanyFills::FillCompanyGrid(companies, group, login);
    EXPECT_EQ(Rows(companies),
              (std::vector<std::pair<int, std::string>>{{5002, "가온물산"}, {5001, "한빛상사"}}));
    EXPECT_TRUE(CompanyFills::CheckedIds(companies).empty());
    // Row 1 holds 5001, so checking only that row gives exactly that id.
    companies.GetRowRecord(1)->GetItem(CompanyFills::kCheckColumn)->SetChecked(true);
    EXPECT_EQ(CompanyFills::CheckedIds(companies), std::vector<int32_t>{5001});
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyFillsTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
