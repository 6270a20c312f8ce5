// Pop-up windows open on the screen of the window they belong to and keep the size the user gave them.
#include "GuiTestBase.h"

#include "PopupPlacement.h"

#include <QDialog>
#include <QScreen>
#include <QWindow>

namespace {

class PopupPlacementTest : public GuiTestBase {
protected:
    void SetUp() override { qApp->installEventFilter(&placement); }
    void TearDown() override {
        qApp->removeEventFilter(&placement);
        GuiTestBase::TearDown();
    }
    PopupPlacement placement;
};

TEST_F(PopupPlacementTest, DialogsOpenInsideTheAvailableAreaAndKeepTheUsersSize) {
    QWidget owner;
    owner.resize(500, 400);
    owner.move(0, 0);
    ShowActive(&owner);
    const QRect area = owner.screen()->availableGeometry();

    // Larger than the screen, or placed off it: shrunk and moved inside, centred over the owner.
    for (const QRect asked :
         {QRect(0, 0, area.width() + 300, area.height() + 200), QRect(5000, -900, 200, 150)}) {
        QDialog dialog(&owner);
        dialog.setObjectName(QStringLiteral("SomeFinder"));
        dialog.setGeometry(asked);
        ShowActive(&dialog);
        EXPECT_TRUE(area.contains(dialog.frameGeometry())) << asked.x();
        if (asked.width() < area.width()) {
            EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
                      4);
        }
    }

    // The user drags the border: the next one of its kind opens at that size, also when made anew.
    {
        QDialog dialog(&owner);
        dialog.setObjectName(QStringLiteral("SomeFinder"));
        dialog.resize(300, 200);
        ShowActive(&dialog);
        EXPECT_FALSE(placement.RememberedSize(&dialog).isValid());
        dialog.windowHandle()->resize(420, 310); // as the window system reports a drag
        Flush();
        EXPECT_EQ(dialog.size(), QSize(420, 310));
        EXPECT_EQ(placement.RememberedSize(&dialog), QSize(420, 310));
        dialog.hide();
        dialog.resize(300, 200);
        ShowActive(&dialog);
        EXPECT_EQ(dialog.size(), QSize(420, 310));
        EXPECT_EQ(dialog.property(PopupPlacement::kUserSized).toSize(), QSize(420, 310));
    }
    QDialog again(&owner);
    again.setObjectName(QStringLiteral("SomeFinder"));
    again.resize(300, 200);
    ShowActive(&again);
    EXPECT_EQ(again.size(), QSize(420, 310));
    // Other kinds keep their own size; a size set by the program is not the user's.
    QDialog other(&owner);
    other.setObjectName(QStringLiteral("OtherWindow"));
    other.resize(250, 180);
    ShowActive(&other);
    other.resize(260, 190);
    Flush();
    EXPECT_EQ(other.size(), QSize(260, 190));
    EXPECT_FALSE(placement.RememberedSize(&other).isValid());
}

} // namespace
