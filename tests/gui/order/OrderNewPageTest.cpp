// The New order page on the demo world: a whole order entered with the keyboard and the mouse and found
// stored; the tab layouts, tooltips, swap, vehicles, route and preview messages.
#include "GuiTestBase.h"

#include "AppConfig.h"
#include "CompanyRecord.h"
#include "DBRecordSet.h"
#include "FavoriteAddr.h"
#include "FavoriteAddrBook.h"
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
#include "ServiceDatabase.h"
#include "TestDatabase.h"
#include "TitledToolTip.h"
#include "VCCmpNewOrder_PageCustInfo.h"
#include "VCMiniCmpOrderNew.h"
#include "VCMiniDongFinder.h"
#include "VCMiniPathSelector.h"
#include "VCPopCmpFavoriteAddr.h"
#include "VCPopLoading.h"
#include "VCPopPayTypeSelector.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// The demo world and the shared objects a frame hands its pages; the page on a mock frame.
class OrderNewPageTest : public GuiTestBase {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(TestEngine::SQLite);
        std::string error;
        ASSERT_TRUE(ServiceDatabase::Create(db->Location(), true, error)) << error;
        sessions = std::make_unique<SharedSessions>(db->Factory());
        ASSERT_TRUE(sessions->Open(&error)) << error;
        reference = std::make_unique<ReferenceData>(*sessions);
        ASSERT_TRUE(reference->Load(&error)) << error;
        companies = std::make_unique<CompanyRecordCache>(*sessions);
        profile = std::make_unique<ProfileSettings>(dir.filePath(QStringLiteral("Parcelo.ini")));
        services = std::make_unique<FrameServices>(FrameServices{*sessions, clock, *reference, login, group,
                                                                 *companies, order, config, *profile,
                                                                 messenger, ticks});
        login.custId = "1001";
        login.custName = "김민준";
        login.loginId = "minjun";
    }
    void TearDown() override {
        GuiTestBase::TearDown();
        page.reset();
        frame.reset();
    }

    void MakePage() {
        frame = std::make_unique<MockPageFrame>(*services);
        frame->kept[KeptWindowId::DongFinder] = new VCMiniDongFinder(sessions->WorkSession());
        frame->kept[KeptWindowId::PathSelector] = new VCMiniPathSelector(reference->carTypes);
        page = std::make_unique<VCMiniCmpOrderNew>(*frame, "1588-0000");
        page->resize(1000, 760);
        ShowActive(page.get());
    }

    static void ClickType(QWidget* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        Focus(edit);
        Type(edit, text);
    }

    // Address search from the page's button: the neighbourhood typed in the finder, searched, and the row
    // of `code` chosen with the arrow keys and Enter.
    void SearchAddress(VCCmpNewOrder_PageCustInfo* p, const QString& name, const std::string& code) {
        AnswerNextModal<VCMiniDongFinder>([=](VCMiniDongFinder* d) {
            ClickType(d->SearchEdit(), name);
            QTest::mouseClick(d->SearchButton(), Qt::LeftButton);
            int row = -1;
            for (size_t i = 0; i < d->Records().size(); ++i) {
                if (d->Records()[i].DongCode == code) {
                    row = static_cast<int>(i);
                }
            }
            if (row < 0) {
                ADD_FAILURE() << "no row for " << code;
                d->reject();
                return;
            }
            QTableView* view = d->List()->GetView();
            Focus(view);
            view->setCurrentIndex(view->model()->index(0, 0));
            for (int i = 0; i < row; ++i) {
                Press(view, Qt::Key_Down);
            }
            Press(view, Qt::Key_Return);
        });
        QTest::mouseClick(p->SearchButton(), Qt::LeftButton);
    }

    void FillSide(VCCmpNewOrder_PageCustInfo* p, const QString& name, const QString& mobile,
                  const QString& dong, const std::string& code, const QString& extra) {
        ClickType(p->NameEdit(), name);
        ClickType(p->MobileEdit(), mobile);
        SearchAddress(p, dong, code);
        ClickType(p->ExtraAddrEdit(), extra);
    }

    void ChooseFirstRoute() {
        AnswerNextModal<VCMiniPathSelector>([](VCMiniPathSelector* d) {
            Focus(d->Grid()->GetView());
            d->Grid()->SetFocusedRow(0);
            Press(d->Grid()->GetView(), Qt::Key_Return);
        });
        QTest::mouseClick(page->RouteButton(), Qt::LeftButton);
    }

    int Orders() {
        auto session = db->Factory().OpenPrivate(Catalog::QUICKWork);
        DbUnitOfWork unit(*session, false);
        DBRecordSet rs;
        int32_t n = -1;
        EXPECT_TRUE(rs.Open(session.get(), "SELECT CAST(COUNT(*) AS INT) AS N FROM ReceiptMain"));
        rs.GetFieldValue("N", n);
        return n;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SharedSessions> sessions;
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
    std::unique_ptr<FrameServices> services;
    std::unique_ptr<MockPageFrame> frame;
    std::unique_ptr<VCMiniCmpOrderNew> page;
};

TEST_F(OrderNewPageTest, AWholeOrderEnteredWithKeyboardAndMouseIsStored) {
    MakePage();
    // A private customer has one tab a side.
    ASSERT_EQ(page->SenderTabs()->count(), 1);
    EXPECT_EQ(page->SenderTabs()->tabText(0), "보내는 개인");
    EXPECT_EQ(page->ReceiverTabs()->tabText(0), "받는 개인");
    EXPECT_EQ(page->InvoiceEdit()->text(), kNoInvoice);
    const int before = Orders();

    FillSide(page->SenderTabs()->Active(), "김민준", "01020251001", "삼성동", "1168010500",
             "역삼아파트 101동");
    FillSide(page->ReceiverTabs()->Active(), "박지호", "01077778888", "명동", "1114010300", "명동빌딩 3층");
    EXPECT_EQ(page->ReceiverTabs()->Active()->DongEdit()->text(), "서울특별시 중구 명동");
    ClickType(page->NoteEdit(), "문 앞에 놓아 주세요");

    ChooseFirstRoute();
    ASSERT_EQ(frame->notices.size(), 1u); // the route computation notice
    ASSERT_GE(order.route.PointCount(), 2u);
    ASSERT_EQ(page->Summary()->count(), 5);
    EXPECT_EQ(page->Summary()->item(0)->text(), "배송지\t\t: 삼성동 ▶ 명동");
    EXPECT_FALSE(page->FareEdit()->text().isEmpty());
    EXPECT_TRUE(page->RouteButton()->isEnabled());

    // The van for the quick legs.
    QTest::mouseClick(page->VehicleButton(2), Qt::LeftButton);
    EXPECT_EQ(order.route.LocalVehicleType(), 2);
    EXPECT_TRUE(page->VehicleButton(2)->isChecked());
    EXPECT_FALSE(page->VehicleButton(1)->isChecked());
    EXPECT_EQ(page->Summary()->item(4)->text(), "배송수단  : 밴");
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

    ASSERT_TRUE(page->LastSubmission().Stored()) << "stopped at " << page->LastSubmission().step;
    EXPECT_EQ(Orders(), before + 1);
    EXPECT_NE(page->InvoiceEdit()->text(), kNoInvoice);
    EXPECT_EQ(page->InvoiceEdit()->text().toStdString(), order.invoice);
    EXPECT_FALSE(page->SubmitButton()->isEnabled());
    EXPECT_EQ(frame->notices.back().subject, FrameNotices::OrderAccepted().subject);
    EXPECT_EQ(messenger.shown.back().mainInstruction, OrderSubmission::kAccepted);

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
    EXPECT_EQ(stored.orderClerkName, "김민준고)");
    EXPECT_EQ(stored.route.LocalVehicleType(), 2);

    // A click on the disabled button stores nothing more; a new order starts empty.
    QTest::mouseClick(page->SubmitButton(), Qt::LeftButton);
    EXPECT_EQ(Orders(), before + 1);
    QTest::mouseClick(page->NewOrderButton(), Qt::LeftButton);
    EXPECT_EQ(page->InvoiceEdit()->text(), kNoInvoice);
    EXPECT_TRUE(page->SubmitButton()->isEnabled());
    EXPECT_TRUE(page->SenderTabs()->Active()->NameEdit()->text().isEmpty());
    EXPECT_EQ(order.receiptId, 0);
}

TEST_F(OrderNewPageTest, CompanyMembersHaveTwoTabsAndEveryControlItsTooltip) {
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
    VCCmpNewOrder_PageCmpInfo* company = page->SenderTabs()->CompanyPage();
    ASSERT_NE(company, nullptr);
    EXPECT_TRUE(company->CompanyEdit()->isReadOnly());

    const struct {
        QWidget* widget;
        const char* title;
    } tips[] = {
        {page->InvoiceEdit(), "송장번호"},
        {page->NewOrderButton(), "새로운 주문"},
        {page->SwapButton(), "보냄/받음 교체"},
        {page->FareEdit(), "배송 예상 비용"},
        {page->RouteButton(), "배송 경로 선택"},
        {page->Summary(), "배송 경로 정보"},
        {page->SubmitButton(), "배송 신청"},
        {page->NoteEdit(), "배송 참고사항"},
        {page->VehicleButton(1), "배송 수단 : 오토바이"},
        {page->VehicleButton(2), "배송 수단 : 밴(봉고)"},
        {page->VehicleButton(3), "배송 수단 : 1톤 트럭"},
        {company->NewDataButton(), "새로운 개인정보"},
        {company->OwnDataButton(), "자신의 개인정보"},
        {company->FavoritesButton(), "자주 사용하는 주소"},
        {company->RegisterButton(), "자주 사용하는 주소 등록"},
        {company->NameEdit(), "고객 이름 (필수)"},
        {company->MobileEdit(), "휴대 전화 (휴대전화나 일반전화중 하나이상은 필수)"},
        {company->FixedLineEdit(), "일반 전화 (휴대전화나 일반전화중 하나이상은 필수)"},
        {company->SearchButton(), "주소 검색(필수)"},
        {company->DongEdit(), "주소 검색(필수)"},
        {company->LotMainEdit(), "주소 번지(필수아님)"},
        {company->LotSubEdit(), "주소 번지(필수아님)"},
        {company->MountainButton(), "주소 산(필수아님)"},
        {company->ExtraAddrEdit(), "세부주소 (필수)"},
        {company->CompanyEdit(), "기업 이름"},
        {company->DepartmentEdit(), "기업내의 부서이름"},
        {company->SectionEdit(), "기업부서내의 위치이름"},
    };
    for (const auto& tip : tips) {
        EXPECT_EQ(TitledToolTip::TitleOf(tip.widget), QString::fromUtf8(tip.title));
        EXPECT_FALSE(TitledToolTip::TextOf(tip.widget).isEmpty()) << tip.title;
        EXPECT_TRUE(tip.widget->toolTip().contains(QString::fromUtf8(tip.title).toHtmlEscaped()))
            << tip.title;
    }
    EXPECT_EQ(TitledToolTip::TextOf(page->SwapButton()), "보내는 정보와 받는 정보를 서로 교체합니다.");

    // Own personal data fills the company member's side.
    QTest::mouseClick(company->OwnDataButton(), Qt::LeftButton);
    EXPECT_EQ(order.sender.custId, "2001");
    EXPECT_FALSE(company->NameEdit()->text().isEmpty());
    EXPECT_EQ(company->CompanyEdit()->text().toStdString(), order.sender.companyName);
}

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
    QTest::mouseClick(page->PreviewButton(), Qt::LeftButton);
    EXPECT_EQ(messenger.shown.back().content, OrderSubmission::kReceiverRegion);

    // Swapping twice gives both sides back.
    QTest::mouseClick(page->SwapButton(), Qt::LeftButton);
    EXPECT_EQ(sender->NameEdit()->text(), "박지호");
    EXPECT_EQ(receiver->NameEdit()->text(), "김민준");
    EXPECT_EQ(receiver->DongEdit()->text(), "서울특별시 강남구 삼성동");
    EXPECT_EQ(sender->LotMainEdit()->text(), "12");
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

TEST_F(OrderNewPageTest, AFavouriteAddressFillsThePage) {
    // The demo customer keeps favourite addresses of his own; the first row is taken.
    MakePage();
    VCCmpNewOrder_PageCustInfo* receiver = page->ReceiverTabs()->Active();
    FavoriteAddr chosen;
    AnswerNextModal<VCPopCmpFavoriteAddr>([&chosen](VCPopCmpFavoriteAddr* list) {
        list->ChooseRow(0);
        ASSERT_TRUE(list->Chosen().has_value());
        chosen = *list->Chosen();
    });
    QTest::mouseClick(receiver->FavoritesButton(), Qt::LeftButton);
    ASSERT_TRUE(chosen.HasDong());
    EXPECT_EQ(order.receiver.dongCode, chosen.DCode);
    EXPECT_EQ(receiver->DongEdit()->text().toStdString(), chosen.DongText());
    EXPECT_EQ(receiver->LotMainEdit()->text().toStdString(),
              chosen.JibunM > 0 ? std::to_string(chosen.JibunM) : "");
    EXPECT_EQ(receiver->ExtraAddrEdit()->text().toStdString(), chosen.ExtraAddr);
    EXPECT_TRUE(OrderEntry::IsRegionComplete(order.receiver));
}

} // namespace
