// The New order page on the demo world: a whole order entered with the keyboard and the mouse and found
// stored; the tab layouts, tooltips, swap, vehicles, route and preview messages.
#include "GuiTestBase.h"

#include "AppConfig.h"
#include "CompanyRecord.h"
#include "DBRecordSet.h"
#include "FavoriteAddr.h"
#include "FavoriteAddrBook.h"
#include "FormatMoney.h"
#include "FrameServices.h"
#include "ICMiniCompanyGroup.h"
#include "KPhoneEdit.h"
#include "LoginInfo.h"
#include "MockClock.h"
#include "MockMessenger.h"
#include "MockPageFrame.h"
#include "OrderAddrTabControl.h"
#include "OrderReceipt.h"
#include "ProfileSettings.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "ReportGrid.h"
#include "RoutePreStep.h"
#include "ServiceDatabase.h"
#include "TestDatabase.h"
#include "TitledToolTip.h"
#include "VCCmpNewOrder_PageCustInfo.h"
#include "VCMiniCmpOrderNew.h"
#include "VCMiniDongFinder.h"
#include "VCMiniFavoriteAddr.h"
#include "VCMiniPathSelector.h"
#include "VCMiniPhoneFinder.h"
#include "VCPopCmpFavoriteAddr.h"
#include "VCPopLoading.h"
#include "VCPopPayTypeSelector.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The demo world and the shared objects a frame hands its pages; the page on a mock frame.
class OrderNewPageTest : public GuiTestBase {
protected:
    // The pieces are built in dependency order: the schema is created before sessions open,
    // sessions come before the reference data and company cache that read through them, and
    // FrameServices is assembled last from all of them. A failing step aborts SetUp and shows its
    // error text.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(TestEngine::SQLite);
        std::string error;
        ASSERT_TRUE(ServiceDatabase::Create(db->Location(), true, error)) << error;
        sessions = std::make_unique<SharedSessions>(db->Factory());
        ASSERT_TRUE(sessions->Open(&error)) << error;
        reference = std::make_unique<ReferenceData>(*sessions);
        ASSERT_TRUE(reference->Load(&error)) << error;
        companies = std::make_unique<CompanyRecordCache>(*sessions);
        // The profile file lives in the QTemporaryDir, so settings written during a test are
        // removed with the directory when the fixture ends.
        profile = std::make_unique<ProfileSettings>(dir.filePath(QStringLiteral("Parcelo.ini")));
        services = std::make_unique<FrameServices>(FrameServices{*sessions, clock, *reference, login, group,
                                                                 *companies, order, config, *profile,
                                                                 messenger, ticks});
        // These are the default login of a private customer; a test may overwrite them before
        // calling MakePage, as the company-member test does.
        login.custId = "1001";
        login.custName = "김민준";
        login.loginId = "minjun";
    }
    // The page is released before the frame because the page was constructed on that frame.
    void TearDown() override {
        GuiTestBase::TearDown();
        page.reset();
        frame.reset();
    }

    // The frame's kept finder and route selector are registered before the page is constructed.
    // The fixed size keeps widget positions repeatable, which the Tab reading-order test measures.
    // `preStep` stays null unless a test supplies its own route pre-step.
    void MakePage(IFRoutePreStep* preStep = nullptr) {
        frame = std::make_unique<MockPageFrame>(*services);
        frame->kept[KeptWindowId::DongFinder] = new VCMiniDongFinder(sessions->WorkSession());
        frame->kept[KeptWindowId::PathSelector] = new VCMiniPathSelector(reference->carTypes);
        page = std::make_unique<VCMiniCmpOrderNew>(*frame, "1588-0000", nullptr, preStep);
        page->resize(1000, 760);
        ShowActive(page.get());
    }

    // Clicks like a user, then forces focus onto the edit so the typed keys land there whatever
    // the click did.
    static void ClickType(QWidget* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        Focus(edit);
        Type(edit, text);
    }

    // Address search from the page's button: the neighbourhood typed in the finder, searched, and the row
    // of `code` chosen with the arrow keys and Enter.
    void SearchAddress(VCCmpNewOrder_PageCustInfo* p, const QString& name, const std::string& code) {
        // The handler is registered before the click on the page's search button, because that
        // click opens the finder as a modal window and returns only once it closes.
        AnswerNextModal<VCMiniDongFinder>([=](VCMiniDongFinder* d) {
            ClickType(d->SearchEdit(), name);
            QTest::mouseClick(d->SearchButton(), Qt::LeftButton);
            int row = -1;
            // The loop does not break, so if several rows carry `code`, the last one is chosen.
            for (size_t i = 0; i < d->Records().size(); ++i) {
                if (d->Records()[i].DongCode == code) {
                    row = static_cast<int>(i);
                }
            }
            // The finder is rejected so the modal closes and the click on the page's search button
            // can return; the test goes on with the recorded failure.
            if (row < 0) {
                ADD_FAILURE() << "no row for " << code;
                d->reject();
                return;
            }
            QTableView* view = d->List()->GetView();
            Focus(view);
            // The selection starts at row 0 and moves with one Down per row; for a match at index
            // 2 that is two Downs, then Return picks it.
            view->setCurrentIndex(view->model()->index(0, 0));
            for (int i = 0; i < row; ++i) {
                Press(view, Qt::Key_Down);
            }
            Press(view, Qt::Key_Return);
        });
        QTest::mouseClick(p->SearchButton(), Qt::LeftButton);
    }

    // The fields are filled in the order a user would meet them: name, mobile, address search,
    // then extra address.
    void FillSide(VCCmpNewOrder_PageCustInfo* p, const QString& name, const QString& mobile,
                  const QString& dong, const std::string& code, const QString& extra) {
        ClickType(p->NameEdit(), name);
        ClickType(p->MobileEdit(), mobile);
        SearchAddress(p, dong, code);
        ClickType(p->ExtraAddrEdit(), extra);
    }

    // This chooses row 0 of the route selector with Return. The handler is registered before the
    // route button click that opens the selector modally.
    void ChooseFirstRoute() {
        AnswerNextModal<VCMiniPathSelector>([](VCMiniPathSelector* d) {
            Focus(d->Grid()->GetView());
            d->Grid()->SetFocusedRow(0);
            Press(d->Grid()->GetView(), Qt::Key_Return);
        });
        QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    }

    // Counts stored orders through its own private session, so the result comes from the database
    // rather than from the page's state.
    int Orders() {
        auto session = db->Factory().OpenPrivate(Catalog::QUICKWork);
        DbUnitOfWork unit(*session, false);
        DBRecordSet rs;
        // The count starts at -1, so a failed query reads as an impossible count rather than a
        // plausible one.
        int32_t n = -1;
        EXPECT_TRUE(rs.Open(session.get(), "SELECT CAST(COUNT(*) AS INT) AS N FROM ReceiptMain"));
        rs.GetFieldValue("N", n);
        return n;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SharedSessions> sessions;
    // A fixed mock time keeps any time-derived value the same on every run.
    MockClock clock{CvOldDateTime(2026, 12, 14, 10, 0, 0)};
    std::unique_ptr<ReferenceData> reference;
    LoginInfo login;
    ICMiniCompanyGroup group;
    std::unique_ptr<CompanyRecordCache> companies;
    OrderReceipt order;
    AppConfig config;
    QTemporaryDir dir;
    std::unique_ptr<ProfileSettings> profile;
    MockMessenger messenger;
    LoadingTicks ticks;
    // Members are destroyed in reverse order: page and frame first, then services, then the parts
    // services was built from.
    std::unique_ptr<FrameServices> services;
    std::unique_ptr<MockPageFrame> frame;
    std::unique_ptr<VCMiniCmpOrderNew> page;
};

// Drives one full order with clicks and typing, then reads it back from the database to check what
// was stored.
TEST_F(OrderNewPageTest, AWholeOrderEnteredWithKeyboardAndMouseIsStored) {
    MakePage();
    // A private customer has one tab a side.
    ASSERT_EQ(page->SenderTabs()->count(), 1);
    EXPECT_EQ(page->SenderTabs()->tabText(0), "보내는 개인");
    EXPECT_EQ(page->ReceiverTabs()->tabText(0), "받는 개인");
    // Before any submission, the invoice field shows the placeholder number.
    EXPECT_EQ(page->InvoiceEdit()->text(), kNoInvoice);
    // Taking a baseline lets the later count checks hold whatever orders the demo data already
    // contains.
    const int before = Orders();

    FillSide(page->SenderTabs()->Active(), "김민준", "01020251001", "삼성동", "1168010500",
             "역삼아파트 101동");
    FillSide(page->ReceiverTabs()->Active(), "박지호", "01077778888", "명동", "1114010300", "명동빌딩 3층");
    // Choosing the row fills the neighbourhood field with the full region text, not only the name
    // that was searched for.
    EXPECT_EQ(page->ReceiverTabs()->Active()->DongEdit()->text(), "서울특별시 중구 명동");
    ClickType(page->NoteEdit(), "문 앞에 놓아 주세요");

    ChooseFirstRoute();
    // The only frame notice so far is the one from route computation.
    ASSERT_EQ(frame->notices.size(), 1u); // the route computation notice
    // A chosen route has at least a start and an end point.
    ASSERT_GE(order.route.PointCount(), 2u);
    ASSERT_EQ(page->Summary()->count(), 5);
    EXPECT_EQ(page->Summary()->item(0)->text(), "배송지\t\t: 삼성동 ▶ 명동");
    EXPECT_FALSE(page->FareEdit()->text().isEmpty());
    EXPECT_TRUE(page->RouteButton()->isEnabled());

    // The van for the quick legs.
    QTest::mouseClick(page->VehicleButton(2), Qt::LeftButton);
    // Button 2 sets the route's local vehicle type to 2 and moves the check off button 1; the
    // summary's vehicle line follows.
    EXPECT_EQ(order.route.LocalVehicleType(), 2);
    EXPECT_TRUE(page->VehicleButton(2)->isChecked());
    EXPECT_FALSE(page->VehicleButton(1)->isChecked());
    EXPECT_EQ(page->Summary()->item(4)->text(), "배송수단  : 밴");
    // With both sides, a route and a vehicle set, the preview finds nothing to report and shows no
    // message.
    QTest::mouseClick(page->PreviewButton(), Qt::LeftButton);
    EXPECT_TRUE(messenger.shown.empty());

    // Online payment: without a remitter the window stays open with its message.
    AnswerNextModal<VCPopPayTypeSelector>([this](VCPopPayTypeSelector* d) {
        EXPECT_FALSE(d->Button(PaymentMethod::SenderCompany)->isEnabled());
        QTest::mouseClick(d->Button(PaymentMethod::Online), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        ASSERT_FALSE(messenger.shown.empty());
        EXPECT_EQ(messenger.shown.back().mainInstruction, VCPopPayTypeSelector::kNoRemitter);
        ClickType(d->RemitterEdit(), "김민준");
        QTest::mouseClick(d->Button(PaymentMethod::Online), Qt::LeftButton);
    });
    QTest::mouseClick(page->SubmitButton(), Qt::LeftButton);

    // On failure, the submission step is printed to show where the order stopped.
    ASSERT_TRUE(page->LastSubmission().Stored()) << "stopped at " << page->LastSubmission().step;
    EXPECT_EQ(Orders(), before + 1);
    // A stored order replaces the placeholder with the invoice held in the shared order.
    EXPECT_NE(page->InvoiceEdit()->text(), kNoInvoice);
    EXPECT_EQ(page->InvoiceEdit()->text().toStdString(), order.invoice);
    // Submit is disabled after storing; the second click further down confirms that no further
    // order is written.
    EXPECT_FALSE(page->SubmitButton()->isEnabled());
    EXPECT_EQ(frame->notices.back().subject, FrameNotices::OrderAccepted().subject);
    EXPECT_EQ(messenger.shown.back().mainInstruction, OrderSubmission::kAccepted);

    // A separate ReceiptStore loads the order by its receipt id, so these checks read what reached
    // the database, not the page's in-memory order.
    ReceiptStore store(sessions->WorkSession(), sessions->CommonSession(), clock, reference->agents, nullptr,
                       frame->riders);
    OrderReceipt stored;
    stored.receiptId = order.receiptId;
    ASSERT_TRUE(store.LoadOrder(stored));
    EXPECT_EQ(stored.sender.custId, "1001");
    EXPECT_EQ(stored.receiver.name, "박지호");
    EXPECT_EQ(stored.receiver.mobilePhone, "01077778888");
    EXPECT_EQ(stored.receiver.extraAddr, "명동빌딩 3층");
    EXPECT_EQ(stored.commentRider, "문 앞에 놓아 주세요");
    EXPECT_EQ(stored.cash.fromOnlinePayName, "김민준");
    // The stored clerk name is the login's customer name followed by a fixed suffix.
    EXPECT_EQ(stored.orderClerkName, "김민준고)");
    EXPECT_EQ(stored.route.LocalVehicleType(), 2);
    // The typed sender's own discounts reached the stored fare, and the page shows the stored total.
    int64_t discounts = 0;
    for (const PathLeg& leg : stored.route.Legs()) {
        discounts += leg.discountTotal;
    }
    EXPECT_GT(discounts, 0);
    // After storing, the fare field shows the stored total, formatted by FormatMoney, in place of
    // the estimate.
    EXPECT_EQ(page->FareEdit()->text().toStdString(), FormatMoney(stored.cash.totalCost));

    // A click on the disabled button stores nothing more; a new order starts empty.
    QTest::mouseClick(page->SubmitButton(), Qt::LeftButton);
    EXPECT_EQ(Orders(), before + 1);
    // A new order puts back the placeholder invoice, re-enables Submit, clears the sides and sets
    // the shared order's receipt id to 0.
    QTest::mouseClick(page->NewOrderButton(), Qt::LeftButton);
    EXPECT_EQ(page->InvoiceEdit()->text(), kNoInvoice);
    EXPECT_TRUE(page->SubmitButton()->isEnabled());
    EXPECT_TRUE(page->SenderTabs()->Active()->NameEdit()->text().isEmpty());
    EXPECT_EQ(order.receiptId, 0);
}

// Every key goes where the focus is.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}
// Focus is read again for each character, so the text follows a focus change made by a key. ASCII
// characters go through keyClick, which maps them to key codes; other characters, such as Hangul,
// are sent as Key_unknown events carrying their text.
void TypeHere(const QString& text) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        if (c.unicode() < 0x80) {
            QTest::keyClick(focus, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
// A new window becomes the active one, as the window system makes it on a desktop.
void Activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}
// A button's shortcut clicks it a moment later, as a mouse click that shows.
void WaitFor(const std::function<bool()>& done) {
    // Polls at most 250 times, 20 ms apart, so about five seconds. On timeout it returns silently,
    // and callers assert on the awaited state afterwards.
    for (int i = 0; i < 250 && !done(); ++i) {
        QTest::qWait(20);
    }
}
// Tab until `target` has the focus.
void TabTo(QWidget* target) {
    // Tab is pressed at most 60 times. If the target is never reached, the ASSERT fails inside
    // this helper and names the target's class.
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) {
        Key(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), target)
        << "Tab never reached " << target->metaObject()->className();
}

// A whole order with the keyboard alone, from the first field to the invoice number; Tab goes the way
// the page reads: the left column top to bottom, row by row, then the right column.
TEST_F(OrderNewPageTest, AWholeOrderByKeyboardAloneWithTabInReadingOrder) {
    // The Tab chain is recorded from the new-order button until a widget repeats, at most 80
    // presses. Each step is then checked against the widgets' positions on the page.
    MakePage();
    VCCmpNewOrder_PageCustInfo* sender = page->SenderTabs()->Active();
    VCCmpNewOrder_PageCustInfo* receiver = page->ReceiverTabs()->Active();

    Focus(page->NewOrderButton());
    std::vector<QWidget*> chain{page->NewOrderButton()};
    for (int i = 0; i < 80; ++i) {
        Key(Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        // A repeated widget means Tab has come round the cycle, including a return to the starting
        // button.
        if (std::find(chain.begin(), chain.end(), w) != chain.end()) {
            break;
        }
        chain.push_back(w);
    }
    // The route button's left edge, in page coordinates, marks the start of the right column; any
    // widget starting at or beyond it counts as the right column.
    const int rightColumn = page->RouteButton()->mapTo(page.get(), QPoint(0, 0)).x();
    auto rect = [this](QWidget* w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
    for (size_t i = 1; i < chain.size(); ++i) {
        const QRect a = rect(chain[i - 1]);
        const QRect b = rect(chain[i]);
        const bool aRight = a.left() >= rightColumn;
        const bool bRight = b.left() >= rightColumn;
        SCOPED_TRACE(std::to_string(i) + " " + chain[i]->metaObject()->className());
        // Once Tab has reached the right column, it must never go back to the left one.
        EXPECT_TRUE(!aRight || bRight) << "back to the left column";
        if (aRight == bRight) {
            // Two widgets share a row when their vertical overlap is at least half the smaller
            // height. Heights 20 and 30 overlapping by 12 give 12 ≥ 10, so they share a row and
            // the next must lie further right; otherwise it must lie lower.
            const bool sameRow = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) >=
                                 std::min(a.height(), b.height()) / 2;
            EXPECT_TRUE(sameRow ? b.left() > a.left() : b.top() > a.top()) << "not in reading order";
        }
    }
    // Every field needed to enter a whole order, and the buttons to finish it, must be reachable
    // by Tab.
    for (QWidget* w : std::initializer_list<QWidget*>{
             sender->NameEdit(), sender->MobileEdit(), sender->FixedLineEdit(), sender->DongEdit(),
             sender->ExtraAddrEdit(), receiver->NameEdit(), receiver->DongEdit(), receiver->ExtraAddrEdit(),
             page->NoteEdit(), page->RouteButton(), page->VehicleButton(2), page->PreviewButton(),
             page->SubmitButton(), page->InvoiceEdit()}) {
        EXPECT_NE(std::find(chain.begin(), chain.end(), w), chain.end()) << w->metaObject()->className();
    }

    // A side: name, mobile, Enter on the neighbourhood, in the finder its name, Down and Enter, the address.
    auto fillSide = [this](VCCmpNewOrder_PageCustInfo* p, const QString& name, const QString& mobile,
                           const QString& dong, const std::string& code, const QString& extra) {
        TabTo(p->NameEdit());
        TypeHere(name);
        TabTo(p->MobileEdit());
        TypeHere(mobile);
        TabTo(p->DongEdit());
        AnswerNextModal<VCMiniDongFinder>([code, dong](VCMiniDongFinder* d) {
            // The finder is activated explicitly so keys reach it; focus must start in its search
            // edit.
            Activate(d);
            EXPECT_EQ(QApplication::focusWidget(), d->SearchEdit());
            TypeHere(dong);
            // There is one Down before the loop, then one for each record ahead of the one with
            // `code`; a match at index 2 takes three Downs in all. If nothing matches, one Down is
            // pressed per record.
            Key(Qt::Key_Down);
            for (size_t i = 0; i < d->Records().size() && d->Records()[i].DongCode != code; ++i) {
                Key(Qt::Key_Down);
            }
            Key(Qt::Key_Return);
            // A finder still open is rejected, so the Enter that opened it can return.
            if (d->isVisible()) {
                ADD_FAILURE() << "the finder stayed open";
                d->reject();
            }
        });
        Key(Qt::Key_Return);
        Activate(page.get()); // back from the finder
        TabTo(p->ExtraAddrEdit());
        TypeHere(extra);
    };
    Focus(page->NewOrderButton());
    fillSide(sender, "김민준", "01020251001", "삼성동", "1168010500", "역삼아파트 101동");
    fillSide(receiver, "박지호", "01077778888", "명동", "1114010300", "명동빌딩 3층");
    EXPECT_EQ(receiver->DongEdit()->text(), "서울특별시 중구 명동");
    TabTo(page->NoteEdit());
    TypeHere("문 앞에 놓아 주세요");

    // The route with Alt+R, chosen with Enter; the van with Alt+2; the fare with Alt+P.
    AnswerNextModal<VCMiniPathSelector>([](VCMiniPathSelector* d) {
        Activate(d);
        Key(Qt::Key_Return);
    });
    Key(Qt::Key_R, Qt::AltModifier);
    // The Alt+R shortcut acts a moment later, so the test waits until the route has its two
    // points.
    WaitFor([this] { return order.route.PointCount() >= 2; });
    Activate(page.get());
    // Any message shown during route choice counts as a failure and is printed with its content.
    for (const auto& m : messenger.shown) {
        ADD_FAILURE() << m.mainInstruction.toStdString() << m.content.toStdString();
    }
    ASSERT_GE(order.route.PointCount(), 2u) << sender->DongEdit()->text().toStdString();
    EXPECT_FALSE(page->FareEdit()->text().isEmpty());
    Key(Qt::Key_2, Qt::AltModifier);
    WaitFor([this] { return order.route.LocalVehicleType() == 2; });
    EXPECT_EQ(order.route.LocalVehicleType(), 2);
    // The spy counts the preview button's clicked signal, so Alt+P must produce exactly one real
    // click.
    QSignalSpy previewed(page->PreviewButton(), &QPushButton::clicked);
    Key(Qt::Key_P, Qt::AltModifier);
    WaitFor([&previewed] { return previewed.count() > 0; });
    EXPECT_EQ(previewed.count(), 1);
    EXPECT_TRUE(messenger.shown.empty());

    // Alt+S, then in the payment window the remitter and the online button by Tab and Space.
    AnswerNextModal<VCPopPayTypeSelector>([](VCPopPayTypeSelector* d) {
        Activate(d);
        TabTo(d->RemitterEdit());
        TypeHere("김민준");
        TabTo(d->Button(PaymentMethod::Online));
        Key(Qt::Key_Space);
        if (d->isVisible()) {
            ADD_FAILURE() << "the payment window stayed open";
            d->reject();
        }
    });
    Key(Qt::Key_S, Qt::AltModifier);
    // Storing follows the Alt+S shortcut asynchronously, so the test waits for a stored submission
    // before checking.
    WaitFor([this] { return page->LastSubmission().Stored(); });
    Activate(page.get());
    ASSERT_TRUE(page->LastSubmission().Stored()) << "stopped at " << page->LastSubmission().step;
    EXPECT_EQ(page->InvoiceEdit()->text().toStdString(), order.invoice);
    EXPECT_NE(page->InvoiceEdit()->text(), kNoInvoice);
    // The invoice field must still be reachable by Tab after the order is stored.
    TabTo(page->InvoiceEdit());
    // The shared order holds the typed address, phone and note.
    EXPECT_EQ(order.sender.extraAddr, "역삼아파트 101동");
    EXPECT_EQ(order.receiver.mobilePhone, "01077778888");
    EXPECT_EQ(order.commentRider, "문 앞에 놓아 주세요");
}

TEST_F(OrderNewPageTest, CompanyMembersHaveTwoTabsAndEveryControlItsTooltip) {
    // The company-user ids are set before MakePage because the tab layout is checked right after
    // the page is built.
    login.custId = "2001";
    login.companyUser.UserID = 1;
    login.companyUser.CompanyID = 1;
    login.companyUser.CustomerID = 2001;
    MakePage();
    ASSERT_EQ(page->SenderTabs()->count(), 2);
    EXPECT_EQ(page->SenderTabs()->tabText(0), "보내는 기업");
    EXPECT_EQ(page->SenderTabs()->tabText(1), "보내는 개인");
    EXPECT_EQ(page->ReceiverTabs()->tabText(0), "받는 기업");
    EXPECT_EQ(page->ReceiverTabs()->tabText(1), "받는 개인");
    // The company tab comes first on each side; its company name is read-only.
    VCCmpNewOrder_PageCmpInfo* company = page->SenderTabs()->CompanyPage();
    ASSERT_NE(company, nullptr);
    EXPECT_TRUE(company->CompanyEdit()->isReadOnly());

    // Each entry pairs a widget with its expected tooltip title and text, covering page controls
    // and the company tab's fields.
    const struct {
        QWidget* widget;
        const char* title;
        const char* text;
    } tips[] = {
        {page->InvoiceEdit(), "송장번호",
         "주문접수가 완료되면 송장번호가 발행됩니다.\n000-000-000000 은 접수되지 않은 초기번호입니다."},
        {page->NewOrderButton(), "새로운 주문", "주문 내용을 새롭게 시작합니다.\n입력한 내용이 사라집니다."},
        {page->SwapButton(), "보냄/받음 교체", "보내는 정보와 받는 정보를 서로 교체합니다."},
        {page->FareEdit(), "배송 예상 비용",
         "배송하는데 드는 비용을 확인할 수 있습니다.\n배송경로를 선택한 이후에 배송비용을 확인이 "
         "가능합니다.\n주문접수 이후에 배송비용이 달라질 수 있습니다."},
        {page->RouteButton(), "배송 경로 선택",
         "출발지 주소와 도착지 주소를 정한 이후에 배송경로를 선택해야 합니다.\n배송경로에 따라 비용이 다를 "
         "수 "
         "있습니다.\n꼭 출/도착지 정보를 아래에서 확인해 주세요."},
        {page->Summary(), "배송 경로 정보",
         "선택한 배송경로의 정보를 요약하여 보여줍니다.\n출/도착지가 정확한지 확인해 주세요.\n출/도착지를 "
         "바꾸었을 경우, 배송경로를 다시 선택해야 합니다."},
        {page->SubmitButton(), "배송 신청",
         "기록한 내용의 배송을 신청합니다.\n결제수단(현금/온라인/기업) 은 배송신청 과정중에 선택하게 "
         "됩니다.\n신청 이후에는 주문현황에서 확인해 볼 수 있습니다."},
        {page->NoteEdit(), "배송 참고사항",
         "배송시에 배송기사에게 전달할 사항을 기록해 주세요.\n주문접수 이후에는 '주문현황'에서 주문을 "
         "선택하여 수정이 가능합니다."},
        {page->VehicleButton(1), "배송 수단 : 오토바이",
         "배송수단을 오토바이로 정합니다.\n배송수단을 정하기 전에, 배송경로를 먼저 신청하여야 합니다."},
        {page->VehicleButton(2), "배송 수단 : 밴(봉고)",
         "배송수단을 밴(봉고)으로 정합니다.\n배송수단을 정하기 전에, 배송경로를 먼저 신청하여야 합니다."},
        {page->VehicleButton(3), "배송 수단 : 1톤 트럭",
         "배송수단을 1톤 트럭으로 정합니다.\n배송수단을 정하기 전에, 배송경로를 먼저 신청하여야 합니다."},
        {company->NewDataButton(), "새로운 개인정보", "입력한 개인정보를 모두 지웁니다."},
        {company->OwnDataButton(), "자신의 개인정보", "로그인된 자신의 개인정보를 자동으로 입력합니다."},
        {company->FavoritesButton(), "자주 사용하는 주소",
         "자주 사용하는 주소를 추가/선택/제거할 수 있습니다."},
        {company->RegisterButton(), "자주 사용하는 주소 등록",
         "현재 입력된 주소를 자주 사용하는 주소로 등록합니다.\n오른쪽의 '자주 사용하는 주소' 버튼을 누르면 "
         "확인가능합니다."},
        {company->NameEdit(), "고객 이름 (필수)",
         "보내거나 받는 고객의 이름을 입력합니다.\n기업의 경우는 자동으로 입력됩니다."},
        {company->MobileEdit(), "휴대 전화 (휴대전화나 일반전화중 하나이상은 필수)",
         "연락가능한 휴대전화번호를 입력합니다.\n일반전화나 휴대전화 중 하나는 꼭 입력해야 "
         "합니다.\n휴대전화번호 형식이 아니면 입력되지 않습니다."},
        {company->FixedLineEdit(), "일반 전화 (휴대전화나 일반전화중 하나이상은 필수)",
         "연락가능한 일반전화번호를 입력합니다.\n일반전화나 휴대전화 중 하나는 꼭 입력해야 "
         "합니다.\n일반전화번호 형식이 아니면 입력되지 않습니다."},
        {company->SearchButton(), "주소 검색(필수)",
         "주소검색을 통해 주소를 입력해야 합니다.\n우측의 주소이름에서 '엔터'를 치거나 버튼을 "
         "선택하세요\n주소검색 창에서 읍,면,동을 입력한 후 화살표와 '엔터'를 사용하여 선택합니다."},
        {company->DongEdit(), "주소 검색(필수)",
         "주소검색을 통해 주소를 입력해야 합니다.\n좌측의 주소검색버튼을 선택하거나 '엔터'를 치면 "
         "입력가능합니다.\n주소검색 창에서 읍,면,동을 입력한 후 화살표와 '엔터'를 사용하여 선택합니다."},
        {company->LotMainEdit(), "주소 번지(필수아님)",
         "주소번지 내용 중 몇 번지인지를 입력합니다.\n예) 212-23 번지라면 212 를 입력합니다."},
        {company->LotSubEdit(), "주소 번지(필수아님)",
         "주소번지 내용 중 몇 지인지를 입력합니다.\n예) 212-23 번지라면 23 을 입력합니다."},
        {company->MountainButton(), "주소 산(필수아님)",
         "주소번지 내용 중 산 여부를 선택합니다.\n예) 산 1-1 이라면 버튼을 선택합니다."},
        {company->ExtraAddrEdit(), "세부주소 (필수)",
         "도,시,읍,면,동 주소보다 더 자세한 위치를 입력합니다.\n예) 서울특별시 강서구 구로동 예제센터 402호 "
         "라면, '예제센터 402호'를 입력합니다."},
        {company->CompanyEdit(), "기업 이름", "선택한 기업의 이름을 표시합니다."},
        {company->DepartmentEdit(), "기업내의 부서이름",
         "선택한 기업내의 부서 이름을 표시합니다.\n이름을 수정하시려면 기업선택버튼을 선택하세요"},
        {company->SectionEdit(), "기업부서내의 위치이름",
         "선택한 기업부서내의 위치 이름을 표시합니다.\n이름을 수정하시려면 기업선택버튼을 선택하세요"},
    };
    for (const auto& tip : tips) {
        // TitledToolTip reports the title and text it stored for each widget separately.
        EXPECT_EQ(TitledToolTip::TitleOf(tip.widget), QString::fromUtf8(tip.title));
        EXPECT_EQ(TitledToolTip::TextOf(tip.widget), QString::fromUtf8(tip.text)) << tip.title;
        // The widget's own tooltip must contain the HTML-escaped title.
        EXPECT_TRUE(tip.widget->toolTip().contains(QString::fromUtf8(tip.title).toHtmlEscaped()))
            << tip.title;
    }

    // Own personal data fills the company member's side.
    QTest::mouseClick(company->OwnDataButton(), Qt::LeftButton);
    EXPECT_EQ(order.sender.custId, "2001");
    EXPECT_FALSE(company->NameEdit()->text().isEmpty());
    EXPECT_EQ(company->CompanyEdit()->text().toStdString(), order.sender.companyName);
}

// Each check depends on the state the previous steps left behind, so the steps must run in this
// order.
TEST_F(OrderNewPageTest, SwapTwiceVehiclesWithoutRouteAndTheMessagesOfRouteAndPreview) {
    MakePage();
    VCCmpNewOrder_PageCustInfo* sender = page->SenderTabs()->Active();
    VCCmpNewOrder_PageCustInfo* receiver = page->ReceiverTabs()->Active();

    // No neighbourhoods: the route and the preview tell what is missing.
    QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].mainInstruction, VCMiniCmpOrderNew::kRouteFailed);
    EXPECT_EQ(messenger.shown[0].content, VCMiniCmpOrderNew::kRouteEndsNeeded);
    EXPECT_TRUE(page->RouteButton()->isEnabled());
    // The preview reports the sender's missing region first.
    QTest::mouseClick(page->PreviewButton(), Qt::LeftButton);
    EXPECT_EQ(messenger.shown.back().mainInstruction, "지역정보 필요");
    EXPECT_EQ(messenger.shown.back().content, OrderSubmission::kSenderRegion);

    // Vehicle buttons do nothing without a route.
    QTest::mouseClick(page->VehicleButton(3), Qt::LeftButton);
    EXPECT_TRUE(page->VehicleButton(1)->isChecked());
    EXPECT_FALSE(page->VehicleButton(3)->isChecked());

    FillSide(sender, "김민준", "01020251001", "삼성동", "1168010500", "역삼아파트");
    ClickType(receiver->NameEdit(), "박지호");
    ClickType(receiver->LotMainEdit(), "12");
    // Once the sender's region is complete, the preview moves on to the receiver's missing region.
    QTest::mouseClick(page->PreviewButton(), Qt::LeftButton);
    EXPECT_EQ(messenger.shown.back().content, OrderSubmission::kReceiverRegion);

    // Swapping twice gives both sides back.
    QTest::mouseClick(page->SwapButton(), Qt::LeftButton);
    EXPECT_EQ(sender->NameEdit()->text(), "박지호");
    EXPECT_EQ(receiver->NameEdit()->text(), "김민준");
    EXPECT_EQ(receiver->DongEdit()->text(), "서울특별시 강남구 삼성동");
    EXPECT_EQ(sender->LotMainEdit()->text(), "12");
    // The second swap restores both sides, and the receiver's region is empty again.
    QTest::mouseClick(page->SwapButton(), Qt::LeftButton);
    EXPECT_EQ(sender->NameEdit()->text(), "김민준");
    EXPECT_EQ(sender->DongEdit()->text(), "서울특별시 강남구 삼성동");
    EXPECT_EQ(receiver->NameEdit()->text(), "박지호");
    EXPECT_TRUE(receiver->DongEdit()->text().isEmpty());

    // Submitting without a receiver's place stops at its region; the empty note is asked about first.
    messenger.answers = {MessageAnswer::No};
    ClickType(receiver->MobileEdit(), "01077778888");
    QTest::mouseClick(page->SubmitButton(), Qt::LeftButton);
    EXPECT_EQ(page->LastSubmission().step, 8);
    EXPECT_EQ(messenger.shown.back().content, OrderSubmission::kReceiverRegion);
    EXPECT_TRUE(page->SubmitButton()->isEnabled());
}

// A route pre-step that answers only when the test says so, as a quick server that is slow to give its
// road distances.
struct LatePreStep final : IFRoutePreStep {
    // Start keeps each completion callback without calling it, so a request stays pending until
    // AnswerAll.
    std::vector<std::function<void(bool)>> waiting;
    void Start(const PathPoint&, const PathPoint&, std::function<void(bool)> done) override {
        waiting.push_back(std::move(done));
    }
    void AnswerAll() {
        // The pending list is moved out before the callbacks run, so a callback that starts a new
        // request adds to a fresh `waiting` instead of the vector being iterated. The clear makes
        // the moved-from vector certainly empty.
        auto answers = std::move(waiting);
        waiting.clear();
        for (auto& done : answers) {
            done(true);
        }
    }
};

TEST_F(OrderNewPageTest, ALateRouteAnswerNeverReplacesTheRouteOfARunningSubmission) {
    LatePreStep late;
    MakePage(&late);
    // Any route chooser that opens is counted and closed.
    int choosers = 0;
    // Every 10 ms the timer rejects any route selector that is the active modal and counts it. A
    // non-zero count means a late answer was acted on.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&choosers] {
        if (auto* chooser = qobject_cast<VCMiniPathSelector*>(QApplication::activeModalWidget())) {
            ++choosers;
            chooser->reject();
        }
    });
    guard.start(10);
    auto fill = [this] {
        FillSide(page->SenderTabs()->Active(), "김민준", "01020251001", "삼성동", "1168010500", "역삼");
        FillSide(page->ReceiverTabs()->Active(), "박지호", "01077778888", "명동", "1114010300", "명동빌딩");
        ClickType(page->NoteEdit(), "조심");
    };
    fill();

    // "새 주문" while the answer is awaited: the answer is dropped.
    QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    // The route click only starts the pre-step; the request waits in `late` with no selector open.
    ASSERT_EQ(late.waiting.size(), 1u);
    QTest::mouseClick(page->NewOrderButton(), Qt::LeftButton);
    late.AnswerAll();
    // The wait lets the guard timer fire, so a selector opened by the dropped answer would have
    // been counted.
    QTest::qWait(50);
    EXPECT_EQ(choosers, 0);
    // After the dropped answer, the route button is enabled again.
    EXPECT_TRUE(page->RouteButton()->isEnabled());

    // The swap drops it too.
    fill();
    QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    QTest::mouseClick(page->SwapButton(), Qt::LeftButton);
    late.AnswerAll();
    QTest::qWait(50);
    EXPECT_EQ(choosers, 0);
    // Swapping back returns the sides to their original places before the route that is kept.
    QTest::mouseClick(page->SwapButton(), Qt::LeftButton);

    // A route chosen from a timely answer; then a second request whose answer comes during the payment
    // window of a submission: dropped, and the order keeps its route.
    guard.stop();
    QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    AnswerNextModal<VCMiniPathSelector>([](VCMiniPathSelector* d) {
        d->Grid()->SetFocusedRow(0);
        Press(d->Grid()->GetView(), Qt::Key_Return);
    });
    late.AnswerAll();
    ASSERT_GE(order.route.PointCount(), 2u);
    // A copy of the chosen route, to compare against after the late answer.
    const TransPath chosen = order.route;
    guard.start(10);
    QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    ASSERT_EQ(late.waiting.size(), 1u);
    // The second answer arrives while the payment window is open; rejecting the window ends the
    // submission at step 10.
    AnswerNextModal<VCPopPayTypeSelector>([&late](VCPopPayTypeSelector* d) {
        late.AnswerAll();
        d->reject();
    });
    QTest::mouseClick(page->SubmitButton(), Qt::LeftButton);
    EXPECT_EQ(page->LastSubmission().step, 10);
    QTest::qWait(50);
    EXPECT_EQ(choosers, 0);
    // The dropped answer leaves the route's point count and total fare unchanged.
    EXPECT_EQ(order.route.PointCount(), chosen.PointCount());
    EXPECT_EQ(OrderEntry::TotalFare(order.route), OrderEntry::TotalFare(chosen));
    EXPECT_TRUE(page->RouteButton()->isEnabled());

    // The page gone: the answer finds nobody.
    QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    page.reset();
    late.AnswerAll();
    EXPECT_EQ(choosers, 0);
}

TEST_F(OrderNewPageTest, AnotherOrderAsksBeforeTheInputIsDiscarded) {
    MakePage();
    // Nothing typed: replaced without a question.
    EXPECT_TRUE(frame->MayReplaceOrder());
    EXPECT_TRUE(messenger.shown.empty());
    ClickType(page->ReceiverTabs()->Active()->NameEdit(), "박지호");
    // After typing, one kDiscardInput question is shown; a No answer keeps the order, and a later
    // Yes allows the replacement.
    messenger.answers = {MessageAnswer::No};
    EXPECT_FALSE(frame->MayReplaceOrder());
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].mainInstruction, VCMiniCmpOrderNew::kDiscardInput);
    messenger.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(frame->MayReplaceOrder());
}

TEST_F(OrderNewPageTest, TheCustomerFinderAndTheSendersDestinationsFillTheSides) {
    MakePage();
    VCCmpNewOrder_PageCustInfo* sender = page->SenderTabs()->Active();
    VCCmpNewOrder_PageCustInfo* receiver = page->ReceiverTabs()->Active();
    // Only the receiver side has a destinations button.
    EXPECT_EQ(sender->DestinationsButton(), nullptr);
    ASSERT_NE(receiver->DestinationsButton(), nullptr);

    // Enter in the mobile field looks the customer up: his own data and discounts, before any route.
    ClickType(sender->MobileEdit(), "01020251001");
    // Enter in the mobile field opens the phone finder modally; its first row is chosen. The
    // sender's id, name and a positive discount rate are filled before any route exists.
    AnswerNextModal<VCMiniPhoneFinder>([](VCMiniPhoneFinder* d) {
        ASSERT_FALSE(d->Rows().empty());
        d->List()->SetFocusedRow(0);
        d->ChooseFocused();
    });
    Press(sender->MobileEdit(), Qt::Key_Return);
    EXPECT_EQ(order.sender.custId, "1001");
    EXPECT_EQ(sender->NameEdit()->text(), "김민준");
    EXPECT_GT(order.sender.discount.qDiscountRate, 0);

    // The button beside the name, by name.
    ClickType(receiver->NameEdit(), "이서연");
    // The find button beside the name looks the receiver up by the typed name.
    AnswerNextModal<VCMiniPhoneFinder>([](VCMiniPhoneFinder* d) {
        ASSERT_FALSE(d->Rows().empty());
        d->List()->SetFocusedRow(0);
        d->ChooseFocused();
    });
    QTest::mouseClick(receiver->FindButton(), Qt::LeftButton);
    EXPECT_EQ(order.receiver.custId, "1002");

    // The sender's destinations, most used first: 박지호 (1003).
    AnswerNextModal<VCMiniFavoriteAddr>([](VCMiniFavoriteAddr* d) {
        ASSERT_FALSE(d->Rows().empty());
        d->ChooseRow(0);
    });
    QTest::mouseClick(receiver->DestinationsButton(), Qt::LeftButton);
    EXPECT_EQ(order.receiver.custId, "1003");
    EXPECT_EQ(receiver->NameEdit()->text(), "박지호");
    EXPECT_TRUE(OrderEntry::IsRegionComplete(order.receiver));
    EXPECT_FALSE(receiver->DongEdit()->text().isEmpty());
}

TEST_F(OrderNewPageTest, AFavouriteAddressFillsThePage) {
    // The demo customer keeps favourite addresses of his own; the first row is taken.
    MakePage();
    VCCmpNewOrder_PageCustInfo* receiver = page->ReceiverTabs()->Active();
    FavoriteAddr chosen;
    // The chosen favourite is copied inside the handler, so the fields can be compared with it
    // after the click returns.
    AnswerNextModal<VCPopCmpFavoriteAddr>([&chosen](VCPopCmpFavoriteAddr* list) {
        list->ChooseRow(0);
        ASSERT_TRUE(list->Chosen().has_value());
        chosen = *list->Chosen();
    });
    QTest::mouseClick(receiver->FavoritesButton(), Qt::LeftButton);
    ASSERT_TRUE(chosen.HasDong());
    EXPECT_EQ(order.receiver.dongCode, chosen.DCode);
    EXPECT_EQ(receiver->DongEdit()->text().toStdString(), chosen.DongText());
    // The lot field is empty when JibunM is 0 or below; otherwise it shows the number.
    EXPECT_EQ(receiver->LotMainEdit()->text().toStdString(),
              chosen.JibunM > 0 ? std::to_string(chosen.JibunM) : "");
    EXPECT_EQ(receiver->ExtraAddrEdit()->text().toStdString(), chosen.ExtraAddr);
    EXPECT_TRUE(OrderEntry::IsRegionComplete(order.receiver));
}

} // namespace
