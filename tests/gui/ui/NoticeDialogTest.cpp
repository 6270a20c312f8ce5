/*
 * Checks the notice dialogs and message boxes by how they behave: the default title and kind of
 * InfoDialog, CautionDialog and WarningDialog, a footer area that is visible only when a footer
 * text is passed, the ways a modal dialog ends, the Korean button captions and answers of
 * MessageBox, and that DialogMessenger opens a real NoticeDialog. Each modal test first registers
 * a callback with AnswerNextModal and then makes the blocking call. The callback presses Escape or
 * clicks a button on the shown dialog, and that is what lets exec() or Show return.
 */
#include "NoticeDialog.h"
#include "DialogMessenger.h"
#include "GuiTestBase.h"
#include "MessageBox.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

using NoticeDialogTest = GuiTestBase;

// The info and caution dialogs take their titles from their kind when none is passed. The third
// argument of WarningDialog overrides that default.
TEST_F(NoticeDialogTest, DefaultTitlesIconsAndOneCloseButton) {
    InfoDialog info(QStringLiteral("검색일자 범위 오류"), QStringLiteral("검색 시작일자는 ..."));
    CautionDialog caution(QStringLiteral("주의할 점"), QStringLiteral("내용"));
    WarningDialog warning(QStringLiteral("시스템 시간을 변경 실패"), QStringLiteral("내용"),
                          QStringLiteral("시간"));
    EXPECT_EQ(info.windowTitle(), QStringLiteral("알림"));
    EXPECT_EQ(caution.windowTitle(), QStringLiteral("주의"));
    EXPECT_EQ(warning.windowTitle(), QStringLiteral("시간")) << "a given title wins";
    EXPECT_EQ(info.GetKind(), NoticeKind::Info);
    EXPECT_EQ(caution.GetKind(), NoticeKind::Caution);
    EXPECT_EQ(warning.GetKind(), NoticeKind::Warning);
    EXPECT_EQ(info.GetMainInstruction(), QStringLiteral("검색일자 범위 오류"));
    EXPECT_EQ(info.GetContent(), QStringLiteral("검색 시작일자는 ..."));
    EXPECT_TRUE(info.isModal());
    // findChildren searches the whole child tree, so a notice must hold exactly one QPushButton
    // anywhere inside it.
    const auto buttons = info.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), QStringLiteral("닫기"));
}

TEST_F(NoticeDialogTest, FooterIsShownOnlyWhenGiven) {
    WarningDialog plain(QStringLiteral("a"), QStringLiteral("b"));
    // The empty braces leave the title at its default so that the fourth argument, the footer
    // text, can be given.
    WarningDialog footed(QStringLiteral("a"), QStringLiteral("b"), {},
                         QStringLiteral("관리자로 로그인하세요"));
    // isVisible is true only for shown widgets, so both dialogs are shown before the footer area
    // is checked. The object named footerArea must exist even when no footer was given.
    ShowActive(&plain);
    ShowActive(&footed);
    EXPECT_FALSE(plain.findChild<QWidget*>(QStringLiteral("footerArea"))->isVisible());
    EXPECT_TRUE(footed.findChild<QWidget*>(QStringLiteral("footerArea"))->isVisible());
    EXPECT_EQ(footed.GetFooter(), QStringLiteral("관리자로 로그인하세요"));
    // The footer carries the dialog's icon, in small.
    const auto icons = footed.findChild<QWidget*>(QStringLiteral("footerArea"))->findChildren<QLabel*>();
    // A label in the footer area with a non-null pixmap counts as the small icon.
    const bool hasIcon =
        std::any_of(icons.begin(), icons.end(), [](QLabel* l) { return !l->pixmap().isNull(); });
    EXPECT_TRUE(hasIcon);
}

TEST_F(NoticeDialogTest, EscAndCloseEndTheModalDialog) {
    // Escape rejects and hides the dialog for every kind, including a NoticeDialog built directly
    // rather than through a subclass.
    for (NoticeKind kind : {NoticeKind::Info, NoticeKind::Caution, NoticeKind::Warning}) {
        NoticeDialog dialog(kind, QStringLiteral("main"), QStringLiteral("content"), {}, {});
        AnswerNextModal<NoticeDialog>([](NoticeDialog* shown) { Press(shown, Qt::Key_Escape); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    bool closed = false;
    // The static Show helper blocks like exec(), so the flag proves the callback ran on the dialog
    // that Show created before Show returned.
    AnswerNextModal<InfoDialog>([&closed](InfoDialog* shown) {
        closed = true;
        shown->GetCloseButton()->click();
    });
    InfoDialog::Show(nullptr, QStringLiteral("main"), QStringLiteral("content"));
    EXPECT_TRUE(closed);
}

TEST_F(NoticeDialogTest, MessageBoxesSpeakKoreanAndReportTheAnswer) {
    // Each button set is paired with its expected captions. Both lists are sorted before
    // comparing, so the order in which QMessageBox lays out its buttons does not matter.
    const struct {
        MessageButtons buttons;
        QStringList texts;
    } cases[] = {{MessageButtons::Ok, {QStringLiteral("확인")}},
                 {MessageButtons::YesNo, {QStringLiteral("예"), QStringLiteral("아니요")}},
                 {MessageButtons::YesNoCancel,
                  {QStringLiteral("예"), QStringLiteral("아니요"), QStringLiteral("취소")}}};
    for (const auto& c : cases) {
        // Create returns a box that is not shown and that the test takes ownership of.
        std::unique_ptr<QMessageBox> box(
            MessageBox::Create(nullptr, QStringLiteral("삭제하시겠습니까?"), c.buttons));
        QStringList texts;
        for (QAbstractButton* button : box->buttons()) {
            texts << button->text();
        }
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
    }
    // With three buttons, clicking No gives No and Escape gives Cancel. YesNo reports a yes as
    // true.
    AnswerNextModal<QMessageBox>(
        [](QMessageBox* box) { FindButton(box, QStringLiteral("아니요"))->click(); });
    EXPECT_EQ(MessageBox::YesNoCancel(nullptr, QStringLiteral("q")), MessageAnswer::No);
    AnswerNextModal<QMessageBox>([](QMessageBox* box) { Press(box, Qt::Key_Escape); });
    EXPECT_EQ(MessageBox::YesNoCancel(nullptr, QStringLiteral("q")), MessageAnswer::Cancel);
    AnswerNextModal<QMessageBox>([](QMessageBox* box) { FindButton(box, QStringLiteral("예"))->click(); });
    EXPECT_TRUE(MessageBox::YesNo(nullptr, QStringLiteral("q")));
}

TEST_F(NoticeDialogTest, DialogMessengerShowsTheRealDialogs) {
    // Caution must open a real NoticeDialog modally, and the window title captured there shows
    // that the caution kind was chosen.
    DialogMessenger messenger;
    QString title;
    AnswerNextModal<NoticeDialog>([&title](NoticeDialog* shown) {
        title = shown->windowTitle();
        Press(shown, Qt::Key_Escape);
    });
    messenger.Caution(QStringLiteral("main"), QStringLiteral("content"));
    EXPECT_EQ(title, QStringLiteral("주의"));
}

} // namespace
