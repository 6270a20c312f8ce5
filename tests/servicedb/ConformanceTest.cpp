// Every statement the client runs, filled with sample values the way its data-access functions fill them,
// run on its catalog through DBSession/DBRecordSet on both engines: it must run, and every column the
// client reads must be there and be readable by the reader the client uses for it.
#include "DemoDatabase.h"
#include "DemoWorld.h"
#include "SqlQuote.h"

#include <map>

namespace {
// The typed reader the client uses for a column. Readable maps each kind to one GetFieldValue
// overload.
enum class Kind { Int32, Int64, Real, Text, Time };

// A column the client reads, with its name as the client spells it. The name is matched against
// result columns case-insensitively.
struct Col {
    const char* name;
    Kind kind;
};

// One statement to run. what labels it in failure traces, and catalog picks the work or common
// session.
struct Case {
    const char* what;
    Catalog catalog;
    std::string sql;
    std::vector<Col> columns;
    bool needsRows = true;      // false: may come back empty (a write, or a look-up for a missing key)
    bool commitsItself = false; // commits in steps, so it runs outside a transaction (and is kept)
    bool ownerOnly = false;     // the service's own maintenance, which the owner runs, never a client
};

// Short aliases keep the case table compact. W selects the work session and C the common one.
constexpr Catalog W = Catalog::QUICKWork;
constexpr Catalog C = Catalog::KCommon;
constexpr Kind I = Kind::Int32;
constexpr Kind L = Kind::Int64;
constexpr Kind R = Kind::Real;
constexpr Kind S = Kind::Text;
constexpr Kind D = Kind::Time;

// Fills the template's %d, %f, %I64d and %s slots from the arguments in order.
std::string Fmt(std::string_view sqlTemplate, std::initializer_list<SqlArg> args) {
    return SqlFormat(sqlTemplate, args);
}
// Puts text into the statement as it stands. It is used for table and procedure names, NULL, and
// patterns or dates that already carry their quotes, where an ordinary string argument is filled
// in as a value.
SqlArg Frag(const std::string& text) {
    return SqlArg::Fragment(text);
}

// Shared by the quick, train and bus timetables, which have the same shape.
const std::vector<Col> kTimeTableCols = {
    {"SID", I},      {"FromAgentCode", I}, {"ToAgentCode", I}, {"FromTime", D}, {"ToTime", D},
    {"Monday", I},   {"Tuesday", I},       {"Wednesday", I},   {"Thursday", I}, {"Friday", I},
    {"Saturday", I}, {"Sunday", I},        {"IsFast", I}};
// Shared by the three goods extra-cost tables.
const std::vector<Col> kGoodExtraCols = {{"SID", I},        {"MinTopLine", I}, {"MaxTopLine", I},
                                         {"MinSumLine", I}, {"MaxSumLine", I}, {"MinWeight", I},
                                         {"MaxWeight", I},  {"ExtraRate", I},  {"ExtraCost", I}};
// Every column the client reads from an order's main row. The list is used for the live table and
// for its history copy.
const std::vector<Col> kMainCols = {{"ReceiptID", L},
                                    {"Invoice", S},
                                    {"LastPathOrder", I},
                                    {"IsFromPayBasis", I},
                                    {"IsReceiptMini", I},
                                    {"FromCustID", I},
                                    {"ToCustID", I},
                                    {"FromCustName", S},
                                    {"ToCustName", S},
                                    {"SettleCustName", S},
                                    {"FromExtraAddr", S},
                                    {"FromJibun_M", I},
                                    {"FromJibun_S", I},
                                    {"FromSAN", I},
                                    {"ToExtraAddr", S},
                                    {"ToJibun_M", I},
                                    {"ToJibun_S", I},
                                    {"ToSAN", I},
                                    {"FromPublicPhone", S},
                                    {"FromMobilePhone", S},
                                    {"ToPublicPhone", S},
                                    {"ToMobilePhone", S},
                                    {"SettlePhone", S},
                                    {"FromCompanyID", I},
                                    {"ToCompanyID", I},
                                    {"FromCompanyName", S},
                                    {"ToCompanyName", S},
                                    {"CmpSpecFromDepartId", I},
                                    {"CmpSpecFromDepartName", S},
                                    {"CmpSpecFromSectionId", I},
                                    {"CmpSpecFromSectionName", S},
                                    {"CmpSpecToDepartId", I},
                                    {"CmpSpecToDepartName", S},
                                    {"CmpSpecToSectionId", I},
                                    {"CmpSpecToSectionName", S},
                                    {"OrderTime", D},
                                    {"OrderClerkID", I},
                                    {"OrderClerkNo", I},
                                    {"OrderClerkName", S},
                                    {"LastModifiedTime", D},
                                    {"LastModifiedClerkID", I},
                                    {"LastModifiedClerkNo", I},
                                    {"LastModifiedClerkName", S},
                                    {"CommentRider", S},
                                    {"CommentAgent", S},
                                    {"IncludeBoxGrpID", L},
                                    {"MiniReceiptCustID", I},
                                    {"ReservationPickupTime", D},
                                    {"ReservationPickdownTime", D},
                                    {"IsCancel", I},
                                    {"IsAccident", I},
                                    {"IsReceiptWeb", I}};
// The payment columns of an order's main cash row.
const std::vector<Col> kMainCashCols = {
    {"ReceiptID", L},       {"FromTrustPay", I},      {"ToTrustPay", I},      {"FromTrustPayDate", D},
    {"ToTrustPayDate", D},  {"FromOnlinePay", I},     {"ToOnlinePay", I},     {"FromOnlinePayName", S},
    {"ToOnlinePayName", S}, {"FromOnlinePayDate", D}, {"ToOnlinePayDate", D}, {"FastExtraCost", I},
    {"TotalCost", I},       {"NonAcceptCost", I},     {"LastModifiedTime", D}};
// One row per leg of an order, keyed by ReceiptID and PathOrder.
const std::vector<Col> kDetailCols = {
    {"ReceiptID", L},       {"PathOrder", I},    {"FromDongCode", S},   {"ToDongCode", S},
    {"FromSiDoName", S},    {"FromSiguName", S}, {"FromDongName", S},   {"ToSiDoName", S},
    {"ToSiguName", S},      {"ToDongName", S},   {"FromAgentCode", I},  {"ToAgentCode", I},
    {"FromAgentName", S},   {"ToAgentName", S},  {"FromAgentType", I},  {"ToAgentType", I},
    {"RsptFromTime", D},    {"RsptToTime", D},   {"ReceiptTime", D},    {"RealFromTime", D},
    {"RealToTime", D},      {"HandoverTime", D}, {"ReceiptClerkID", I}, {"HandoverClerkID", I},
    {"LastModifiedTime", D}};
// The cost breakdown of each leg.
const std::vector<Col> kDetailCashCols = {
    {"ReceiptID", L},         {"PathOrder", I},       {"FromCash", I},
    {"FromCard", I},          {"ToCash", I},          {"ToCard", I},
    {"BaseCost", I},          {"ExtraCost", I},       {"DiscountCost", I},
    {"IsGoodExtra", I},       {"IsNightExtra", I},    {"IsFastExtra", I},
    {"IsCmpGoodDiscount", I}, {"IsPathDiscount", I},  {"IsQuickLevelDiscount", I},
    {"PaymentType", I},       {"LastModifiedTime", D}};
// The coordinates and distance of each leg. These are read as Real.
const std::vector<Col> kDispatchCols = {
    {"ReceiptID", L},      {"PathOrder", I},       {"FromLon", R},
    {"FromLat", R},        {"ToLon", R},           {"ToLat", R},
    {"Distance", R},       {"IsAutoDispatch", I},  {"RsptTransCarType", I},
    {"nAcceptRiderNo", I}, {"LastModifiedTime", D}};
// The package of an order.
const std::vector<Col> kPackageCols = {
    {"ReceiptID", L},    {"GoodCode", I},     {"GoodCount", I},       {"Price", I},
    {"Weight", I},       {"Width", I},        {"Height", I},          {"Depth", I},
    {"IsValuable", I},   {"IsRuin", I},       {"IsDecay", I},         {"GoodName", S},
    {"CmpGoodCodeA", I}, {"CmpGoodNameA", S}, {"CmpGoodSizeA", I},    {"CmpGoodCodeB", I},
    {"CmpGoodNameB", S}, {"CmpGoodSizeB", I}, {"LastModifiedTime", D}};
// The columns both customer-list procedures return.
const std::vector<Col> kCustomerListCols = {{"CustID", I},  {"CustName", S},   {"MobileNo", S},
                                            {"PhoneNo", S}, {"CompanySID", I}, {"CompName", S},
                                            {"WebID", S}};
// Columns shared by personal and company favourites. Each list adds its own owner key below.
const std::vector<Col> kFavouriteCols = {{"UniqueID", I}, {"Alias", S},     {"DCode", S},  {"SDName", S},
                                         {"SGName", S},   {"DName", S},     {"JibunM", I}, {"JibunS", I},
                                         {"SAN", I},      {"ExtraAddr", S}, {"LON", R},    {"LAT", R}};
// Saved destinations of a customer. SID is read as 64-bit.
const std::vector<Col> kDestinationCols = {
    {"SID", L},        {"DongCode", S}, {"FromCustID", I}, {"ToCustID", I},
    {"ToCustName", S}, {"DongName", S}, {"SidoName", S},   {"SiguName", S},
    {"Jibun_M", I},    {"Jibun_S", I},  {"IsSAN", I},      {"ExtraAddr", S},
    {"LON", R},        {"LAT", R},      {"RefCount", I},   {"LastReferencedTime", D}};
// Member cost totals: the sum needs the 64-bit reader and the count the 32-bit one.
const std::vector<Col> kCostCols = {{"TotalCost", L}, {"TotalCount", I}};
// Columns of the order-list view.
const std::vector<Col> kOrderListCols = {
    {"ReceiptID", L},     {"Invoice", S},   {"FromCustName", S}, {"FromMobilePhone", S}, {"ToCustName", S},
    {"ToMobilePhone", S}, {"TotalCost", I}, {"FromLocName", S},  {"ToLocName", S},       {"OrderTime", D}};
// Columns of the company settlement view.
const std::vector<Col> kAdjustCols = {{"ReceiptID", L},
                                      {"OrderTime", D},
                                      {"Invoice", S},
                                      {"FromLocName", S},
                                      {"ToLocName", S},
                                      {"CommentRider", S},
                                      {"CmpSpecFromDepartName", S},
                                      {"CmpSpecToDepartName", S},
                                      {"CmpSpecFromSectionName", S},
                                      {"CmpSpecToSectionName", S},
                                      {"OrderTotalCost", I}};
// Columns of the payout request history view.
const std::vector<Col> kRequestHistoryCols = {
    {"RequestID", L},     {"RequestCustID", I},   {"RequestCustName", S}, {"RequestCustMiniID", S},
    {"RequestTime", D},   {"IsRequestCancel", I}, {"RequestCancel", D},   {"IsPayed", I},
    {"PayClerkNo", I},    {"PayClerkName", S},    {"PayTime", D},         {"IsDenied", I},
    {"DenyTime", D},      {"DenyDesc", S},        {"PayState", I},        {"PayStateName", S},
    {"PayTypeName", S},   {"PayPoint", I},        {"PayAccount", I},      {"BankName", S},
    {"BankAccountNo", S}, {"BankAccountName", S}, {"PayLinkID1", S}};

// The statements, with the sample values of the demo world: customer 1001 (signed in as "minjun"), company 1
// (department 11, section 111), company user 1, neighbourhood 역삼동 (1168010700) in 강남구, live order 75
// and finished order 5.
std::vector<Case> Cases() {
    // Time bounds are relative to today: from sixty days back to the last second of today. They
    // are quoted here because they go in through Frag.
    const std::string from = "'" + KoreaDate(-60) + " 00:00:00'";
    const std::string to = "'" + KoreaDate() + " 23:59:59'";
    // The start of tomorrow, used as an exclusive upper bound.
    const std::string next = "'" + KoreaDate(1) + " 00:00:00'";
    // Left unquoted because it is passed as a string value, not as a fragment.
    const std::string now = KoreaDate() + " 09:15:00";
    // Day bounds for the member cost procedures. They are quoted for Frag.
    const std::string day = "'" + KoreaDate(-60) + "'", today = "'" + KoreaDate() + "'";
    // Neighbourhood codes: dong is the one named in the comment above, district is used for
    // district-level look-ups, and busan is the far end of pairs.
    const std::string dong = "1168010700", district = "1168000000", busan = "2635010100";
    std::vector<Case> c;

    // Clock and engine reference data.
    c.push_back({"clock", W, "select Current_Timestamp AS CURTIME", {{"CURTIME", D}}});
    // The clock is read on both catalogs, and must come back through the date-time reader.
    c.push_back({"clock", C, "select Current_Timestamp AS CURTIME", {{"CURTIME", D}}});
    // Clerk 1 must exist, and its number and name must read as Int32 and Text.
    c.push_back({"clerk number", C, Fmt("SELECT ClerkNo FROM Clerk WHERE SID = %d ", {1}), {{"ClerkNo", I}}});
    c.push_back(
        {"clerk name", C, Fmt("SELECT ClerkName_K FROM Clerk WHERE SID = %d ", {1}), {{"ClerkName_K", S}}});
    // A SELECT * result must still include every column the client reads from it.
    c.push_back({"centres",
                 C,
                 "SELECT * FROM Agent Order by AgentCode",
                 {{"AgentCode", I},
                  {"Name", S},
                  {"Type", I},
                  {"PhoneNo", S},
                  {"ShortCode", S},
                  {"DongCode", S},
                  {"Address", S},
                  {"LON", R},
                  {"LAT", R},
                  {"UseYN", I}}});
    c.push_back({"centre coordinates",
                 C,
                 Fmt("SELECT LON, LAT FROM Agent WHERE AgentCode = %d", {1}),
                 {{"LON", R}, {"LAT", R}}});
    // Centre 1 on day type 1 must have a row.
    c.push_back({"centre hours",
                 C,
                 Fmt("SELECT * FROM AgentRunTime  WHERE AgentCode = %d AND DayType = %d", {1, 1}),
                 {{"AgentStartTime", D}, {"AgentEndTime", D}, {"QuickStartTime", D}, {"QuickEndTime", D}}});
    // Each transit-time setting the client reads must exist, since needsRows defaults to true.
    for (int code : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110}) {
        c.push_back({"transit time",
                     C,
                     Fmt("SELECT Value FROM TransTimeConfig WHERE CFGCode = %d ", {code}),
                     {{"Value", I}}});
    }
    // Value is listed twice, so each cost setting must be readable both as an integer and as a
    // real.
    for (int code :
         {100, 200, 300, 301, 302, 400, 210, 211, 212, 213, 230, 231, 232, 233, 250, 251, 252, 253}) {
        c.push_back({"cost setting",
                     C,
                     Fmt("SELECT Value FROM CostConfig WHERE CFGCode = %d ", {code}),
                     {{"Value", I}, {"Value", R}}});
    }
    // The one authentication setting the client reads.
    c.push_back(
        {"auth setting", C, Fmt("SELECT Value FROM AuthConfig WHERE CFGCode = %d ", {100}), {{"Value", I}}});
    // Start and end times are read by separate statements, for each of the three day types.
    for (int dayType : {0, 1, 2}) {
        c.push_back({"quick hours",
                     C,
                     "SELECT StartTime FROM QuickRunTime WHERE DayType = " + std::to_string(dayType) + " ",
                     {{"StartTime", D}}});
        c.push_back({"quick hours",
                     C,
                     "SELECT EndTime FROM QuickRunTime WHERE DayType = " + std::to_string(dayType) + " ",
                     {{"EndTime", D}}});
    }
    // The table name is appended as text, so each of the three timetables runs the same ordered
    // select.
    for (const char* table : {"QTimeTable", "TTimeTable", "BTimeTable"}) {
        c.push_back({"timetable", W,
                     std::string("SELECT * FROM ") + table + " Order by FromAgentCode, ToAgentCode, FromTime",
                     kTimeTableCols});
    }
    // Distance bands of the quick fare. The distance columns are read as Real.
    c.push_back({"quick bands",
                 W,
                 "SELECT * FROM QBaseCost",
                 {{"SID", I},
                  {"DongCode", S},
                  {"StartDist", R},
                  {"EndDist", R},
                  {"CostDist", R},
                  {"InCityCost", I},
                  {"OutCityCost", I}}});
    // A fare between one pair of centres must exist.
    c.push_back({"train fare",
                 W,
                 Fmt("SELECT Cost FROM TBaseCost WHERE FromAgentCode = %d AND ToAgentCode = %d ", {1, 2}),
                 {{"Cost", I}}});
    c.push_back({"bus fare",
                 W,
                 Fmt("SELECT Cost FROM BBaseCost WHERE FromAgentCode = %d AND ToAgentCode = %d ", {12, 16}),
                 {{"Cost", I}}});
    for (const char* table : {"QGoodExtraCost", "TGoodExtraCost", "BGoodExtraCost"}) {
        // The table name goes in through Frag, since a string argument would become a quoted
        // value.
        c.push_back({"goods extras", W, Fmt("SELECT * FROM %s", {Frag(table)}), kGoodExtraCols});
    }
    for (const char* table : {"QGoodPriceExtraCost", "TGoodPriceExtraCost", "BGoodPriceExtraCost"}) {
        // Price-based extras share one column list across the three transport tables.
        c.push_back({"price extras",
                     W,
                     Fmt("SELECT * FROM %s", {Frag(table)}),
                     {{"SID", I}, {"MinPrice", I}, {"MaxPrice", I}, {"ExtraRate", I}, {"ExtraCost", I}}});
    }
    // The quick night table has a DongCode column that the train and bus tables below lack.
    c.push_back({"quick night extras",
                 W,
                 "SELECT * FROM QNightExtraCost ",
                 {{"SID", I},
                  {"DongCode", S},
                  {"MinTime", D},
                  {"MaxTime", D},
                  {"DayType", I},
                  {"ExtraRate", R},
                  {"ExtraCost", I}}});
    for (const char* table : {"TNightExtraCost", "BNightExtraCost"}) {
        c.push_back({"night extras",
                     W,
                     Fmt("SELECT * FROM %s ", {Frag(table)}),
                     {{"SID", I},
                      {"MinTime", D},
                      {"MaxTime", D},
                      {"DayType", I},
                      {"ExtraRate", R},
                      {"ExtraCost", I}}});
    }
    // Night paths list the centre pairs that night extras apply to.
    for (const char* table : {"TNightExtraPath", "BNightExtraPath"}) {
        c.push_back({"night paths",
                     W,
                     Fmt("SELECT * FROM %s ", {Frag(table)}),
                     {{"SID", I}, {"FromAgentCode", I}, {"ToAgentCode", I}}});
    }
    // Setting code 0 must exist.
    c.push_back({"other quick extra",
                 W,
                 Fmt("SELECT Value FROM QEtcExtraCost WHERE CFGCode = %d", {0}),
                 {{"Value", I}}});
    // Company discounts give a rate and a fixed cost for each transport kind.
    c.push_back({"company discounts",
                 C,
                 Fmt("SELECT * FROM %s ", {Frag("CompanyDiscountItem")}),
                 {{"SID", I},
                  {"CompSID", I},
                  {"ProductName", S},
                  {"QuickRate", R},
                  {"QuickCost", I},
                  {"KTXRate", R},
                  {"KTXCost", I},
                  {"BUSRate", R},
                  {"BUSCost", I}}});
    // Every level from 0 to 10 must have at least one discount row.
    for (int level = 0; level <= 10; ++level) {
        c.push_back({"level discounts",
                     W,
                     Fmt("SELECT * FROM QLevelDiscountCost WHERE QLevel = %d ", {level}),
                     {{"SID", I}, {"QLevel", I}, {"MinCost", I}, {"MaxCost", I}, {"DiscountCost", I}}});
    }
    // The leading space is part of the statement as the client writes it.
    c.push_back({"serving centres",
                 W,
                 Fmt(" SELECT AgentCode, DongCode FROM QTransRegion WHERE DongCode = %s", {district}),
                 {{"AgentCode", I}, {"DongCode", S}}});
    // Procedure calls are run through the same DBRecordSet path on both engines.
    c.push_back({"quick-only pair",
                 W,
                 Fmt("EXEC IsQuickSingleOnlyPath %s, %s", {dong, busan}),
                 {{"IsQuickOnlyPath", I}}});
    // The train path between centres 1 and 7 must exist.
    c.push_back(
        {"train path",
         C,
         Fmt("SELECT Loc1, Loc2, Loc3, Loc4 FROM KTXPath WHERE FromAgentCode = %d AND ToAgentCode = %d",
             {1, 7}),
         {{"Loc1", I}, {"Loc2", I}, {"Loc3", I}, {"Loc4", I}}});
    c.push_back(
        {"bus path",
         C,
         Fmt("SELECT Loc1, Loc2 FROM BusPath WHERE FromAgentCode = %d AND ToAgentCode = %d", {12, 16}),
         {{"Loc1", I}, {"Loc2", I}}});
    c.push_back({"goods",
                 W,
                 "SELECT * FROM Good Order by GoodType, GoodName",
                 {{"GoodCode", I}, {"GoodName", S}, {"GoodType", I}, {"ShortCode", S}}});
    // Each reference list is read in full, in the client's order.
    c.push_back({"vehicle types",
                 C,
                 "SELECT * FROM TransCarType Order by CarTypeID",
                 {{"CarTypeID", I}, {"CarTypeName", S}}});
    c.push_back({"holidays",
                 C,
                 "SELECT * FROM Holiday Order by SID Desc",
                 {{"SID", I}, {"Holiday", D}, {"Description", S}}});
    // Banks are ordered by name.
    c.push_back(
        {"banks", C, "SELECT * FROM CCM_BankCode Order by BankName", {{"BankCode", I}, {"BankName", S}}});

    // Fares.
    c.push_back(
        {"company fixed fare",
         W,
         Fmt("EXEC GetCompanyFixedQBaseCost %d, %s, %s, %d, %d, %d", {1, dong, "1156010200", 0, 0, 1}),
         {{"QuickCost", I}}});
    // Customer 0 asks for the fare history without a specific customer.
    c.push_back({"fare history",
                 C,
                 Fmt("EXEC GetCustQHistoryBaseCost %d, %s, %s, %d, %d, %d", {0, dong, "1111011000", 0, 0, 1}),
                 {{"QBaseCost", I}}});
    c.push_back({"customer fixed fare",
                 W,
                 Fmt("EXEC GetCustomerFixedQBaseCost %s, %s, %d, %d, %d", {dong, "1150010600", 0, 0, 1}),
                 {{"QuickCost", I}}});
    // A write, so it carries no columns and may return no rows.
    c.push_back(
        {"record fare history",
         C,
         Fmt("EXEC SetCustQHistoryBaseCost %d, %s, %s, %d, %d, %d, %d", {1001, dong, busan, 0, 1, 1, 15500}),
         {},
         false});

    // Orders: invoice, the six receipt tables, reading back, modification.
    c.push_back({"region code",
                 W,
                 Fmt(" SELECT RegionCode FROM SiGu WHERE DongCode = %s ", {district}),
                 {{"RegionCode", S}}});
    // Returns the next sequence number for the given day and prefixes.
    c.push_back({"invoice number",
                 W,
                 Fmt(" EXEC CreateNewInvoice %d, %d, %d, %s, %s ", {2026, 3, 7, "SGN", "BHD"}),
                 {{"SeqNo", I}}});
    // The order insert fills 48 columns in one statement. The apostrophe in the address tests
    // quoting, and the 64-bit slot takes int64_t{0}. Like every case, it is rolled back
    // afterwards.
    c.push_back(
        {"new order",
         W,
         Fmt("INSERT INTO ReceiptMain (Invoice, LastPathOrder, IsFromPayBasis, IsReceiptMini, FromCustID, "
             "ToCustID, "
             "FromCustName, ToCustName, SettleCustName, FromExtraAddr, FromJibun_M, FromJibun_S, FromSAN, "
             "ToExtraAddr, "
             "ToJibun_M, ToJibun_S, ToSAN, FromPublicPhone, FromMobilePhone, ToPublicPhone, ToMobilePhone, "
             "SettlePhone, "
             "FromCompanyID, ToCompanyID, FromCompanyName, ToCompanyName, CmpSpecFromDepartId, "
             "CmpSpecFromDepartName, "
             "CmpSpecFromSectionId, CmpSpecFromSectionName, CmpSpecToDepartId, CmpSpecToDepartName, "
             "CmpSpecToSectionId, "
             "CmpSpecToSectionName, OrderTime, OrderClerkID, OrderClerkNo, OrderClerkName, LastModifiedTime, "
             "LastModifiedClerkID, LastModifiedClerkNo, LastModifiedClerkName, CommentRider, CommentAgent, "
             "IncludeBoxGrpID, MiniReceiptCustID, ReservationPickupTime, ReservationPickdownTime) VALUES "
             "(%s, %d, %d, "
             "%d, %d, %d, %s, %s, %s, %s, %d, %d, %d, %s, %d, %d, %d, %s, %s, %s, %s, %s, %d, %d, %s, %s, "
             "%d, %s, %d, %s, "
             "%d, %s, %d, %s, %s, %d, %d, %s, %s, %d, %d, %s, %s, %s, %I64d, %d, %s, %s)",
             {"SGN-BHD-070001",
              1,
              1,
              1,
              1001,
              1003,
              "김민준",
              "박지호",
              "김민준",
              "",
              736,
              12,
              0,
              "O'Neil 402호",
              0,
              0,
              1,
              "",
              "01020251001",
              "",
              "01020251003",
              "01020251001",
              0,
              0,
              "",
              "",
              0,
              "",
              0,
              "",
              0,
              "",
              0,
              "",
              now,
              0,
              0,
              "김민준고)",
              now,
              0,
              0,
              "김민준고)",
              "",
              "",
              int64_t{0},
              1001,
              now,
              now}),
         {},
         false});
    // May be empty: the insert above was rolled back in its own transaction, so the new row is
    // already gone.
    c.push_back({"new order id",
                 W,
                 Fmt(" SELECT ReceiptID FROM ReceiptMain WHERE Invoice = %s AND LastModifiedTime = %s",
                     {"SGN-BHD-070001", now}),
                 {{"ReceiptID", L}},
                 false});
    // Each probe must find live order 75 in that table.
    for (const char* table : {"ReceiptMainCash"}) {
        c.push_back({"probe cash",
                     W,
                     Fmt(" SELECT ReceiptID From %s WHERE ReceiptID = %I64d ", {Frag(table), int64_t{75}}),
                     {{"ReceiptID", L}}});
    }
    // The new rows use receipt 900001. Unset dates go in as the NULL fragment and empty names as
    // string values.
    c.push_back({"new cash row",
                 W,
                 Fmt("INSERT INTO ReceiptMainCash (ReceiptID, FromTrustPay, ToTrustPay, FromTrustPayDate, "
                     "ToTrustPayDate, "
                     "FromOnlinePay, ToOnlinePay, FromOnlinePayName, ToOnlinePayName, FromOnlinePayDate, "
                     "ToOnlinePayDate, "
                     "FastExtraCost, TotalCost, NonAcceptCost, LastModifiedTime) VALUES (%I64d, %d, %d, %s, "
                     "%s, %d, %d, %s, "
                     "%s, %s, %s, %d, %d, %d, %s)",
                     {int64_t{900001}, 0, 0, Frag("NULL"), Frag("NULL"), 0, 0, "", "", Frag("NULL"),
                      Frag("NULL"), 0, 15000, 0, now}),
                 {},
                 false});
    // The date passed through KoreaDate() is a string value, not a fragment.
    c.push_back({"cash update",
                 W,
                 Fmt("Update %s SET  FromTrustPay = %d, ToTrustPay = %d,  FromTrustPayDate = %s, "
                     "ToTrustPayDate = %s,  "
                     "FromOnlinePay = %d, ToOnlinePay = %d,  FromOnlinePayName = %s, ToOnlinePayName = %s,  "
                     "FromOnlinePayDate = %s, ToOnlinePayDate = %s,  FastExtraCost = %d, TotalCost = %d, "
                     "NonAcceptCost = %d, "
                     "LastModifiedTime = %s WHERE ReceiptID = %I64d ",
                     {Frag("ReceiptMainCash"), 0, 0, Frag("NULL"), Frag("NULL"), 15000, 0, "김민준", "",
                      KoreaDate(), Frag("NULL"), 0, 15000, 0, now, int64_t{75}}),
                 {},
                 false});
    // Leg 1 of order 75 must exist in each of the three per-leg tables.
    for (const char* table : {"ReceiptDetail", "ReceiptDetailCash", "ReceiptDispatch"}) {
        c.push_back({"probe leg",
                     W,
                     Fmt(" SELECT ReceiptID From %s  WHERE ReceiptID = %I64d AND PathOrder = %d",
                         {Frag(table), int64_t{75}, 1}),
                     {{"ReceiptID", L}}});
    }
    // The leg insert mixes fragment NULLs for unset times with now for the set ones.
    c.push_back(
        {"new leg",
         W,
         Fmt("INSERT INTO ReceiptDetail (ReceiptID, PathOrder, FromDongCode, ToDongCode, FromSiDoName, "
             "FromSiguName, "
             "FromDongName, ToSiDoName, ToSiguName, ToDongName, FromAgentCode, ToAgentCode, FromAgentName, "
             "ToAgentName, FromAgentType, ToAgentType, RsptFromTime, RsptToTime, ReceiptTime, RealFromTime, "
             "RealToTime, HandoverTime, ReceiptClerkID, HandoverClerkID, LastModifiedTime) VALUES (%I64d, "
             "%d, %s, %s, "
             "%s, %s, %s, %s, %s, %s, %d, %d, %s, %s, %d, %d, %s, %s, %s, %s, %s, %s, %d, %d, %s)",
             {int64_t{900001},
              1,
              dong,
              busan,
              "서울특별시",
              "강남구",
              "역삼동",
              "부산광역시",
              "해운대구",
              "우동",
              0,
              0,
              "",
              "",
              3,
              3,
              now,
              now,
              Frag("NULL"),
              Frag("NULL"),
              Frag("NULL"),
              Frag("NULL"),
              0,
              0,
              now}),
         {},
         false});
    // Moves leg 1 of order 75 between centres, mirroring the client's modify path.
    c.push_back(
        {"leg update",
         W,
         Fmt("UPDATE %s SET FromDongCode = %s, ToDongCode = %s, FromSiDoName = %s, FromSiguName = %s, "
             "FromDongName = %s, ToSiDoName = %s, ToSiguName = %s, ToDongName = %s, FromAgentCode = %d, "
             "ToAgentCode = %d, FromAgentName = %s, ToAgentName = %s, FromAgentType = %d, ToAgentType = %d, "
             "RsptFromTime = %s, RsptToTime = %s, ReceiptTime = %s, RealFromTime = %s, RealToTime = %s, "
             "HandoverTime = %s, ReceiptClerkID = %d, HandoverClerkID = %d, LastModifiedTime = %s "
             "WHERE ReceiptID = %I64d AND PathOrder = %d",
             {Frag("ReceiptDetail"),
              dong,
              busan,
              "서울특별시",
              "강남구",
              "역삼동",
              "부산광역시",
              "해운대구",
              "우동",
              0,
              1,
              "",
              "서울역 KTX센터",
              3,
              1,
              now,
              now,
              Frag("NULL"),
              Frag("NULL"),
              Frag("NULL"),
              Frag("NULL"),
              0,
              0,
              now,
              int64_t{75},
              1}),
         {},
         false});
    // The cash row of the new leg, with 17 slots filled.
    c.push_back({"new leg cash",
                 W,
                 Fmt("INSERT INTO ReceiptDetailCash (ReceiptID, PathOrder, FromCash, FromCard, ToCash, "
                     "ToCard, BaseCost, "
                     "ExtraCost, DiscountCost, IsGoodExtra, IsNightExtra, IsFastExtra, IsCmpGoodDiscount, "
                     "IsPathDiscount, "
                     "IsQuickLevelDiscount, PaymentType, LastModifiedTime) VALUES (%I64d, %d, %d, %d, %d, "
                     "%d, %d, %d, %d, %d, "
                     "%d, %d, %d, %d, %d, %d, %s)",
                     {int64_t{900001}, 1, 15000, 0, 0, 0, 15000, 0, 0, 0, 0, 0, 0, 0, 0, 1, now}),
                 {},
                 false});
    // The leg cash update changes the payment type, and leaves the cost flags at zero.
    c.push_back(
        {"leg cash update",
         W,
         Fmt("UPDATE %s SET FromCash = %d, FromCard = %d, ToCash = %d, ToCard = %d, BaseCost = %d, ExtraCost "
             "= %d, "
             "DiscountCost = %d, IsGoodExtra = %d, IsNightExtra = %d, IsFastExtra = %d, IsCmpGoodDiscount = "
             "%d, "
             "IsPathDiscount = %d, IsQuickLevelDiscount = %d, PaymentType = %d, LastModifiedTime = %s "
             "WHERE ReceiptID = %I64d AND PathOrder = %d",
             {Frag("ReceiptDetailCash"), 0, 0, 0, 0, 15000, 0, 0, 0, 0, 0, 0, 0, 0, 2, now, int64_t{75}, 1}),
         {},
         false});
    // %f fills the coordinates and distance.
    c.push_back(
        {"new dispatch",
         W,
         Fmt("INSERT INTO ReceiptDispatch (ReceiptID, PathOrder, FromLon, FromLat, ToLon, ToLat, Distance, "
             "IsAutoDispatch, RsptTransCarType, LastModifiedTime) VALUES (%I64d, %d, %f, %f, %f, %f, %f, %d, "
             "%d, %s)",
             {int64_t{900001}, 1, 45734000.0, 13500000.0, 46580000.0, 12658000.0, 325.5, 1, 1, now}),
         {},
         false});
    // Tabs and uneven spacing are kept as the client writes them. Both engines must accept them.
    c.push_back(
        {"dispatch update",
         W,
         Fmt(" UPDATE %s SET  FromLon = %f\t,FromLat = %f  ,ToLon = %f\t,ToLat = %f\t,Distance = %f, "
             "IsAutoDispatch = %d, RsptTransCarType = %d ,LastModifiedTime = %s  WHERE ReceiptID = %I64d AND "
             "PathOrder = %d ",
             {Frag("ReceiptDispatch"), 45734000.0, 13500000.0, 46580000.0, 12658000.0, 12.5, 1, 2, now,
              int64_t{75}, 1}),
         {},
         false});
    // Order 75 must have a package row.
    c.push_back({"probe package",
                 W,
                 Fmt(" SELECT ReceiptID From %s  WHERE ReceiptID = %I64d ", {Frag("Package"), int64_t{75}}),
                 {{"ReceiptID", L}}});
    // The package insert includes a text good name and empty company goods names.
    c.push_back(
        {"new package",
         W,
         Fmt("INSERT INTO Package (ReceiptID, GoodCode, GoodCount, Price, Weight, Width, Height, Depth, "
             "IsValuable, "
             "IsRuin, IsDecay, GoodName, CmpGoodCodeA, CmpGoodNameA, CmpGoodSizeA, CmpGoodCodeB, "
             "CmpGoodNameB, "
             "CmpGoodSizeB, LastModifiedTime) VALUES (%I64d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %s, %d, "
             "%s, %d, "
             "%d, %s, %d, %s)",
             {int64_t{900001}, 2, 1, 30000, 2, 30, 20, 10, 0, 0, 0, "소형 박스", 0, "", 0, 0, "", 0, now}),
         {},
         false});
    // The package update rewrites every package field of order 75.
    c.push_back(
        {"package update",
         W,
         Fmt("UPDATE %s SET GoodCode = %d, GoodCount = %d, Price = %d, Weight = %d, Width = %d, Height = %d, "
             "Depth = %d, IsValuable = %d, IsRuin = %d, IsDecay = %d, GoodName = %s, CmpGoodCodeA = %d, "
             "CmpGoodNameA = %s, CmpGoodSizeA = %d, CmpGoodCodeB = %d, CmpGoodNameB = %s, CmpGoodSizeB = %d, "
             "LastModifiedTime = %s WHERE ReceiptID = %I64d",
             {Frag("Package"), 2, 1,  30000, 2, 30, 20, 10,  0,          0, 0,
              "소형 박스",     0, "", 0,     0, "", 0,  now, int64_t{75}}),
         {},
         false});
    // Runs the same reads and main update twice: with no prefix on the work catalog for live order
    // 75, and with the "H" history tables on the common catalog for finished order 5.
    for (const auto& [P, catalog, id] : {std::tuple{"", W, int64_t{75}}, std::tuple{"H", C, int64_t{5}}}) {
        // Copied to std::string so that the prefix can be concatenated with table names.
        std::string p = P;
        c.push_back({"read main", catalog,
                     Fmt("SELECT * FROM %s  WHERE ReceiptID = %I64d ", {Frag(p + "ReceiptMain"), id}),
                     kMainCols});
        c.push_back({"read cash", catalog,
                     Fmt("SELECT * FROM %s   WHERE ReceiptID = %I64d ", {Frag(p + "ReceiptMainCash"), id}),
                     kMainCashCols});
        c.push_back({"read legs", catalog,
                     Fmt("SELECT * FROM %s WHERE ReceiptID = %I64d Order by PathOrder",
                         {Frag(p + "ReceiptDetail"), id}),
                     kDetailCols});
        c.push_back({"read leg cash", catalog,
                     Fmt("SELECT * FROM %s WHERE ReceiptID = %I64d Order by PathOrder",
                         {Frag(p + "ReceiptDetailCash"), id}),
                     kDetailCashCols});
        c.push_back({"read dispatch", catalog,
                     Fmt("SELECT * FROM %s WHERE ReceiptID = %I64d Order by PathOrder",
                         {Frag(p + "ReceiptDispatch"), id}),
                     kDispatchCols});
        c.push_back({"read package", catalog,
                     Fmt("SELECT * FROM %s WHERE ReceiptID = %I64d", {Frag(p + "Package"), id}),
                     kPackageCols});
        // The main update must also run against the history table, since the client edits finished
        // orders the same way.
        c.push_back({"main update",
                     catalog,
                     Fmt("UPDATE %s SET IsFromPayBasis = %d, LastPathOrder = %d, IsReceiptMini = %d, "
                         "FromCustID = %d, "
                         "ToCustID = %d, FromCustName = %s, ToCustName = %s, SettleCustName = %s, "
                         "FromExtraAddr = %s, "
                         "FromJibun_M = %d, FromJibun_S = %d, FromSAN = %d, ToExtraAddr = %s, ToJibun_M = "
                         "%d, ToJibun_S = %d, "
                         "ToSAN = %d, FromPublicPhone = %s, FromMobilePhone = %s, ToPublicPhone = %s, "
                         "ToMobilePhone = %s, "
                         "SettlePhone = %s, FromCompanyID = %d, ToCompanyID = %d, FromCompanyName = %s, "
                         "ToCompanyName = %s, "
                         "LastModifiedTime = %s, LastModifiedClerkID = %d, LastModifiedClerkNo = %d, "
                         "LastModifiedClerkName = %s, CommentRider = %s, CommentAgent = %s, "
                         "ReservationPickupTime = %s, "
                         "ReservationPickdownTime = %s WHERE ReceiptID = %I64d",
                         {Frag(p + "ReceiptMain"),
                          1,
                          1,
                          1,
                          1001,
                          1003,
                          "김민준",
                          "박지호",
                          "김민준",
                          "",
                          0,
                          0,
                          0,
                          "",
                          0,
                          0,
                          0,
                          "",
                          "01020251001",
                          "",
                          "01020251003",
                          "",
                          0,
                          0,
                          "",
                          "",
                          now,
                          0,
                          0,
                          "김민준고)",
                          "문 앞에 두세요",
                          "",
                          now,
                          now,
                          id}),
                     {},
                     false});
    }
    // Order 75 must be found among live orders.
    c.push_back({"find live order",
                 W,
                 Fmt(" SELECT ReceiptID From ReceiptMain WHERE ReceiptID = %I64d ", {int64_t{75}}),
                 {{"ReceiptID", L}}});
    // The finished order also carries its history key, read as 64-bit.
    c.push_back({"find finished order",
                 C,
                 Fmt(" SELECT ReceiptID, HistoryID From HReceiptMain WHERE ReceiptID = %I64d ", {int64_t{5}}),
                 {{"ReceiptID", L}, {"HistoryID", L}}});
    // The EXEC keyword is written in the client's mixed case.
    c.push_back({"order changed", W, Fmt("Exec OrderAddToModify %I64d", {int64_t{75}}), {}, false});
    // The rider number of leg 1 of order 75.
    c.push_back({"rider of a leg",
                 W,
                 Fmt("EXEC GetQuickTransferringRiderNo %I64d, %d", {int64_t{75}, 1}),
                 {{"RiderNo", I}}});

    // Neighbourhoods.
    c.push_back({"provinces", W, "SELECT * FROM SiDo", {{"SiDo", S}, {"DongCode", S}}});
    // The LIKE patterns carry their own quotes and wildcards, so they go in as fragments. The
    // SELECT names Sido and Sigu while the reader asks for SiDo and SiGu, which match only because
    // names are compared case-insensitively.
    c.push_back({"search neighbourhoods",
                 W,
                 Fmt("SELECT DongCode, Sido, Sigu, DongName, LON, LAT FROM Dong  where (Sido LIKE %s OR Sigu "
                     "LIKE %s OR "
                     "DongName LIKE %s) AND DongName IS NOT NULL AND LEN(RTRIM(LTRIM(DongName))) != 0 Order "
                     "by Sido, Sigu, "
                     "DongName",
                     {Frag("'%역삼%'"), Frag("'%역삼%'"), Frag("'%역삼%'")}),
                 {{"DongCode", S}, {"SiDo", S}, {"SiGu", S}, {"DongName", S}, {"LON", R}, {"LAT", R}}});
    // Name, province and district of the neighbourhood are each fetched by their own statement.
    c.push_back({"neighbourhood name",
                 W,
                 Fmt("SELECT DongName FROM Dong where DongCode = %s", {dong}),
                 {{"DongName", S}}});
    c.push_back({"neighbourhood province",
                 W,
                 Fmt("SELECT Sido FROM Dong where DongCode = %s", {dong}),
                 {{"Sido", S}}});
    c.push_back({"neighbourhood district",
                 W,
                 Fmt("SELECT Sigu FROM Dong where DongCode = %s", {dong}),
                 {{"Sigu", S}}});
    // SAN is compared as quoted text, passed as a fragment.
    c.push_back(
        {"lot coordinates",
         W,
         Fmt("SELECT LON, LAT FROM JIBUN where  B_CODE = %s AND SAN = %s AND JIBUN_M = %d AND JIBUN_S = %d ",
             {dong, Frag("'1'"), 736, 12}),
         {{"LON", R}, {"LAT", R}}});

    // Sign-in, registration, settings.
    c.push_back({"private sign-in",
                 C,
                 Fmt("EXEC MINI_Login %s, %s", {DemoWorld::kPrivateLoginID, DemoWorld::kPrivatePassword}),
                 {{"CustID", I}}});
    c.push_back({"company sign-in",
                 C,
                 Fmt("EXEC CMP_UserLoginCheck '%s', '%s' ",
                     {DemoWorld::kCompanyLoginID, DemoWorld::kCompanyPassword}),
                 {{"UserID", I},
                  {"LoginID", S},
                  {"LoginPW", S},
                  {"CompanyID", I},
                  {"CompanyName", S},
                  {"CompanyGroupID", I},
                  {"CompanyGroupName", S},
                  {"CustomerID", I},
                  {"CustomerName", S},
                  {"AuthID", I}}});
    // Customer 1001's name must be readable.
    c.push_back({"customer name",
                 C,
                 Fmt("SELECT CustName FROM Customer WHERE CustID = %d", {1001}),
                 {{"CustName", S}}});
    // Checks whether a sign-in identifier is taken.
    c.push_back({"identifier check", C, Fmt("EXEC MINI_IsExistMiniID %s", {"minjun"}), {{"IsExist", I}}});
    // The new customer's id comes back as NewID.
    c.push_back({"create customer", C, "EXEC AddNewCustomer", {{"NewID", I}}});
    c.push_back({"rename",
                 C,
                 Fmt("UPDATE Customer SET CustName = %s WHERE CustID = %d", {"김민준", 1001}),
                 {},
                 false});
    // A present/absent pair for the same goal: update an existing mobile row, or insert a new one.
    c.push_back({"take mobile (present)",
                 C,
                 Fmt("UPDATE MobilePhone SET CustSID = %d WHERE MobileNo = %s ", {1001, "01020251001"}),
                 {},
                 false});
    c.push_back({"take mobile (absent)",
                 C,
                 Fmt("Insert INTO MobilePhone (CustSID, MobileNo) VALUES( %d, %s )", {1001, "01099998888"}),
                 {},
                 false});
    // Removes the customer's other mobiles.
    c.push_back({"drop other mobiles",
                 C,
                 Fmt("DELETE FROM MobilePhone WHERE CustSID = %d AND MobileNo != %s ", {1001, "01020251001"}),
                 {},
                 false});
    // Sets new sign-in data. It is rolled back, so later sign-in cases still use the demo
    // password.
    c.push_back({"sign-in data",
                 C,
                 Fmt("EXEC MINI_UpdateMiniLoginIDNPassword %d, %s, %s", {1001, "minjun", "new-pass"}),
                 {},
                 false});
    // An empty first argument must be accepted.
    c.push_back({"commission", C, Fmt("EXEC MINI_AddCustomerCommission %s, %s", {"", "yujin"}), {}, false});
    // The quotes are written into the template, so these slots sit inside them.
    c.push_back(
        {"company password", C, Fmt("EXEC CMP_UserChangePW %d, '%s' ", {1, "hanbit5678"}), {}, false});

    // Customers and phones.
    c.push_back(
        {"find customer", C, Fmt("EXEC MINI_GetCustID %s, %s", {"김민준", "01020251001"}), {{"CustID", I}}});
    // Customer 2001 is joined to its mobile and its company. Tabs inside the statement are kept as
    // the client writes them.
    c.push_back(
        {"customer data",
         C,
         Fmt("SELECT  CustID\t,CustName\t,M.MobileNo \t,CompanySID, CMP.CompName, QuickDiscountLevel\t,"
             "QDiscountRate\t,KDiscountRate \t,BDiscountRate FROM Customer AS C  LEFT OUTER JOIN MobilePhone "
             "AS M ON "
             "CustID = CustSID  LEFT OUTER JOIN Company AS CMP\tON CompanySID = CMP.SID  WHERE CustID = %d ",
             {2001}),
         {{"CustID", I},
          {"CustName", S},
          {"MobileNo", S},
          {"CompanySID", I},
          {"CompName", S},
          {"QuickDiscountLevel", I},
          {"QDiscountRate", I},
          {"KDiscountRate", I},
          {"BDiscountRate", I}}});
    // TOP 1 has to run on both engines.
    c.push_back(
        {"current fixed line",
         C,
         Fmt("SELECT TOP 1 PhoneNo FROM PublicPhone WHERE CustSID = %d Order by LastReferenceTime desc",
             {1002}),
         {{"PhoneNo", S}}});
    c.push_back({"company of a customer",
                 C,
                 Fmt("SELECT CompanySID FROM Customer WHERE CustID = %d", {2001}),
                 {{"CompanySID", I}}});
    // Probe, then update or insert, as with mobiles.
    c.push_back({"probe fixed line",
                 C,
                 Fmt("SELECT PhoneNo FROM PublicPhone WHERE PhoneNo = %s", {"0233221002"}),
                 {{"PhoneNo", S}}});
    c.push_back(
        {"take fixed line (present)",
         C,
         Fmt("UPDATE PublicPhone SET CustSID = %d, CmpSID = 0, LastReferenceTime = %s WHERE PhoneNo = %s ",
             {1001, now, "0234561000"}),
         {},
         false});
    c.push_back({"take fixed line (absent)",
                 C,
                 Fmt("INSERT INTO PublicPhone (CustSID, PhoneNo, LastReferenceTime ) VALUES(%d, %s, %s)",
                     {1001, "0212345678", now}),
                 {},
                 false});
    c.push_back({"probe mobile",
                 C,
                 Fmt(" SELECT SID FROM MobilePhone WHERE MobileNo = %s", {"01020251001"}),
                 {{"SID", I}}});
    // Both customer-list procedures share one column list. A search by a formatted phone number
    // must find rows.
    c.push_back({"customers by phone", C, Fmt("EXEC GetCustomerListByPhone %s", {"010-2025-1002"}),
                 kCustomerListCols});
    c.push_back({"customers by name", C, Fmt("EXEC GetCustomerListByName %s", {"김"}), kCustomerListCols});
    c.push_back({"member of a company",
                 C,
                 Fmt("SELECT CustomerID FROM V_CMP_UserValidList WHERE CompanyID = %d ", {1}),
                 {{"CustomerID", I}}});
    // Moving a customer to a company is a write with no result.
    c.push_back(
        {"move to company", C, Fmt("EXEC MoveCustomerToCompanyCustomer %d, %d ", {1009, 4}), {}, false});

    // Favourite addresses.
    c.push_back({"personal favourites", C,
                 Fmt("SELECT * FROM V_MN_CustFavoriteAddressList WHERE CustID = %d", {1001}), [] {
                     // The personal list adds its owner key, CustID, to the shared columns.
                     auto v = kFavouriteCols;
                     v.push_back({"CustID", I});
                     return v;
                 }()});
    c.push_back({"company favourites", C,
                 Fmt("SELECT * FROM V_CMP_FavoriteAddressList WHERE CompanyID = %d", {1}), [] {
                     // The company list adds CompanyID instead.
                     auto v = kFavouriteCols;
                     v.push_back({"CompanyID", I});
                     return v;
                 }()});
    // Shared by the four favourite insert and update procedures. The procedure name goes in as a
    // fragment, and the text slots are quoted in the template itself.
    const char* addTemplate = "EXEC %s %d, '%s', '%s', '%s', '%s', '%s', %d, %d, %d, '%s', %f, %f";
    // The apostrophe in the alias tests the quoted slot.
    c.push_back(
        {"add personal favourite",
         C,
         Fmt(addTemplate, {Frag("MN_CustFavoriteAddr_Insert"), 1001, "O'Neil 사무실", dong, "서울특별시",
                           "강남구", "역삼동", 736, 12, 0, "역삼빌딩 4층", 45734000.0, 13500000.0}),
         {},
         false});
    c.push_back({"change personal favourite",
                 C,
                 Fmt(addTemplate, {Frag("MN_CustFavoriteAddr_Update"), 1, "집", dong, "서울특별시", "강남구",
                                   "역삼동", 736, 12, 0, "역삼아파트 101동 1203호", 45734000.0, 13500000.0}),
                 {},
                 false});
    // Removes favourites 1 and 2, which are rolled back like the other writes.
    c.push_back({"remove personal favourite", C, Fmt("EXEC MN_CustFavoriteAddr_Remove %d", {1}), {}, false});
    c.push_back(
        {"add company favourite",
         C,
         Fmt(addTemplate, {Frag("CMP_FavoriteAddr_Insert"), 1, "여의도 지점", "1156010200", "서울특별시",
                           "영등포구", "여의도동", 0, 0, 0, "여의도빌딩 10층", 45670000.0, 13510000.0}),
         {},
         false});
    c.push_back({"change company favourite",
                 C,
                 Fmt(addTemplate, {Frag("CMP_FavoriteAddr_Update"), 1, "본사", dong, "서울특별시", "강남구",
                                   "삼성동", 159, 0, 0, "한빛타워 12층", 45734000.0, 13500000.0}),
                 {},
                 false});
    c.push_back({"remove company favourite", C, Fmt("EXEC CMP_FavoriteAddr_Remove %d", {2}), {}, false});
    c.push_back(
        {"destinations", C, Fmt("EXEC GetFavoriteCustomerAddr %d, %d", {1001, 1003}), kDestinationCols});
    // A NULL second argument asks for every destination of customer 1001.
    c.push_back(
        {"all destinations", C, Fmt("EXEC GetFavoriteCustomerAddr %d, NULL", {1001}), kDestinationCols});
    // Adds a destination, with coordinates as %f and text fields as string values.
    c.push_back({"add destination",
                 C,
                 Fmt("EXEC AddFavoriteCustomerAddr %d, %d, %d, %s, %d, %d, %d, %s, %f, %f",
                     {1001, 1012, 1, "2623010100", 168, 20, 0, "부전상가 2층 12호", 46530000.0, 12650000.0}),
                 {},
                 false});
    c.push_back(
        {"change destination",
         C,
         Fmt("EXEC UpdateFavoriteCustomerAddr %I64d, %d, %s, %d, %d, %d, %s, %f, %f",
             {int64_t{1}, 1003, busan, 1408, 0, 0, "해운대아파트 105동 801호", 46630000.0, 12650000.0}),
         {},
         false});
    c.push_back(
        {"remove destination", C, Fmt("EXEC RemoveFavoriteCustomerAddr %I64d", {int64_t{2}}), {}, false});

    // Lists: order state and settlement.
    const std::string orderList =
        " SELECT * FROM prc3_QuickWork.MINI_GetOrderList  WHERE (ReceiptTime >= %s AND ReceiptTime <= %s) ";
    // Each variant appends its own conditions to the shared order-list template. The date bounds
    // go in first as fragments.
    c.push_back({"order list, company", C,
                 Fmt(orderList + " AND (FromCompanyID = %d OR ToCompanyID = %d) " +
                         " AND (CmpSpecFromDepartId = %d OR CmpSpecToDepartId = %d) " +
                         " AND (CmpSpecFromSectionId = %d OR CmpSpecToSectionId = %d) ",
                     {Frag(from), Frag(to), 1, 1, 11, 11, 111, 111}),
                 kOrderListCols});
    c.push_back({"order list, sent", C,
                 Fmt(orderList + " AND (FromCustID = %d) ", {Frag(from), Frag(to), 1001}), kOrderListCols});
    c.push_back({"order list, received", C,
                 Fmt(orderList + " AND (ToCustID = %d) ", {Frag(from), Frag(to), 1001}), kOrderListCols});
    // May be empty, since the demo data may hold no order placed for others.
    c.push_back({"order list, for others", C,
                 Fmt(orderList + " AND (OrderCustID = %d AND FromCustID <> %d AND ToCustID <> %d) ",
                     {Frag(from), Frag(to), 1001, 1001, 1001}),
                 kOrderListCols, false});
    c.push_back({"order list, all", C,
                 Fmt(orderList + " AND ((FromCustID = %d) OR (ToCustID = %d) OR (OrderCustID = %d)) ",
                     {Frag(from), Frag(to), 1001, 1001, 1001}),
                 kOrderListCols});
    // Unlike the order list, the settlement window ends before the start of tomorrow rather than
    // at the last second of today.
    const std::string adjust =
        " SELECT * FROM V_CMP_CompanyAdjust WHERE  ( FirstRsptFromTime >= %s AND FirstRsptFromTime < %s ) ";
    c.push_back({"settlement, both", C,
                 Fmt(adjust +
                         " AND ( (FromCompanyID = %d AND IsFromTrustPay = 1 ) OR (ToCompanyID = %d AND "
                         "IsToTrustPay = 1 ) ) " +
                         " AND ( CmpSpecFromDepartId = %d OR CmpSpecToDepartId = %d ) " +
                         " AND ( CmpSpecFromSectionId = %d OR CmpSpecToSectionId = %d ) ",
                     {Frag(from), Frag(next), 1, 1, 11, 11, 111, 111}),
                 kAdjustCols});
    c.push_back({"settlement, sent", C,
                 Fmt(adjust + " AND ( FromCompanyID = %d AND IsFromTrustPay = 1 ) " +
                         " AND ( CmpSpecFromDepartId = %d ) " + " AND ( CmpSpecFromSectionId = %d ) ",
                     {Frag(from), Frag(next), 1, 11, 111}),
                 kAdjustCols});
    // May be empty.
    c.push_back({"settlement, received", C,
                 Fmt(adjust + " AND ( ToCompanyID = %d AND IsToTrustPay = 1 ) " +
                         " AND ( CmpSpecToDepartId = %d ) " + " AND ( CmpSpecToSectionId = %d ) ",
                     {Frag(from), Frag(next), 1, 11, 111}),
                 kAdjustCols, false});

    // Points.
    c.push_back({"referral tree",
                 C,
                 Fmt(" EXEC CCM_GetCustLinkPerTopCustID %d", {1001}),
                 {{"Level", I},
                  {"PCustID", I},
                  {"PMiniID", S},
                  {"PMobileNo", S},
                  {"PCustName", S},
                  {"PRegistDate", D},
                  {"CCustID", I},
                  {"CMiniID", S},
                  {"CMobileNo", S},
                  {"CCustName", S},
                  {"CRegistDate", D}}});
    c.push_back(
        {"own rates", C, " SELECT Code, Value FROM CCM_CommissionBasisOwn ", {{"Code", I}, {"Value", R}}});
    c.push_back(
        {"level rates", C, " SELECT Level, Value FROM CCM_CommissionBasis ", {{"Level", I}, {"Value", R}}});
    for (const char* proc :
         {"CCM_GetCustTotalQuickCost", "CCM_GetCustTotalQuickCostNotMiniReceipt",
          "CCM_GetCustTrustTotalQuickCost", "CCM_GetCustTrustTotalQuickCostNotMiniReceipt"}) {
        // All four cost procedures take the same day-bound fragments and customer.
        c.push_back({"member costs", C,
                     Fmt(" EXEC %s %s, %s, %d", {Frag(proc), Frag(day), Frag(today), 1001}), kCostCols});
    }
    c.push_back(
        {"points held", C, Fmt(" EXEC CCM_GetCustomerAccountPoint %d", {1001}), {{"AccountPoint", I}}});
    // A payout request is filed through the procedure. This is the path the client role keeps.
    c.push_back({"payout request",
                 C,
                 Fmt(" EXEC CCM_InsertNewPayRequest %d, %s, %s, %d, %d, %d, %s, %s, %s",
                     {1001, "김민준", "minjun", 0, 10000, 4, "123-45-6789012", "김민준", ""}),
                 {},
                 false});
    // The open requests, with both allowed states spelled out as the client writes them.
    c.push_back({"request history", C,
                 Fmt(" SELECT * FROM prc3_QuickWork.MINI_CCM_RequestHistory  WHERE (RequestTime >= %s AND "
                     "RequestTime <= %s ) "
                     " AND (RequestCustID = %d)  AND (  ( IsPayed = 0 AND IsDenied = 0 AND PayState =  0 AND "
                     "IsRequestCancel = 0 ) "
                     " OR  ( IsPayed = 0 AND IsDenied = 0 AND PayState = 1 AND IsRequestCancel = 0 ) )",
                     {Frag(from), Frag(to), 1001}),
                 kRequestHistoryCols});
    c.push_back({"request history, all", C,
                 Fmt(" SELECT * FROM prc3_QuickWork.MINI_CCM_RequestHistory  WHERE (RequestTime >= %s AND "
                     "RequestTime <= %s ) "
                     " AND (RequestCustID = %d) ",
                     {Frag(from), Frag(to), 1001}),
                 kRequestHistoryCols});
    // State and cancel both act on request 3.
    c.push_back({"request state",
                 C,
                 Fmt(" EXEC CCM_GetPayRequestPayState %I64d", {int64_t{3}}),
                 {{"IsRequestCancel", I}, {"IsPayed", I}, {"IsDenied", I}, {"PayState", I}}});
    c.push_back({"cancel request",
                 C,
                 Fmt(" EXEC CCM_SetPayRequestStateToRequestCancel %I64d", {int64_t{3}}),
                 {},
                 false});

    // Companies, departments and sections.
    c.push_back({"company record",
                 C,
                 Fmt("SELECT C.SID AS CMPID, CompName, Description,  RegistDate, AgentType, IncludeVAT, "
                     "IsLaterPay FROM "
                     "Company AS C LEFT OUTER Join CompanyVAT AS V ON C.SID = V.CompSID WHERE C.SID = %d",
                     {1}),
                 {{"CMPID", I},
                  {"CompName", S},
                  {"Description", S},
                  {"RegistDate", D},
                  {"AgentType", I},
                  {"IncludeVAT", I},
                  {"IsLaterPay", I}}});
    // Companies of group 1, ordered by name.
    c.push_back({"company group",
                 C,
                 Fmt("SELECT * FROM V_CMP_CompanyList WHERE CmpGrpID = %d Order by CompName", {1}),
                 {{"CmpGrpID", I}, {"CmpGrpName", S}, {"CmpSID", I}, {"CompName", S}}});
    // Searches by name or registration number with fragment patterns.
    c.push_back(
        {"company search",
         C,
         Fmt("SELECT SID, CompName, PermitNo From Company  WHERE CompName LIKE %s OR PermitNo LIKE %s ",
             {Frag("'%한빛%'"), Frag("'%한빛%'")}),
         {{"SID", I}, {"CompName", S}, {"PermitNo", S}}});
    c.push_back({"company phones",
                 C,
                 Fmt("SELECT SID, PhoneNo FROM PublicPhone WHERE CmpSID = %d", {1}),
                 {{"SID", I}, {"PhoneNo", S}}});
    // Hands a phone to company 1 and clears its customer.
    c.push_back(
        {"company phone to company",
         C,
         Fmt("UPDATE PublicPhone SET CmpSID = %d, CustSID = 0, LastReferenceTime = %s WHERE PhoneNo = %s ",
             {1, now, "0233221002"}),
         {},
         false});
    c.push_back({"new company phone",
                 C,
                 Fmt("INSERT INTO PublicPhone (CmpSID, PhoneNo, LastReferenceTime) VALUES(%d, %s, %s)",
                     {1, "0234561001", now}),
                 {},
                 false});
    // Releases phone 1 from both owners.
    c.push_back({"drop company phone",
                 C,
                 Fmt("UPDATE PublicPhone SET CmpSID = 0, CustSID = 0 WHERE SID = %d", {1}),
                 {},
                 false});
    c.push_back(
        {"company's last phone",
         C,
         Fmt("SELECT TOP 1 PhoneNo FROM PublicPhone WHERE CmpSID = %d Order by LastReferenceTime desc", {1}),
         {{"PhoneNo", S}}});
    c.push_back({"registration number",
                 C,
                 Fmt("SELECT PermitNo From Company WHERE SID = %d", {1}),
                 {{"PermitNo", S}}});
    // Each department or section procedure returns the id and name columns that the client reads.
    c.push_back({"departments",
                 C,
                 Fmt("EXEC CMP_DepartmentList %d", {1}),
                 {{"DepartmentID", I}, {"DepartmentName", S}}});
    c.push_back({"add department",
                 C,
                 Fmt("EXEC CMP_DepartmentAddNew %d, '%s', %d", {1, "기획팀", 1}),
                 {{"DepartID", I}, {"DepartName", S}}});
    // Checks for the department just added by the case above. That add was rolled back, so this
    // result depends only on the demo world.
    c.push_back({"department exists",
                 C,
                 Fmt("EXEC CMP_DepartmentIsExist %d, '%s', %d", {1, "기획팀", 1}),
                 {{"DepartmentID", I}, {"DepartmentName", S}}});
    c.push_back({"rename department",
                 C,
                 Fmt("EXEC CMP_DepartmentModifyReName %d, '%s' ", {12, "영업2팀"}),
                 {},
                 false});
    // Department 13 and section 112 are removed only inside rolled-back transactions.
    c.push_back({"remove department", C, Fmt("EXEC CMP_DepartmentRemove %d", {13}), {}, false});
    c.push_back(
        {"sections", C, Fmt("EXEC CMP_SectionList %d", {11}), {{"SectionID", I}, {"SectionName", S}}});
    c.push_back({"add section",
                 C,
                 Fmt("EXEC CMP_SectionAddNew %d, '%s', %d", {12, "물류창고", 1}),
                 {{"SectionID", I}, {"SectionName", S}}});
    c.push_back({"section exists",
                 C,
                 Fmt("EXEC CMP_SectionIsExist %d, '%s', %d", {11, "총무파트", 0}),
                 {{"SectionID", I}, {"SectionName", S}}});
    c.push_back({"rename section",
                 C,
                 Fmt("EXEC CMP_SectionModifyReName %d, '%s' ", {111, "총무·구매파트"}),
                 {},
                 false});
    c.push_back({"remove section", C, Fmt("EXEC CMP_SectionRemove %d", {112}), {}, false});

    // The service's own maintenance.
    c.push_back({"move finished orders",
                 C,
                 "EXEC MoveFinishedOrdersToHistory '" + KoreaDate(-1) + " 00:00:00'",
                 {{"MovedCount", I}},
                 true,
                 true,
                 true});
    // The self-committing maintenance case is the last one pushed, so its kept changes cannot
    // alter what any earlier case sees.
    return c;
}

// Whether the reader the client uses for a column accepts what came back.
bool Readable(DBRecordSet& rows, const Col& col, std::string& got) {
    // The variant read checks that the column exists at all. A NULL then passes for every kind of
    // column.
    CvOleVariant raw;
    if (!rows.GetFieldValue(col.name, raw)) {
        got = "no such column";
        return false;
    }
    if (raw.IsNull()) {
        return true;
    }
    // Set before the typed read, so a refusal reports which variant type came back.
    got = std::string("variant tag ") + std::to_string(raw.Type());
    switch (col.kind) {
    case Kind::Int32: {
        int32_t v;
        return rows.GetFieldValue(col.name, v);
    }
    case Kind::Int64: {
        int64_t v;
        return rows.GetFieldValue(col.name, v);
    }
    case Kind::Real: {
        double v;
        return rows.GetFieldValue(col.name, v);
    }
    case Kind::Text: {
        std::string v;
        return rows.GetFieldValue(col.name, v);
    }
    case Kind::Time: {
        CvOldDateTime v;
        return rows.GetFieldValue(col.name, v);
    }
    }
    // Reached only for a value outside the enumeration.
    return false;
}

// One demo database per engine is shared by every instance of the suite. It is built on first use
// and cleared at the start and end of the suite, so it never outlives the suite.
class ConformanceTest : public ::testing::TestWithParam<TestEngine> {
protected:
    static void SetUpTestSuite() { s_databases.clear(); }
    static void TearDownTestSuite() { s_databases.clear(); }
    DemoDatabase& Database() {
        auto& db = s_databases[GetParam()];
        if (!db) {
            db = std::make_unique<DemoDatabase>(GetParam());
        }
        return *db;
    }
    static std::map<TestEngine, std::unique_ptr<DemoDatabase>> s_databases;
};
std::map<TestEngine, std::unique_ptr<DemoDatabase>> ConformanceTest::s_databases;

void RunEveryStatement(DBSession& work, DBSession& common, bool asClient) {
    // Fewer than 150 cases would mean the table lost entries.
    std::vector<Case> cases = Cases();
    EXPECT_GT(cases.size(), 150u);
    for (const Case& c : cases) {
        // Owner-only maintenance is left out when running with the client role's rights.
        if (asClient && c.ownerOnly) {
            continue;
        }
        SCOPED_TRACE(std::string(c.what) + ": " + c.sql);
        DBSession& session = c.catalog == Catalog::QUICKWork ? work : common;
        // Each statement in a transaction that is rolled back, so every case sees the demo world as made.
        ASSERT_TRUE(session.Begin(!c.commitsItself));
        {
            // Scoped inside the transaction, so the record set is gone before End is called.
            DBRecordSet rows;
            bool ok = rows.Open(&session, c.sql);
            EXPECT_TRUE(ok) << session.LastError();
            if (ok) {
                if (c.needsRows) {
                    // Only cases that must find data require rows. Writes and look-ups that may
                    // miss pass with none.
                    EXPECT_GT(rows.GetRecordCount(), 0) << "no rows";
                }
                // Column presence is checked even when no rows came back, so an empty result must
                // still carry every column the client reads.
                for (const Col& col : c.columns) {
                    bool present = false;
                    for (int32_t i = 0; i < rows.GetColumnCount(); ++i) {
                        present = present || strcasecmp(rows.GetColumnName(i).c_str(), col.name) == 0;
                    }
                    EXPECT_TRUE(present) << "missing column " << col.name;
                }
                // Rows are only repositioned when there are some. The loop below then reads every
                // column of every row.
                if (rows.GetRecordCount() > 0) {
                    rows.MoveFirst();
                }
                while (!rows.IsEOF()) {
                    for (const Col& col : c.columns) {
                        std::string got;
                        EXPECT_TRUE(Readable(rows, col, got)) << "column " << col.name << ": " << got;
                    }
                    rows.MoveNext();
                }
            }
        }
        // End's argument is true only for the self-committing case. Every other statement is
        // undone here.
        session.End(c.commitsItself);
    }
}

// Runs every case as the owner on each engine, reusing the shared demo database.
TEST_P(ConformanceTest, EveryStatementRunsAndGivesTheColumnsItsReaderTakes) {
    DemoDatabase& demo = Database();
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto work = demo.Open(Catalog::QUICKWork);
    auto common = demo.Open(Catalog::KCommon);
    ASSERT_TRUE(work && common);
    RunEveryStatement(*work, *common, false);
}

// The same statements through the login role that db create makes for the clients: its rights suffice.
TEST(ConformanceAsClient, EveryStatementRunsWithTheClientRolesRights) {
    // The client role exists only on PostgreSQL.
    if (AvailableEngines().size() < 2) {
        GTEST_SKIP() << "PostgreSQL only (PARCELO_TEST_PG)";
    }
    DemoDatabase demo(TestEngine::PostgreSQL);
    ASSERT_TRUE(demo.Created()) << demo.Error();
    const std::string role = demo.Db().ClientRoleName();
    std::string error;
    // A fresh database of its own is used, so the grant does not touch the shared ones.
    ASSERT_TRUE(ServiceDatabase::GrantClient(demo.Db().Location(), role, "clientpw", error)) << error;
    SessionFactory client(demo.Db().LocationAs(role, "clientpw"));
    auto work = client.OpenPrivate(Catalog::QUICKWork, &error);
    ASSERT_TRUE(work) << error;
    auto common = client.OpenPrivate(Catalog::KCommon, &error);
    ASSERT_TRUE(common) << error;
    RunEveryStatement(*work, *common, true);
}

// One instance per engine available in this build.
INSTANTIATE_TEST_SUITE_P(Engines, ConformanceTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());
} // namespace
