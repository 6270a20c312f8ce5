/*
 * Checks the shell's widgets through their public getters and simulated input: task panel groups,
 * links and selection, the caption bar, notice popup placement and lifetime, the tray fallback,
 * property grid row heights, tab pages, and gradient label colours and painting. Each test builds
 * its widget on the stack and shows it with ShowActive only where geometry, visibility or real
 * clicks matter.
 */
#include "CGradientStatic.h"
#include "CaptionBar.h"
#include "GuiTestBase.h"
#include "NoticePopup.h"
#include "PropertyGrid.h"
#include "TabPages.h"
#include "TaskPanel.h"
#include "TrayIcon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

namespace {

using ShellWidgetsTest = GuiTestBase;

// AddGroup returns the group id that AddLink takes. Link ids come back in insertion order across
// both groups, and no link is selected at first, which reads as -1.
TEST_F(ShellWidgetsTest, TaskPanelGroupsLinksAndSelection) {
    TaskPanel panel;
    const int orders = panel.AddGroup(QStringLiteral("주문 정보"));
    const int settings = panel.AddGroup(QStringLiteral("환경 설정"));
    panel.AddLink(orders, 9, QStringLiteral("새로운 주문"));
    panel.AddLink(orders, 10, QStringLiteral("주문 현황"));
    panel.AddLink(settings, 12, QStringLiteral("환경 설정"));
    ShowActive(&panel);
    EXPECT_EQ(panel.GetGroupCount(), 2);
    EXPECT_EQ(panel.GetLinkIds(), (std::vector<int>{9, 10, 12}));
    EXPECT_TRUE(panel.IsGroupExpanded(orders));
    EXPECT_EQ(panel.GetSelectedLink(), -1);
    // Only checkable buttons are checked for icon size, since checkability is how this test tells
    // link buttons from other tool buttons.
    for (QToolButton* button : panel.findChildren<QToolButton*>()) {
        if (button->isCheckable()) {
            EXPECT_EQ(button->iconSize(), QSize(32, 32));
        }
    }

    QSignalSpy clicked(&panel, &TaskPanel::linkClicked);
    // Finds a link button by its text, skipping buttons that are not checkable, and returns null
    // when none matches.
    auto link = [&panel](const QString& caption) {
        for (QToolButton* button : panel.findChildren<QToolButton*>()) {
            if (button->text() == caption && button->isCheckable()) {
                return button;
            }
        }
        return static_cast<QToolButton*>(nullptr);
    };
    // A real mouse click must both emit linkClicked with (id, caption) and make that link the
    // selected one.
    QTest::mouseClick(link(QStringLiteral("주문 현황")), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 10);
    EXPECT_EQ(clicked.at(0).at(1).toString(), QStringLiteral("주문 현황"));
    EXPECT_EQ(panel.GetSelectedLink(), 10);
    // Selecting by id moves the selection from 10 to 12 rather than adding a second one.
    panel.ClickLink(12);
    EXPECT_EQ(panel.GetSelectedLink(), 12) << "one selected link at a time";

    // Collapsing a group hides its link buttons rather than removing them, so the lookup still
    // finds the button.
    panel.SetGroupExpanded(orders, false);
    EXPECT_FALSE(link(QStringLiteral("새로운 주문"))->isVisible());
}

// A new bar shows its placeholder text and asks for a height of 22 pixels.
TEST_F(ShellWidgetsTest, CaptionBarStartsWithItsPlaceholder) {
    CaptionBar bar;
    EXPECT_EQ(bar.GetCaption(), QStringLiteral("Caption Text"));
    EXPECT_EQ(bar.sizeHint().height(), 22);
    bar.SetCaption(QStringLiteral("새로운 주문"));
    EXPECT_EQ(bar.GetCaption(), QStringLiteral("새로운 주문"));
}

// The last argument of Show is how long the popup stays. The test then allows 3000 ms for that
// time plus the fade. The popup must sit within 8 pixels of the primary screen's available right
// and bottom edges, and all three text areas start at x 26.
TEST_F(ShellWidgetsTest, NoticePopupSitsInTheCornerAndLastsItsTime) {
    NoticePopupList notices;
    NoticePopup* popup =
        notices.Show(QStringLiteral("알림"), QStringLiteral("경로 생성"),
                     QStringLiteral("경로를 계산합니다. 잠시만 기다려 주십시오"), QSize(329, 74), 60);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->size(), QSize(329, 74));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(area.right() - popup->geometry().right(), 8);
    EXPECT_LE(area.bottom() - popup->geometry().bottom(), 8);
    EXPECT_EQ(popup->KindRect().left(), 26);
    EXPECT_EQ(popup->SubjectRect().left(), 26);
    EXPECT_EQ(popup->MessageRect().left(), 26);
    EXPECT_EQ(notices.GetCount(), 1);
    // The QPointer turns null when the popup is deleted, and the list count must then fall to 0.
    QPointer<NoticePopup> watch(popup);
    EXPECT_TRUE(QTest::qWaitFor([&watch] { return watch.isNull(); }, 3000))
        << "gone after its time and the fade";
    EXPECT_EQ(notices.GetCount(), 0);
}

// A second Show while one popup is up destroys the first. Flush lets pending events run so that
// the deletion has happened before the pointers are checked.
TEST_F(ShellWidgetsTest, ANewNoticeReplacesTheOneShown) {
    NoticePopupList notices;
    QPointer<NoticePopup> first = notices.Show(QStringLiteral("알림"), QStringLiteral("경로 생성"),
                                               QStringLiteral("첫째"), QSize(329, 74), 3000);
    QPointer<NoticePopup> second = notices.Show(QStringLiteral("알림"), QStringLiteral("주문 접수 완료"),
                                                QStringLiteral("둘째"), QSize(400, 74), 2000);
    Flush();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(notices.GetCount(), 1);
    EXPECT_EQ(notices.GetCurrent(), second.data());
    EXPECT_EQ(second->GetSubject(), QStringLiteral("주문 접수 완료"));
    // RemoveAll needs a Flush before the deletion shows in the QPointer.
    notices.RemoveAll();
    Flush();
    EXPECT_TRUE(second.isNull());
}

// RunDefaultItem runs the first menu item added. The rest only applies where Create fails:
// MinimiseToTray then minimises the window normally and IsInTray stays false. Either minimised
// signal is accepted for the window.
TEST_F(ShellWidgetsTest, TrayWithoutADesktopTrayMinimisesAsUsual) {
    QWidget window;
    ShowActive(&window);
    TrayIcon tray(&window, QIcon(), QStringLiteral("가람솔물류 특송 미니클라이언트"));
    EXPECT_EQ(tray.GetTooltip(), QStringLiteral("가람솔물류 특송 미니클라이언트"));
    int toggled = 0;
    tray.AddMenuItem(QStringLiteral("최소화/최대화"), [&toggled] { ++toggled; });
    tray.AddMenuItem(QStringLiteral("종료하기"), [] {});
    tray.RunDefaultItem();
    EXPECT_EQ(toggled, 1) << "the first item is the default";
    if (tray.Create()) {
        GTEST_SKIP() << "this desktop has a tray";
    }
    tray.MinimiseToTray();
    EXPECT_FALSE(tray.IsInTray());
    EXPECT_TRUE(window.isMinimized() || window.windowState() & Qt::WindowMinimized);
    tray.RestoreFromTray();
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
}

// A three-line value must make its row more than twice as tall as a one-line row. SetItemValue
// writes the text of column 1.
TEST_F(ShellWidgetsTest, PropertyGridRowsGrowWithTheirValue) {
    PropertyGrid grid;
    grid.resize(300, 300);
    QTreeWidgetItem* order = grid.AddCategory(QStringLiteral("주문 정보"));
    QTreeWidgetItem* one = grid.AddItem(order, QStringLiteral("송장번호"), QStringLiteral("123-456-789012"));
    QTreeWidgetItem* three =
        grid.AddItem(order, QStringLiteral("보내는 분"), QStringLiteral("김민준\n서울\n010"));
    ShowActive(&grid);
    EXPECT_EQ(grid.GetCategoryCount(), 1);
    EXPECT_EQ(grid.GetItemValue(one), QStringLiteral("123-456-789012"));
    EXPECT_GT(grid.visualItemRect(three).height(), 2 * grid.visualItemRect(one).height());
    grid.SetItemValue(one, QStringLiteral("x"));
    EXPECT_EQ(one->text(1), QStringLiteral("x"));
}

// After SetCurrentPage(1), the page at the current index must be the second label added.
TEST_F(ShellWidgetsTest, TabPagesSwitch) {
    TabPages tabs;
    auto* first = new QLabel(QStringLiteral("첫째"));
    auto* second = new QLabel(QStringLiteral("둘째"));
    tabs.AddPage(first, QStringLiteral("보낸 사람"));
    tabs.AddPage(second, QStringLiteral("받는 사람"));
    tabs.SetCurrentPage(1);
    EXPECT_EQ(tabs.GetPageCount(), 2);
    EXPECT_EQ(tabs.GetPage(tabs.GetCurrentPage()), second);
}

// With no colours set, both gradient ends use the palette's Button colour and the text uses
// WindowText. ColorAt interpolates each channel: halfway between (0,0,0) and (200,100,50) is
// (100,50,25). The text is cleared so that the grabbed pixels show only the gradient. Near each
// end the red value must be close to 0 or 200, first across the width and then down the height.
TEST_F(ShellWidgetsTest, GradientLabelDefaultsAndPainting) {
    CGradientStatic label(QStringLiteral("가로"));
    EXPECT_EQ(label.GetStartColor(), label.palette().color(QPalette::Button));
    EXPECT_EQ(label.GetEndColor(), label.palette().color(QPalette::Button));
    EXPECT_EQ(label.GetTextColor(), label.palette().color(QPalette::WindowText));
    EXPECT_EQ(label.GetDirection(), CGradientStatic::Horizontal);

    label.SetColors(QColor(0, 0, 0), QColor(200, 100, 50));
    EXPECT_EQ(label.ColorAt(0.5), QColor(100, 50, 25));
    label.SetText(QString());
    label.resize(200, 40);
    QImage across = label.grab().toImage();
    EXPECT_LT(QColor(across.pixel(2, 20)).red(), 10);
    EXPECT_GT(QColor(across.pixel(197, 20)).red(), 190);
    label.SetDirection(CGradientStatic::Vertical);
    QImage down = label.grab().toImage();
    EXPECT_LT(QColor(down.pixel(100, 1)).red(), 15);
    EXPECT_GT(QColor(down.pixel(100, 38)).red(), 180);
}

} // namespace
