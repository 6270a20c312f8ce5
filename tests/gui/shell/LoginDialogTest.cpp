/*
 * Drives the sign-in dialog through its widgets against the shared demo database. It checks what
 * the private and company sides show, how Enter, the buttons and the registration callback end the
 * dialog or keep it open, and how the remember boxes write the profile file. Each test gets a
 * fresh fixture: a temporary folder holds the profile that the credential store reads and writes.
 * The login service signs in through the DemoSessions common session and fills the fixture's
 * LoginInfo. Messages go to a MockMessenger, and tests read them back from its shown list.
 */
#include "DemoSessions.h"
#include "GuiTestBase.h"
#include "LoginService.h"
#include "MockClock.h"
#include "MockMessenger.h"
#include "ProfileCredentialStore.h"
#include "VCMiniLogin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using Kind = VCMiniLogin::Kind;

class LoginDialogTest : public GuiTestBase {
protected:
    // Builds the dialog over the fixture's service, store and messenger and shows it active, so
    // that key presses and clicks reach it. Tests that never press the register button pass no
    // registration function.
    std::unique_ptr<VCMiniLogin> Dialog(std::function<bool(QWidget*)> registration = {}) {
        auto dialog = std::make_unique<VCMiniLogin>(service, store, messenger, std::move(registration));
        ShowActive(dialog.get());
        return dialog;
    }
    // A new QSettings is made on each call, so each read sees what the store last wrote to the
    // file.
    QSettings Profile() { return QSettings(profile.FilePath(), QSettings::IniFormat); }
    // Reads one key of the HKCU_MiniClient_LogIn group. A missing key gives an invalid QVariant,
    // which toInt turns into 0 and toString into an empty string.
    QVariant Saved(const char* name) {
        return Profile().value(QStringLiteral("HKCU_MiniClient_LogIn/") + QLatin1String(name));
    }
    // Clicks 6 pixels in from the left edge at half height, not at the widget centre that QTest
    // uses by default.
    static void Click(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // Members are built in declaration order. The folder exists before the profile path is taken
    // from it, the profile exists before the store that reads it, and the clock and LoginInfo
    // exist before the service that uses them.
    QTemporaryDir dir;
    ProfileSettings profile{dir.filePath(QStringLiteral("Parcelo.ini"))};
    ProfileCredentialStore store{profile};
    MockClock clock;
    LoginInfo login;
    LoginService service{DemoSessions::Get().Sessions().CommonSession(), clock, login};
    MockMessenger messenger;
};

TEST_F(LoginDialogTest, LooksAsItShould) {
    auto dialog = Dialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("가람솔물류 특송 미니"));
    EXPECT_EQ(dialog->PwEdit(Kind::Customer)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->PwEdit(Kind::Company)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->SignInButton(Kind::Customer)->text(), QStringLiteral("들어가기"));
    EXPECT_EQ(dialog->SignInButton(Kind::Company)->text(), QStringLiteral("기업고객 들어가기"));
    EXPECT_EQ(dialog->RegisterButton()->text(), QStringLiteral("신규 등록"));
    EXPECT_EQ(dialog->SaveIdBox(Kind::Company)->text(), QStringLiteral("아이디 저장"));
    EXPECT_EQ(dialog->SavePwBox(Kind::Company)->text(), QStringLiteral("비밀번호 저장"));
    EXPECT_TRUE(FindButton(dialog.get(), QStringLiteral("들어가기")));
}

// Key events are used here rather than setText, so the Return pressed in the password edit is what
// signs in.
TEST_F(LoginDialogTest, EnterInThePrivateEditsSignsInAPrivateCustomer) {
    auto dialog = Dialog();
    Focus(dialog->IdEdit(Kind::Customer));
    Type(dialog->IdEdit(Kind::Customer), QStringLiteral("minjun"));
    Focus(dialog->PwEdit(Kind::Customer));
    Type(dialog->PwEdit(Kind::Customer), QStringLiteral("parcelo1234"));
    Press(dialog->PwEdit(Kind::Customer), Qt::Key_Return);
    // An accepted dialog with no messages and a custId other than "0" means a private customer is
    // signed in.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_NE(login.custId, "0");
    EXPECT_EQ(login.loginId, "minjun");
    EXPECT_FALSE(login.custName.empty());
    EXPECT_FALSE(login.IsCompanyMember());
}

TEST_F(LoginDialogTest, EnterInTheCompanyEditsSignsInAMember) {
    auto dialog = Dialog();
    dialog->IdEdit(Kind::Company)->setText(QStringLiteral("hanbit"));
    dialog->PwEdit(Kind::Company)->setText(QStringLiteral("hanbit1234"));
    // The same texts typed on the private side must not matter.
    dialog->IdEdit(Kind::Customer)->setText(QStringLiteral("hanbit"));
    Focus(dialog->IdEdit(Kind::Company));
    // Return is pressed in the company identifier edit, not the password edit, and the sign-in
    // still uses both company fields.
    Press(dialog->IdEdit(Kind::Company), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(login.IsCompanyMember());
    // For a member, custId is companyUser.CustomerID written as a decimal string.
    EXPECT_EQ(login.custId, std::to_string(login.companyUser.CustomerID));
}

// The three clicks meet the checks in order: an empty identifier, then an empty password, then a
// wrong password. Each gives one informational notice, and none closes the dialog.
TEST_F(LoginDialogTest, MessagesKeepTheDialogOpen) {
    auto dialog = Dialog();
    dialog->SignInButton(Kind::Customer)->click();
    dialog->IdEdit(Kind::Customer)->setText(QStringLiteral("minjun"));
    dialog->SignInButton(Kind::Customer)->click();
    dialog->PwEdit(Kind::Customer)->setText(QStringLiteral("wrong"));
    dialog->SignInButton(Kind::Customer)->click();
    ASSERT_EQ(messenger.shown.size(), 3u);
    EXPECT_EQ(messenger.shown[0].mainInstruction, QStringLiteral("고객 아이디를 입력하여 주십시오."));
    EXPECT_EQ(messenger.shown[1].mainInstruction, QStringLiteral("비밀번호를 입력하여 주십시오."));
    EXPECT_EQ(messenger.shown[2].mainInstruction, QStringLiteral("들어가기 실패"));
    EXPECT_EQ(messenger.shown[2].content,
              QStringLiteral("입력한 ID가 존재하지 않거나 비밀번호가 일치하지 않습니다."));
    for (const auto& shown : messenger.shown) {
        EXPECT_TRUE(shown.notice);
        EXPECT_EQ(shown.kind, NoticeKind::Info);
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // "0" is what custId holds when nobody has signed in.
    EXPECT_EQ(login.custId, "0");
}

TEST_F(LoginDialogTest, RememberBoxesWriteTheProfileAtEveryClick) {
    auto dialog = Dialog();
    // The identifier has spaces around it, and Data_CustID is saved as "minjun", so the value is
    // trimmed before it is written.
    dialog->IdEdit(Kind::Customer)->setText(QStringLiteral(" minjun "));
    dialog->PwEdit(Kind::Customer)->setText(QStringLiteral("parcelo1234"));
    // Ticking only the password box also ticks the identifier box. It writes both flags and both
    // values at once, without any sign-in.
    Click(dialog->SavePwBox(Kind::Customer));
    EXPECT_TRUE(dialog->SaveIdBox(Kind::Customer)->isChecked()) << "saving the password saves the identifier";
    EXPECT_EQ(Saved("IsSave_CustID").toInt(), 1);
    EXPECT_EQ(Saved("IsSave_CustPW").toInt(), 1);
    EXPECT_EQ(Saved("Data_CustID").toString(), QStringLiteral("minjun"));
    EXPECT_EQ(Saved("Data_CustPW").toString(), QStringLiteral("parcelo1234"));
    EXPECT_EQ(Saved("IsSave_CompanyID").toInt(), 0);
    // The profile must not be readable by group or others, because it can hold a password.
    EXPECT_EQ(QFile::permissions(profile.FilePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // Unticking the identifier box unticks the password box and empties both flags and both stored
    // values.
    Click(dialog->SaveIdBox(Kind::Customer));
    EXPECT_FALSE(dialog->SavePwBox(Kind::Customer)->isChecked()) << "unticking the identifier clears both";
    EXPECT_EQ(Saved("IsSave_CustID").toInt(), 0);
    EXPECT_EQ(Saved("IsSave_CustPW").toInt(), 0);
    EXPECT_EQ(Saved("Data_CustID").toString(), QString());
    EXPECT_EQ(Saved("Data_CustPW").toString(), QString());
}

TEST_F(LoginDialogTest, SavedValuesAreShownAndSignInAppliesTheRules) {
    // The profile is seeded before the dialog exists: the customer side with an identifier only,
    // and the company side with an identifier and a password. The dialog loads both when it is
    // built.
    store.Save({{1, 0, "minjun", ""}, {1, 1, "hanbit", "hanbit1234"}});
    auto dialog = Dialog();
    EXPECT_EQ(dialog->IdEdit(Kind::Customer)->text(), QStringLiteral("minjun"));
    EXPECT_TRUE(dialog->SaveIdBox(Kind::Customer)->isChecked());
    EXPECT_FALSE(dialog->SavePwBox(Kind::Customer)->isChecked());
    EXPECT_EQ(dialog->PwEdit(Kind::Company)->text(), QStringLiteral("hanbit1234"));
    EXPECT_TRUE(dialog->SavePwBox(Kind::Company)->isChecked());

    dialog->PwEdit(Kind::Customer)->setText(QStringLiteral("parcelo1234"));
    dialog->SignInButton(Kind::Customer)->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const SavedCredentials saved = store.Load();
    // After the sign-in, the customer record is written back without the password typed this time,
    // because only the identifier box was ticked. The company record stays as seeded.
    EXPECT_EQ(saved.customer, (SavedCredential{1, 0, "minjun", ""})) << "the password was not to be kept";
    EXPECT_EQ(saved.company, (SavedCredential{1, 1, "hanbit", "hanbit1234"})) << "the other kind stays";
}

TEST_F(LoginDialogTest, RegistrationEndingWithOkEndsTheSignIn) {
    int opened = 0;
    bool registered = false;
    // The callback runs once per click, with the dialog as its parent. False leaves the dialog
    // open and true accepts it.
    auto dialog = Dialog([&](QWidget* parent) {
        ++opened;
        EXPECT_EQ(parent->objectName(), QStringLiteral("VCMiniLogin"));
        return registered;
    });
    dialog->RegisterButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(dialog->isVisible());
    registered = true;
    dialog->RegisterButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

} // namespace
