/*
 * Tests the settings page for a private customer and for a company member, each on a fresh
 * CompanyWorld for every engine parameter. A password change is checked in two places: the message
 * the page shows, and the stored hash read back from the database, since the page itself never
 * shows the hash. For a member, the test also picks a department and section through the combos,
 * then checks that the choice reaches the LoginInfo and is selected again when the page is shown.
 */
#include "CompanyWorld.h"
#include "GuiTestBase.h"
#include "LoginInfo.h"
#include "MockMessenger.h"
#include "VCMiniConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using W = CompanyWorld;

class SettingsPageTest : public GuiTestBase, public ::testing::WithParamInterface<TestEngine> {
protected:
    void SetUp() override { world = std::make_unique<CompanyWorld>(GetParam()); }
    DBSession& Common() { return world->sessions->CommonSession(); }
    // Both queries alias their column as H, the column name Text reads back.
    std::string Hash(const std::string& sql) { return world->Text(sql, "H"); }
    static QStringList Texts(const QComboBox& combo) {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i) {
            texts << combo.itemText(i);
        }
        return texts;
    }
    // Fills both edits before clicking, so each call tests one password/confirmation pair.
    void ChangePassword(VCMiniConfig& page, const QString& password, const QString& confirm) {
        page.PasswordEdit()->setText(password);
        page.ConfirmEdit()->setText(confirm);
        page.PasswordButton()->click();
    }

    std::unique_ptr<CompanyWorld> world;
    MockMessenger messenger;
};

TEST_P(SettingsPageTest, PrivateCustomerChangesThePasswordWithTheListsDisabled) {
    // Gives customer 6001 a sign-in id and a known hash 'h', so a successful change shows up as a
    // different stored value.
    world->db->Exec(Catalog::KCommon,
                    "UPDATE Customer SET MiniID = 'kim', MiniPWSalt = 's', MiniPWHash = 'h' "
                    "WHERE CustID = 6001;");
    LoginInfo customer;
    customer.custId = "6001";
    customer.loginId = "kim";
    VCMiniConfig page(Common(), customer, messenger);
    ShowActive(&page);
    EXPECT_EQ(page.IdentifierEdit()->text(), "kim");
    EXPECT_TRUE(page.IdentifierEdit()->isReadOnly());
    // A private customer has no company, so both combos stay disabled.
    EXPECT_FALSE(page.DepartmentCombo()->isEnabled());
    EXPECT_FALSE(page.SectionCombo()->isEnabled());
    EXPECT_EQ(page.PasswordEdit()->echoMode(), QLineEdit::Password);

    ChangePassword(page, "", "");
    EXPECT_EQ(messenger.shown.back().mainInstruction, "새로운 암호를 입력해 주십시오.");
    ChangePassword(page, "abc", "abd");
    EXPECT_EQ(messenger.shown.back().mainInstruction,
              "새로운 암호가 일치하지 않습니다. 다시 입력하여 주세요.");
    // Neither refused attempt has touched the stored hash.
    EXPECT_EQ(Hash("SELECT MiniPWHash AS H FROM Customer WHERE CustID = 6001"), "h");
    ChangePassword(page, "abc", "abc");
    EXPECT_EQ(messenger.shown.back().mainInstruction, "암호가 변경되었습니다.");
    EXPECT_NE(Hash("SELECT MiniPWHash AS H FROM Customer WHERE CustID = 6001"), "h");
}

TEST_P(SettingsPageTest, MemberChangesPasswordAndOrderingDepartment) {
    LoginInfo member;
    member.custId = "6101";
    member.companyUser.UserID = 7001;
    member.companyUser.CompanyID = W::kCompany;
    member.companyUser.LoginID = "hanbit";
    member.companyUser.CompanyName = "한빛상사";
    VCMiniConfig page(Common(), member, messenger);
    ShowActive(&page);
    EXPECT_EQ(page.IdentifierEdit()->text(), "hanbit");
    EXPECT_EQ(page.CompanyNameEdit()->text(), "한빛상사");
    EXPECT_EQ(Texts(*page.DepartmentCombo()), (QStringList{"영업팀", "총무팀"}));
    EXPECT_EQ(page.DepartmentCombo()->currentIndex(), -1); // none chosen yet
    EXPECT_EQ(page.SectionCombo()->count(), 0);

    // A password with surrounding spaces still matches a confirmation without them, and the change
    // is stored.
    ChangePassword(page, " new ", "new");
    EXPECT_EQ(messenger.shown.back().mainInstruction, "암호가 변경되었습니다.");
    EXPECT_NE(Hash("SELECT PWHash AS H FROM CMP_User WHERE UserID = 7001"), "x");
    // Once the user row is marked not valid, the next change fails and the page reports the
    // failure.
    world->db->Exec(Catalog::KCommon, "UPDATE CMP_User SET IsValid = 0 WHERE UserID = 7001");
    ChangePassword(page, "other", "other");
    EXPECT_EQ(messenger.shown.back().mainInstruction, "암호가 변경되지 못하였습니다.");

    QComboBox& departments = *page.DepartmentCombo();
    departments.setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the test emits it to make the page fill
    // the section combo.
    emit departments.activated(1);
    EXPECT_EQ(Texts(*page.SectionCombo()), QStringList{"본관"});
    page.DepartSectionButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, "선택한 부서와 위치로 변경되었습니다.");
    // Applying writes the chosen department and section, with their names, into member.
    EXPECT_EQ(member.departmentId, W::kGeneralAffairs);
    EXPECT_EQ(member.departmentName, "총무팀");
    EXPECT_EQ(member.sectionId, W::kMainBuilding);
    EXPECT_EQ(member.sectionName, "본관");

    // Shown again: the record's choice is selected.
    page.hide();
    page.show();
    EXPECT_EQ(departments.currentText(), "총무팀");
    EXPECT_EQ(page.SectionCombo()->currentText(), "본관");
}

INSTANTIATE_TEST_SUITE_P(Engines, SettingsPageTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
