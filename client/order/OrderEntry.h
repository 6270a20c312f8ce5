#pragma once

#include "CustomerStatements.h"
#include "DongLookup.h"
#include "OrderReceipt.h"
#include "RouteQuoter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CarTypeTable;
class CustomerLookup;
class DBSession;

// What an address page holds for its side, as typed: the customer's name and phones, the lot number (two
// texts, as the edits hold them) and the detailed address. The mountain-lot flag and the neighbourhood are
// kept in the side itself (the toggle and the finder set them there).
// Plain value: any thread.
struct SideFields {
    std::string name;
    std::string mobile;
    std::string fixedLine;
    std::string jibunMain;
    std::string jibunSub;
    std::string extraAddr;
};

// The signed-in user as an order records him.
// Plain value: any thread.
struct OrderClerk {
    std::string custId = "0";
    std::string name;
    bool companyMember = false;
    // A member's company and company group (0 for a private customer): the companies he may bill.
    int32_t companyId = 0;
    int32_t companyGroupId = 0;
};

// How an order is paid (the buttons of the payment window).
enum class PaymentMethod { SenderCompany, ReceiverCompany, CashPrepaid, CashCollect, Online };

// The rules of entering an order that the order entry window, its submission and the command line share.
// Pure functions unless they take a session or a look-up: any thread; those follow their collaborators.
namespace OrderEntry {

// The vehicle codes of the quick legs and their names in the route summary.
inline constexpr int32_t kMotorbike = 1;
inline constexpr int32_t kVan = 2;
inline constexpr int32_t kTruck = 3;
// "바이크", "밴", "트럭"; "" for any other code.
const char* VehicleName(int32_t vehicleType);

// The customer is known (ID not "0"), named, and has a valid mobile or fixed-line number.
bool IsCustomerComplete(const OrderParty& side);
// The neighbourhood is named, has a dong code and both coordinates.
bool IsRegionComplete(const OrderParty& side);
// At least two points, a leg between every two consecutive points, legs whose ends are located.
bool IsRouteComplete(const TransPath& route);

// The side takes the chosen neighbourhood when its dong code differs from the side's; the route is then
// emptied (it no longer joins the two ends). False when nothing changed.
bool TakeNeighbourhood(OrderReceipt& order, bool sender, const DongRecord& dong);
// Sender and receiver exchange everything they hold; the route is emptied.
void SwapSides(OrderReceipt& order);
// The order holds the route from now on (leg data reset to defaults, one entry per leg).
void TakeRoute(OrderReceipt& order, const TransPath& route);
// Empties the route (and what its legs store).
void ClearRoute(OrderReceipt& order);

// A page copies what it holds into its side: a known customer's changed name and phones are written to
// the customer (CustomerLookup keeps them up to date), a new one's just held; when both the name and the
// phones of a known customer were typed over, the side holds another person and no longer that customer; the
// lot number and detailed address are held as typed. With a neighbourhood, the lot table is asked for the
// lot's place: a located lot gives the side its coordinates, otherwise the side has the neighbourhood's.
// False when the customer could not be kept up to date (the typed values are held all the same).
bool CopySideFields(OrderParty& side, const SideFields& typed, CustomerLookup& customers, DBSession& work);
// What a page shows of its side.
SideFields FieldsOf(const OrderParty& side);
// The typed customer of a side, for saving it as a customer.
SideEntry EntryOf(const OrderParty& side);

// The route request for the order's two ends, its goods (one parcel when it has none), the vehicle of the
// quick legs, the payer and the two customers' companies and discount blocks.
QuoteRequest RouteRequest(const OrderReceipt& order, int32_t vehicleType, const CvOldDateTime& moment);
// The route takes the two sides' companies and discount blocks, as a quote for those customers copies them.
void TakeSideCustomers(TransPath& route, const OrderReceipt& order);
// A customer address point of the side's neighbourhood.
PathPoint EndPoint(const OrderParty& side);
// The point takes the side's neighbourhood, its names and coordinates.
void TakeAddress(PathPoint& point, const OrderParty& side);
// The payer of the route's discounts.
PayerSide PayerOf(const OrderReceipt& order);

// The five summary lines of the order's route (route, departure, arrival, duration, vehicle).
std::array<std::string, 5> SummaryLines(const OrderReceipt& order);
// The route's total fare (base + extras total − discounts, over the legs as they are stored), the one
// total an order shows and records wherever it is printed, shown or billed.
int64_t TotalFare(const TransPath& route);

// The payment window's choice recorded in the order: company settlement (the amount due and the day) on
// the paying side, cash in advance or on delivery on every leg, or an online transfer with the remitter's
// name. The previous trust and online payments are cleared first; the payer side follows the method
// (the receiver pays for his company's settlement and for cash on delivery).
void RecordPayment(OrderReceipt& order, PaymentMethod method, const std::string& remitter,
                   const CvOldDateTime& now);
// The trust and online payments cleared (before the payment window opens).
void ClearPayments(OrderReceipt& order);
// The amount due brought up to the route's total: the order's total cost and a company settlement's amount.
void UpdateAmountDue(OrderReceipt& order);
// Company settlement is offered to a side that belongs to a company only when the signed-in user is a
// member of that company or of its company group. False as well when the company's group cannot be read.
bool MaySettleAsCompany(const OrderParty& side, const OrderClerk& clerk, CustomerLookup& customers);

// "<name>기)" for a company member, "<name>고)" for a private customer.
std::string ClerkName(const OrderClerk& clerk);
// The rider note: the trimmed note, with "(department section)" of a company receiver appended.
std::string RiderNote(const std::string& note, const OrderParty& receiver);

// The user who signs in as `loginId`: a valid company member (V_CMP_UserValidList, with his company and its
// group) or a private customer (Customer.MiniID), with his customer number and name. Common catalog; joins a
// unit the thread holds.
LookupResult ClerkOfLogin(DBSession& common, const std::string& loginId, OrderClerk& out);

// A typed text that cannot be stored as typed: which field, and why.
struct TextProblem {
    const char* field;  // as the command line names it: "sender name", "note", ...
    const char* label;  // as the window names it
    const char* reason; // "holds a NUL byte", "is not UTF-8", "holds a control character"
};
// Why a text cannot be stored: nullptr when it is UTF-8 without NUL bytes or control characters (a note
// may hold line breaks).
const char* TextRefusal(std::string_view text, bool lineBreaks = false);
// The first of the order's typed texts (names, phones, lots, addresses, the note given, the remitter)
// that cannot be stored as typed; nothing when all can. Such a text is refused rather than cut or changed.
std::optional<TextProblem> BadText(const OrderReceipt& order, std::string_view note);

// One bound of the goods: the field's names, its largest value (the smallest is 0).
struct GoodsBound {
    const char* field; // as the command line names it
    const char* label; // as the window names it
    int32_t largest;
};
// The first goods field outside its bound, or nothing. Larger goods would price beyond what an order can
// store, so they are refused rather than clamped.
std::optional<GoodsBound> GoodsOutOfBounds(const OrderGoods& goods, int32_t* value = nullptr);

// A new order: the record emptied, no invoice, one parcel.
void ResetOrder(OrderReceipt& order);

} // namespace OrderEntry
