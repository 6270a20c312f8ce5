// The record's own rules and the statement texts that must stand as the service expects them.
#include "OrderReceipt.h"
#include "ReceiptSql.h"
#include "ReceiptStore.h"

#include <gtest/gtest.h>

// The cases set the rules. Leading spaces are skipped, a minus sign is kept, and reading stops at
// the first non-digit ("12ab3" gives 12, "3-1" gives 3). No more than nine digits are read, so
// eleven nines give 999999999. Empty or non-numeric text gives 0.
TEST(TextToIntTest, ReadsAtMostNineCharactersOfALeadingNumber) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"1234", 1234},
        {"  77", 77},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"12ab3", 12},
        {"123456789", 123456789},
        {"1234567890", 123456789}, // the tenth digit is never read
        {"99999999999", 999999999},
        {"-42", -42},
        {"  -7x", -7},
        {"3-1", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

// Kind 0 sets no flag, and each of kinds 1 to 3 sets exactly one. KindFromFlags must turn those
// flags back into the same kind.
TEST(OrderGoodsTest, HandlingKindGivesOneFlag) {
    for (int32_t kind = 0; kind <= 3; ++kind) {
        OrderGoods g;
        g.handlingKind = kind;
        EXPECT_EQ(g.IsRuin(), kind == 1 ? 1 : 0);
        EXPECT_EQ(g.IsDecay(), kind == 2 ? 1 : 0);
        EXPECT_EQ(g.IsValuable(), kind == 3 ? 1 : 0);
        EXPECT_EQ(OrderGoods::KindFromFlags(g.IsRuin(), g.IsDecay(), g.IsValuable()), kind);
    }
}

// The first three characters, the next three and the remaining six are joined by dashes. Thirteen
// characters are cut to twelve first, text shorter than twelve is padded with zeros, and empty
// text becomes all zeros.
TEST(NormalizeInvoiceTest, BringsTheNumberToThreeThreeSix) {
    struct Case {
        const char* text;
        const char* invoice;
    } cases[] = {
        {"SELPUS070042", "SEL-PUS-070042"},
        {"SELPUS0712345", "SEL-PUS-071234"}, // a five-digit sequence is cut to twelve characters
        {"SEL-PUS-070042", "SEL-PUS-070042"},
        {"  SELPUS07  ", "SEL-PUS-070000"}, // trimmed, then padded with zeros
        {"", "000-000-000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReceiptStore::NormalizeInvoice(c.text), c.invoice) << '"' << c.text << '"';
    }
}

// Each statement is compared as a whole string, so every doubled space, tab and leading or
// trailing space in the expected text must be produced exactly.
TEST(ReceiptSqlTest, FormsWithTheirOwnSpacingStandAsTheServiceKnowsThem) {
    OrderReceipt o;
    PathPoint a;
    a.lon = 45712080.0;
    a.lat = 13523040.0;
    PathPoint b;
    b.lon = 46453140.5;
    b.lat = 12637368.0;
    o.route.AppendPoint(a);
    o.route.AppendPoint(b);
    o.route.Legs()[0].distance = 325.5;
    o.route.Legs()[0].vehicleType = 2;
    o.cash.fromTrustPay = 15000;
    o.cash.fromTrustPayDate = CvOldDateTime(2026, 12, 7, 13, 5, 0);
    o.cash.toOnlinePayDate = CvOldDateTime(2026, 12, 7, 0, 0, 0); // no online payment: NULL all the same
    const CvOldDateTime stamp(2026, 12, 7, 9, 5, 7);

    // The first point's coordinates become From and the second's become To, printed with six
    // decimals. Leg 0's distance and vehicle type appear, and receipt 42 with path order 1 forms
    // the WHERE clause.
    EXPECT_EQ(
        ReceiptSql::UpdateDispatch(o, 42, 1, stamp),
        " UPDATE ReceiptDispatch SET  FromLon = 45712080.000000\t,FromLat = 13523040.000000  ,"
        "ToLon = 46453140.500000\t,ToLat = 12637368.000000\t,Distance = 325.500000, IsAutoDispatch = 0, "
        "RsptTransCarType = 2 ,LastModifiedTime = '2026-12-07 09:05:07'  WHERE ReceiptID = 42 AND "
        "PathOrder = 1 ");
    // FromTrustPayDate prints only the date of 13:05, as '2026-12-07', while LastModifiedTime
    // prints date and time. Unset amounts and names print as 0 and ''.
    EXPECT_EQ(
        ReceiptSql::UpdateMainCash(o, 42, stamp),
        "Update ReceiptMainCash SET  FromTrustPay = 15000, ToTrustPay = 0,  FromTrustPayDate = "
        "'2026-12-07', ToTrustPayDate = NULL,  FromOnlinePay = 0, ToOnlinePay = 0,  FromOnlinePayName = '', "
        "ToOnlinePayName = '',  FromOnlinePayDate = NULL, ToOnlinePayDate = NULL,  FastExtraCost = 0, "
        "TotalCost = 0, NonAcceptCost = 0, LastModifiedTime = '2026-12-07 09:05:07' WHERE ReceiptID = 42 ");
    EXPECT_EQ(ReceiptSql::ProbeMainCash(42), " SELECT ReceiptID From ReceiptMainCash WHERE ReceiptID = 42 ");
    EXPECT_EQ(ReceiptSql::ProbeLeg("ReceiptDetailCash", 42, 3),
              " SELECT ReceiptID From ReceiptDetailCash  WHERE ReceiptID = 42 AND PathOrder = 3");
    EXPECT_EQ(ReceiptSql::ProbePackage(42), " SELECT ReceiptID From Package  WHERE ReceiptID = 42 ");
    EXPECT_EQ(ReceiptSql::SelectNewReceiptId("SEL-PUS-070001", stamp),
              " SELECT ReceiptID FROM ReceiptMain WHERE Invoice = 'SEL-PUS-070001' AND LastModifiedTime = "
              "'2026-12-07 09:05:07'");
    // true selects the H-prefixed table. An id of 5000000000, past the 32-bit range, prints in
    // full.
    EXPECT_EQ(ReceiptSql::ReadMain(true, 5000000000LL),
              "SELECT * FROM HReceiptMain  WHERE ReceiptID = 5000000000 ");
    EXPECT_EQ(ReceiptSql::ReadMainCash(false, 7), "SELECT * FROM ReceiptMainCash   WHERE ReceiptID = 7 ");
    EXPECT_EQ(ReceiptSql::ReadLegs("ReceiptDispatch", true, 7),
              "SELECT * FROM HReceiptDispatch WHERE ReceiptID = 7 Order by PathOrder");
    EXPECT_EQ(ReceiptSql::ReadPackage(false, 7), "SELECT * FROM Package WHERE ReceiptID = 7");
    // The procedure receives the year, month and day of the date. An invalid date gives -1 for
    // each.
    EXPECT_EQ(ReceiptSql::CreateNewInvoice(CvOldDateTime(2026, 12, 7, 9, 30, 0), "SEL", "PUS"),
              " EXEC CreateNewInvoice 2026, 12, 7, 'SEL', 'PUS' ");
    CvOldDateTime invalid;
    invalid.SetStatus(CvOldDateTime::invalid);
    EXPECT_EQ(ReceiptSql::CreateNewInvoice(invalid, "SEL", "PUS"),
              " EXEC CreateNewInvoice -1, -1, -1, 'SEL', 'PUS' ");
    // Only the first 47 characters are checked: the named table and IsFromPayBasis = 1 leading the
    // SET list.
    EXPECT_EQ(ReceiptSql::UpdateMain(o, "HReceiptMain", stamp).substr(0, 47),
              "UPDATE HReceiptMain SET IsFromPayBasis = 1, Las");
}
