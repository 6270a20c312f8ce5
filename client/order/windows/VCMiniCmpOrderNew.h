#pragma once

#include "IF_Delegator.h"
#include "OrderSubmission.h"

#include <QWidget>

#include <memory>
#include <string>

class CustomerLookup;
class IFFavoriteAddrWindows;
class IFPageFrame;
class IFRoutePreStep;
class OrderAddrTabControl;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class ReceiptStore;
class RouteQuoter;
class VCMiniDongFinder;
class VCMiniPathSelector;
class VCMiniPhoneFinder;
class VCMiniFavoriteAddr;
struct OrderAddrContext;

// The New order page: the sender's and the receiver's address tabs with the swap button between them,
// the note, the new-order button, the route button with the route summary, the three vehicle buttons, the
// fare with its preview, the submit button and the invoice. It edits the order being entered
// (Services().order) in place and hands it to the submission, which it serves as the view: questions and
// messages through the frame's messenger, the payment window, the order-accepted notice.
// User-interface thread only.
class VCMiniCmpOrderNew : public QWidget, private IFSubmissionView {
    Q_OBJECT
public:
    // `preStep` may be null: the frame's, which asks the quick server for road distances. `favourites` may be
    // null: the signed-in user's favourite-address windows open. Both must outlive the page.
    VCMiniCmpOrderNew(IFPageFrame& frame, const std::string& callCentreTelephone, QWidget* parent = nullptr,
                      IFRoutePreStep* preStep = nullptr, IFFavoriteAddrWindows* favourites = nullptr);
    ~VCMiniCmpOrderNew() override;

    // Commands.
    void NewOrder();
    void Swap();
    void Route();
    void SetVehicle(int32_t vehicleType);
    void FarePreview();
    void Submit();

    // The checked vehicle button's code (1, 2, 3).
    int32_t CheckedVehicle() const;
    // Everything shown again from the order (after it was cleared or replaced).
    void ReloadFromOrder();
    // The sides' place changed: the route was emptied.
    void SidesChanged();

    OrderAddrTabControl* SenderTabs() const { return m_senderTabs; }
    OrderAddrTabControl* ReceiverTabs() const { return m_receiverTabs; }
    QPushButton* SwapButton() const { return m_swap; }
    QLineEdit* NoteEdit() const { return m_note; }
    QPushButton* NewOrderButton() const { return m_newOrder; }
    QPushButton* RouteButton() const { return m_route; }
    QListWidget* Summary() const { return m_summary; }
    QToolButton* VehicleButton(int32_t vehicleType) const { return m_vehicles[vehicleType - 1]; }
    QLineEdit* FareEdit() const { return m_fare; }
    QPushButton* PreviewButton() const { return m_preview; }
    QPushButton* SubmitButton() const { return m_submit; }
    QLineEdit* InvoiceEdit() const { return m_invoice; }
    const SubmissionResult& LastSubmission() const { return m_lastSubmission; }

    static constexpr const char* kDiscardInput =
        "입력 중인 주문 내용이 사라집니다.\n입력한 내용을 지우고 다른 주문 내용으로 바꾸시겠습니까?";
    static constexpr const char* kRouteFailed = "경로생성 실패";
    static constexpr const char* kRouteEndsNeeded =
        "\n출발지와 도착지 정보가 필요합니다.\n출발지와 도착지 정보를 확인 후 시도해주십시오.";
    static constexpr const char* kNoRoute = "\n두 지역 사이에 배송 가능한 경로가 없습니다.";
    static constexpr const char* kPreviewRegion = "지역정보 필요";

    // Tab goes as the page reads: new order, the sender, swap, the receiver, the note, then the right
    // column top to bottom. Kept up to date as the page is shown and its tabs change.
    void ApplyTabOrder();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The submission's view.
    std::string NoteText() override;
    Answer AskNote(const std::string& question) override;
    void FocusNote() override;
    void CopyPagesIntoOrder() override;
    void ReloadPages() override;
    void Caution(const std::string& mainInstruction, const std::string& content) override;
    std::optional<Payment> ChoosePayment(const OrderReceipt& order, bool senderCompany,
                                         bool receiverCompany) override;
    void RouteChanged() override;
    bool Confirm(const std::string& question) override;
    void Message(const std::string& text) override;
    void Accepted(const std::string& invoice) override;

    OrderReceipt& Order() const;
    VCMiniDongFinder& DongFinder();
    VCMiniPathSelector& PathSelector();
    VCMiniPhoneFinder& PhoneFinder();
    VCMiniFavoriteAddr& Destinations();
    void GenerateAndChoose();
    void ShowFareAndSummary();
    void CheckVehicle(int32_t vehicleType);
    // A route pre-step still waiting is no longer wanted: its answer will be dropped.
    void DropPendingRoute();
    // Another order is about to replace the one being entered: with unsaved input the user is asked.
    void AskBeforeReplace(bool& keep);

    IFPageFrame& m_frame;
    IFRoutePreStep* m_preStep;
    std::shared_ptr<IFRoutePreStep> m_ownPreStep;
    std::unique_ptr<CustomerLookup> m_customers;
    std::unique_ptr<RouteQuoter> m_quoter;
    std::unique_ptr<ReceiptStore> m_store;
    std::unique_ptr<OrderSubmission> m_submission;
    std::unique_ptr<IFFavoriteAddrWindows> m_ownFavourites;
    std::unique_ptr<OrderAddrContext> m_context;
    GCDelegator<VCMiniCmpOrderNew> m_changed;
    VCMiniDongFinder* m_ownFinder = nullptr;
    VCMiniPathSelector* m_ownSelector = nullptr;
    VCMiniPhoneFinder* m_ownPhoneFinder = nullptr;
    VCMiniFavoriteAddr* m_ownDestinations = nullptr;

    OrderAddrTabControl* m_senderTabs;
    OrderAddrTabControl* m_receiverTabs;
    QPushButton* m_swap;
    QLineEdit* m_note;
    QPushButton* m_newOrder;
    QPushButton* m_route;
    QListWidget* m_summary;
    QToolButton* m_vehicles[3];
    QLineEdit* m_fare;
    QPushButton* m_preview;
    QPushButton* m_submit;
    QGroupBox* m_invoiceGroup;
    QLineEdit* m_invoice;
    SubmissionResult m_lastSubmission;
    int32_t m_checkedVehicle = OrderEntry::kMotorbike;
    // The ticket of the latest route pre-step; an answer that carries an older one is dropped.
    uint64_t m_routeTicket = 0;
};
