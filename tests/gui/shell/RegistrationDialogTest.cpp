/*
 * Drives the new-customer dialog against the demo database's common session, with a mock clock and
 * a mock messenger that records every notice instead of showing it. One test checks the fields'
 * limits and labels. One checks the duplicate-check button's notices. One checks registration: a
 * taken identifier keeps the dialog open, and a new one accepts it and signs in through the shared
 * LoginInfo. Google Test builds a fresh fixture for each test, so each test starts with an empty
 * messenger and a blank login.
 */
#include "CustomerRegistration.h"
#include "DemoSessions.h"
#include "GuiTestBase.h"
#include "MockClock.h"
#include "MockMessenger.h"
#include "VCPopCustomerRegister.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class RegistrationDialogTest : public GuiTestBase {
protected:
    // Gives every field a valid value, with the password and confirmation the same, so only the
    // identifier decides whether registration succeeds.
    void Fill(VCPopCustomerRegister& dialog, const QString& id) {
        dialog.NameEdit()->setText(QStringLiteral("정다은"));
        dialog.MobileEdit()->setText(QStringLiteral("010-4545-6767"));
        dialog.IdEdit()->setText(id);
        dialog.PwEdit()->setText(QStringLiteral("secret"));
        dialog.ConfirmEdit()->setText(QStringLiteral("secret"));
    }

    // The clock and login must be declared before registration, because members are built in
    // declaration order and registration is handed both.
    MockClock clock;
    LoginInfo login;
    CustomerRegistration registration{DemoSessions::Get().Sessions().CommonSession(), clock, login};
    MockMessenger messenger;
};

TEST_F(RegistrationDialogTest, FieldsAndButtons) {
    VCPopCustomerRegister dialog(registration, messenger);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("신규 고객 등록"));
    EXPECT_EQ(dialog.NameEdit()->maxLength(), 30);
    EXPECT_EQ(dialog.MobileEdit()->maxLength(), 14);
    EXPECT_EQ(dialog.IdEdit()->maxLength(), 25);
    EXPECT_EQ(dialog.PwEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.ConfirmEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.CheckButton()->text(), QStringLiteral("아이디\n중복확인"));
    EXPECT_EQ(dialog.RegisterButton()->text(), QStringLiteral("신규 등록"));
}

TEST_F(RegistrationDialogTest, CheckButtonTellsWhetherTheIdentifierIsFree) {
    VCPopCustomerRegister dialog(registration, messenger);
    ShowActive(&dialog);
    // The first click has an empty identifier, the second a taken one and the third a free one, so
    // the messenger gets one notice of each kind in that order.
    dialog.CheckButton()->click();
    dialog.IdEdit()->setText(QStringLiteral("minjun"));
    dialog.CheckButton()->click();
    dialog.IdEdit()->setText(QStringLiteral("brand-new-id"));
    dialog.CheckButton()->click();
    ASSERT_EQ(messenger.shown.size(), 3u);
    EXPECT_EQ(messenger.shown[0].kind, NoticeKind::Caution);
    EXPECT_EQ(messenger.shown[0].mainInstruction, QStringLiteral("고객 아이디를 입력하여 주십시오."));
    EXPECT_EQ(messenger.shown[1].kind, NoticeKind::Caution);
    EXPECT_EQ(messenger.shown[1].mainInstruction, QStringLiteral("아이디 중복"));
    EXPECT_EQ(messenger.shown[1].title, QStringLiteral("다른아이디를 사용해주십시오."));
    EXPECT_EQ(messenger.shown[2].kind, NoticeKind::Info);
    EXPECT_EQ(messenger.shown[2].mainInstruction, QStringLiteral("사용 가능"));
    // None of the three check results closes the dialog.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(RegistrationDialogTest, ProblemsKeepItOpenAndSuccessSignsIn) {
    VCPopCustomerRegister dialog(registration, messenger);
    ShowActive(&dialog);
    Fill(dialog, QStringLiteral("minjun"));
    dialog.RegisterButton()->click();
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].mainInstruction,
              QStringLiteral("고객 아이디가 중복됩니다. 다른 아이디를 입력해주십시오."));
    EXPECT_TRUE(dialog.isVisible());

    // The same dialog is filled again after the failure, so messenger.shown still holds the first
    // notice and the new one lands at index 1.
    Fill(dialog, QStringLiteral("daeun"));
    dialog.RegisterButton()->click();
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[1].mainInstruction, QStringLiteral("신규 고객 등록 완료"));
    EXPECT_EQ(messenger.shown[1].content,
              QStringLiteral("새로운 고객으로 등록되었습니다. \n가람솔물류를 이용해주셔서 감사합니다.\n"
                             "미니 접수 프로그램을 실행합니다. \n잠시만 기다려 주십시오."));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A successful registration writes the new customer into the shared login, so its customer id
    // is no longer "0" and its sign-in time is the mock clock's current time.
    EXPECT_NE(login.custId, "0");
    EXPECT_EQ(login.loginTime, clock.Now());
}

} // namespace
