/*
 * Tests the KFocusEdit family of line edits (phone, size, cost, invoice and plain text) by sending
 * real keystrokes through a shown window. The fixture's window owns every edit that Add creates
 * and lays them out vertically. Focus, Type, Press and Flush from the base class drive the
 * keyboard and the event queue. Notifications such as enterPressed are posted, so they arrive only
 * after Flush, and they are dropped if the edit is destroyed first. The tests cover the typing
 * rules, caret handling, moves between linked neighbours, colours and value setting.
 */
#include "GuiTestBase.h"
#include "KCostEdit.h"
#include "KInvoiceEdit.h"
#include "KPhoneEdit.h"
#include "KSizeEdit.h"
#include "KTextEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace NS_Control;

namespace {

class KFocusEditTest : public GuiTestBase {
public:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        layout = new QVBoxLayout(window.get());
    }

    // The new edit is a child of the window, so the window deletes any edit the test does not
    // delete itself.
    template <class Edit> Edit* Add() {
        auto* edit = new Edit(window.get());
        layout->addWidget(edit);
        return edit;
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
};

// One typing check: the factory adds the edit, start is set as its text, keys are typed after it,
// and result is the expected text.
struct TypingCase {
    std::function<KFocusEdit*(KFocusEditTest&)> make;
    const char* name;
    QString start;
    QString keys;
    QString result;
};

TEST_F(KFocusEditTest, KeystrokesThroughTheWidget) {
    auto phone = [](KFocusEditTest& t) -> KFocusEdit* { return t.Add<KPhoneEdit>(); };
    auto size = [](KFocusEditTest& t) -> KFocusEdit* { return t.Add<KSizeEdit>(); };
    auto cost = [](KFocusEditTest& t) -> KFocusEdit* { return t.Add<KCostEdit>(); };
    auto invoice = [](KFocusEditTest& t) -> KFocusEdit* { return t.Add<KInvoiceEdit>(); };
    auto text = [](KFocusEditTest& t) -> KFocusEdit* { return t.Add<KTextEdit>(); };
    // Phone numbers are grouped 3-4-4 for 11 digits and 2-4-4 for a 02 prefix, and letters are
    // dropped. A size refuses a tenth digit. A cost gains thousands separators. An invoice fills
    // its 000-000-000000 pattern from the left.
    const TypingCase cases[] = {
        {phone, "phone", "", "01012345678", "010-1234-5678"},
        {phone, "phone refuses letters", "", "02a1b234c5678", "02-1234-5678"},
        {phone, "phone first digit 5", "", "5", ""},
        {size, "size 0 into 0", "0", "0", "0"},
        {size, "size tenth digit", "0", "1234567890", "123456789"},
        {size, "size minus", "12", "-", ""},
        {cost, "cost", "0", "1234567", "1,234,567"},
        {cost, "cost plus", "1,234", "+", "0"},
        {cost, "cost minus", "1,234", "-", "-"},
        {cost, "cost negative", "0", "-5000", "-5,000"},
        {invoice, "invoice first digit", "", "1", "100-000-000000"},
        {invoice, "invoice typed through", "", "123456789012", "123-456-789012"},
        {text, "text with spaces", "", QStringLiteral("서울 강남구 A-1"), QStringLiteral("서울 강남구 A-1")},
    };
    for (const TypingCase& c : cases) {
        // Each case gets a fresh edit, so no text or state carries over from an earlier case.
        KFocusEdit* edit = c.make(*this);
        ShowActive(window.get());
        edit->SetValueText(c.start);
        Focus(edit);
        // Focusing selects the whole text, so the caret is moved to the end without selecting;
        // otherwise the first key would replace the start text.
        edit->end(false); // type after the text, not over the selection
        Type(edit, c.keys);
        EXPECT_EQ(edit->text(), c.result) << c.name;
        // Deleting the edit keeps the layout from growing with every case.
        delete edit;
    }
}

TEST_F(KFocusEditTest, TypingOverTheWholeSelectionStartsAfresh) {
    auto* cost = Add<KCostEdit>();
    cost->SetValue(987654321);
    Focus(cost);
    EXPECT_EQ(cost->selectedText(), QStringLiteral("987,654,321")) << "focus selects the whole text";
    // Focus selected the whole formatted value, so the first digit replaces it and typing starts
    // from an empty amount.
    Type(cost, QStringLiteral("42"));
    EXPECT_EQ(cost->text(), QStringLiteral("42"));
    EXPECT_EQ(cost->cursorPosition(), 2);
}

TEST_F(KFocusEditTest, InvoiceCaretStepsOverTheDashes) {
    auto* invoice = Add<KInvoiceEdit>();
    Focus(invoice);
    Type(invoice, QStringLiteral("123"));
    EXPECT_EQ(invoice->cursorPosition(), 3);
    Type(invoice, QStringLiteral("4"));
    EXPECT_EQ(invoice->text(), QStringLiteral("123-400-000000"));
    // After "1234" the caret sits after the 4 at position 5, not 4, because it stepped over the
    // dash.
    EXPECT_EQ(invoice->cursorPosition(), 5);
    EXPECT_TRUE(invoice->IsFilled());
    invoice->SetValueText(invoice->placeholderText());
    // The placeholder text put in as a value does not count as filled.
    EXPECT_FALSE(invoice->IsFilled()) << "the placeholder is not a number";
}

TEST_F(KFocusEditTest, InvoiceBackspaceWalksBackToTheStart) {
    auto* invoice = Add<KInvoiceEdit>();
    Focus(invoice);
    Type(invoice, QStringLiteral("123456789012"));
    EXPECT_EQ(invoice->text(), QStringLiteral("123-456-789012"));
    // 14 presses cover the 12 digits and the 2 dashes. Each digit that is removed turns back into
    // a 0 of the pattern, while the caret walks back to 0.
    for (int i = 0; i < 14; ++i) {
        Press(invoice, Qt::Key_Backspace);
    }
    EXPECT_EQ(invoice->cursorPosition(), 0);
    EXPECT_EQ(invoice->text(), QStringLiteral("000-000-000000"));
}

TEST_F(KFocusEditTest, CtrlKeysGoToTheNormalEdit) {
    auto* size = Add<KSizeEdit>();
    size->SetValueText(QStringLiteral("123"));
    Focus(size);
    // With Ctrl held, A reaches the normal line-edit handling and selects all, instead of being
    // refused as a letter.
    Press(size, Qt::Key_A, Qt::ControlModifier); // select all, not a refused letter
    EXPECT_EQ(size->selectedText(), QStringLiteral("123"));
}

TEST_F(KFocusEditTest, EnterMovesOnlyWhenFilledAndAlwaysNotifiesAfterwards) {
    auto* first = Add<KPhoneEdit>();
    auto* second = Add<KTextEdit>();
    first->SetNeighbour(KFocusEdit::NextOnEnter, second);
    second->SetNeighbour(KFocusEdit::PreviousOnShiftEnter, first);
    first->SetRequiresContent(true);
    QSignalSpy enter(first, &KFocusEdit::enterPressed);
    Focus(first);

    Press(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus()) << "an empty required field keeps the focus";
    // The notification is posted even though focus did not move; it arrives only on Flush.
    EXPECT_EQ(enter.count(), 0) << "notifications are posted, not sent";
    Flush();
    EXPECT_EQ(enter.count(), 1);

    Type(first, QStringLiteral("0212345678"));
    Press(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    // Enter records the formatted text as the last value before focus moves on.
    EXPECT_EQ(first->GetLastValue(), QStringLiteral("02-1234-5678"));
    Flush();
    EXPECT_EQ(enter.count(), 2);

    second->SetValueText(QStringLiteral("x"));
    // Shift+Enter follows the PreviousOnShiftEnter link back to the first edit.
    Press(second, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(first->hasFocus());
}

TEST_F(KFocusEditTest, ArrowsFollowTheirLinksAndOtherwiseMoveTheCaret) {
    auto* edit = Add<KTextEdit>();
    auto* below = Add<KTextEdit>();
    edit->SetNeighbour(KFocusEdit::Down, below);
    // A Right link to the edit itself moves nothing, so the key moves the caret one step instead.
    edit->SetNeighbour(KFocusEdit::Right, edit); // itself: no move
    edit->SetValueText(QStringLiteral("abc"));
    Focus(edit);
    edit->setCursorPosition(0);
    Press(edit, Qt::Key_Right);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), 1);
    Press(edit, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(edit->hasFocus()) << "Shift keeps arrows in the edit";
    Press(edit, Qt::Key_Down);
    EXPECT_TRUE(below->hasFocus());
}

TEST_F(KFocusEditTest, TabUsesTheTabLinkWhenSwitchedOn) {
    auto* edit = Add<KCostEdit>();
    auto* other = Add<KTextEdit>();
    auto* linked = Add<KTextEdit>();
    edit->SetNeighbour(KFocusEdit::NextOnTab, linked);
    // Tab follows the NextOnTab link only when switched on, and only when the required content is
    // present.
    edit->SetTabMoves(true);
    edit->SetRequiresContent(true);
    Focus(edit);
    Press(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus()) << "\"0\" is not a filled amount";
    edit->SetValue(500);
    Press(edit, Qt::Key_Tab);
    // The unlinked edit comes next in the layout, so reaching the linked one proves the link was
    // used.
    EXPECT_TRUE(linked->hasFocus()) << "the link, not the window's tab order (" << other << ")";
}

TEST_F(KFocusEditTest, EscapeClearsAndNotifies) {
    auto* size = Add<KSizeEdit>();
    auto* locked = Add<KTextEdit>();
    QSignalSpy escape(size, &KFocusEdit::escapePressed);
    size->SetValue(12);
    Focus(size);
    Press(size, Qt::Key_Escape);
    // Escape resets a size to "0", and its notice is posted.
    EXPECT_EQ(size->text(), QStringLiteral("0"));
    Flush();
    EXPECT_EQ(escape.count(), 1);
    Press(size, Qt::Key_Escape, Qt::ShiftModifier);
    Flush();
    EXPECT_EQ(escape.count(), 1) << "Shift+Esc clears without the notice";

    locked->SetValueText(QStringLiteral("keep"));
    locked->setReadOnly(true);
    Focus(locked);
    Press(locked, Qt::Key_Escape);
    // A read-only edit ignores Escape and keeps its text.
    EXPECT_EQ(locked->text(), QStringLiteral("keep"));
}

TEST_F(KFocusEditTest, SixNotifications) {
    auto* edit = Add<KTextEdit>();
    auto* other = Add<KTextEdit>();
    QSignalSpy ctrlEnter(edit, &KFocusEdit::ctrlEnterPressed);
    QSignalSpy space(edit, &KFocusEdit::spacePressed);
    QSignalSpy gotFocus(edit, &KFocusEdit::focusReceived);
    QSignalSpy lostFocus(edit, &KFocusEdit::focusLost);
    Focus(edit);
    Press(edit, Qt::Key_Return, Qt::ControlModifier);
    Press(edit, Qt::Key_Space);
    Press(edit, Qt::Key_Space, Qt::ShiftModifier);
    Focus(other);
    Flush();
    EXPECT_EQ(gotFocus.count(), 1);
    EXPECT_EQ(ctrlEnter.count(), 1);
    // Both Space presses type a space, as the final text shows, but only the unshifted one also
    // sends spacePressed.
    EXPECT_EQ(space.count(), 1) << "Shift+Space is only typed";
    EXPECT_EQ(lostFocus.count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("  "));
}

TEST_F(KFocusEditTest, NotificationsOfADestroyedEditAreDropped) {
    auto* edit = Add<KTextEdit>();
    int received = 0;
    QObject::connect(edit, &KFocusEdit::enterPressed, [&received] { ++received; });
    Focus(edit);
    Press(edit, Qt::Key_Return);
    delete edit;
    // The Enter notification was posted before the delete and must not reach the connected lambda
    // afterwards.
    Flush();
    EXPECT_EQ(received, 0);
}

TEST_F(KFocusEditTest, FourColours) {
    auto* edit = Add<KCostEdit>();
    auto* other = Add<KTextEdit>();
    auto colour = [edit] { return edit->GetCurrentColor().name(); };
    Focus(other);
    edit->SetChangeMarking(true);
    edit->SetValue(1000);
    // Setting the value while unfocused with change marking on gives the light blue (210, 229,
    // 250), and the palette's base colour follows it.
    EXPECT_EQ(colour(), QColor(210, 229, 250).name());
    EXPECT_EQ(edit->palette().color(QPalette::Base).name(), QColor(210, 229, 250).name());

    Focus(edit);
    EXPECT_EQ(colour(), QColor(255, 255, 0).name());
    Type(edit, QStringLiteral("2000"));
    Focus(other);
    // Leaving with a changed value that was never confirmed turns the edit red.
    EXPECT_EQ(colour(), QColor(255, 50, 50).name()) << "changed and not confirmed";

    Focus(edit);
    Press(edit, Qt::Key_Return);
    Focus(other);
    // Enter stored the typed value as confirmed, so leaving restores the light blue.
    EXPECT_EQ(colour(), QColor(210, 229, 250).name()) << "Enter confirmed the value";

    edit->setReadOnly(true);
    // Read-only uses its own grey-blue (190, 210, 230).
    EXPECT_EQ(colour(), QColor(190, 210, 230).name());
}

TEST_F(KFocusEditTest, ClearAndSetValue) {
    auto* cost = Add<KCostEdit>();
    auto* phone = Add<KPhoneEdit>();
    cost->SetValue(-1234567);
    EXPECT_EQ(cost->text(), QStringLiteral("-1,234,567"));
    EXPECT_EQ(cost->GetValue(), -1234567);
    cost->Clear();
    EXPECT_EQ(cost->text(), QStringLiteral("0"));
    // A cleared cost shows "0", which does not count as filled.
    EXPECT_FALSE(cost->IsFilled());
    phone->SetValueText(QStringLiteral("02-123-4567"));
    phone->Clear();
    // A cleared phone is empty, not a zero.
    EXPECT_EQ(phone->text(), QString());
}

} // namespace
