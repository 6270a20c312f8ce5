/*
 * Tests CvDecimal, a scaled decimal with a 96-bit magnitude, and CvOleVariant, a tagged value that
 * can hold scalars, text, currency, decimals or a CvSafeArray. Decimal cases cover text parsing
 * with rounding, integer and double conversion, and equality that ignores scale. Variant cases
 * cover type names, equality by tag and content, validation of arrays, typed readers that throw on
 * the wrong tag, and ownership across copy, move and clear.
 */
#include "CvOleVariant.h"
#include "CvException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

// Reports a non-fatal failure when the text is rejected but still returns, giving whatever
// FromText left in the default decimal, so the calling test goes on.
CvDecimal Dec(const char* text) {
    CvDecimal d;
    EXPECT_TRUE(CvDecimal::FromText(text, d)) << text;
    return d;
}

// Accepted text keeps its trailing zeros, drops a plus sign and the sign of zero, and keeps scale
// within MaxScale. When the digits exceed 96 bits, decimals are dropped with rounding: .46 becomes
// .5, filling the maximum exactly, while .56 would pass it and rounds into the integer part,
// giving ...034.
TEST(CvDecimal, FromTextTable) {
    const std::pair<const char*, const char*> accepted[] = {
        {"-123.4500", "-123.4500"},
        {"42", "42"},
        {" +0.5 ", "0.5"},
        {".5", "0.5"},
        {"7.", "7"},
        {"-0", "0"},
        {"-0.000", "0.000"},
        {"79228162514264337593543950335", "79228162514264337593543950335"}, // 2^96 - 1
        // More than 28 decimals: rounded half away from zero at the 28th.
        {"0.123456789012345678901234567851", "0.1234567890123456789012345679"},
        {"-0.00000000000000000000000000005", "-0.0000000000000000000000000001"},
        // More digits than 96 bits hold: the decimals give way.
        {"7922816251426433759354395033.46", "7922816251426433759354395033.5"},
        {"7922816251426433759354395033.56", "7922816251426433759354395034"},
    };
    for (const auto& [text, expected] : accepted) {
        SCOPED_TRACE(text);
        CvDecimal d;
        ASSERT_TRUE(CvDecimal::FromText(text, d));
        EXPECT_EQ(d.ToText(), expected);
        EXPECT_LE(d.scale, CvDecimal::MaxScale);
    }
    for (const char* text :
         {"", " ", "-", ".", "1e3", "1.2.3", "12a", "- 1", "79228162514264337593543950336", "1,000"}) {
        SCOPED_TRACE(text);
        CvDecimal d = Dec("9.5");
        EXPECT_FALSE(CvDecimal::FromText(text, d));
        EXPECT_EQ(d.ToText(), "9.5"); // untouched
    }
}

// Rounding to the nearest integer goes half away from zero, so 2.5 gives 3 and -0.5 gives -1. A
// value that would round past the int32 range fails and leaves the output at 99.
TEST(CvDecimal, IntegerConversionsRoundHalfAwayFromZero) {
    const std::pair<const char*, int32_t> fits32[] = {
        {"2.5", 3},
        {"-2.5", -3},
        {"2.4999", 2},
        {"-0.5", -1},
        {"0.4", 0},
        {"2147483647.4", 2147483647},
        {"-2147483648.4", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& [text, expected] : fits32) {
        SCOPED_TRACE(text);
        int32_t out = 99;
        ASSERT_TRUE(Dec(text).ToInt32(out));
        EXPECT_EQ(out, expected);
    }
    for (const char* text :
         {"2147483647.5", "-2147483648.5", "4294967296", "79228162514264337593543950335"}) {
        SCOPED_TRACE(text);
        int32_t out = 99;
        EXPECT_FALSE(Dec(text).ToInt32(out));
        EXPECT_EQ(out, 99);
    }

    // The same rule at 64 bits: -9223372036854775808.4 rounds to the minimum while .5 fails.
    // FromInt64 of the minimum converts back although its magnitude has no positive int64
    // counterpart.
    int64_t wide = 0;
    ASSERT_TRUE(Dec("9223372036854775807").ToInt64(wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(Dec("-9223372036854775808.4").ToInt64(wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
    ASSERT_TRUE(Dec("123456789012.50").ToInt64(wide));
    EXPECT_EQ(wide, 123456789013);
    wide = 5;
    EXPECT_FALSE(Dec("9223372036854775808").ToInt64(wide));
    EXPECT_FALSE(Dec("-9223372036854775808.5").ToInt64(wide));
    EXPECT_EQ(wide, 5);
    EXPECT_TRUE(CvDecimal::FromInt64(std::numeric_limits<int64_t>::min()).ToInt64(wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
}

TEST(CvDecimal, DoubleAndEquality) {
    EXPECT_EQ(Dec("0.1").ToDouble(), 0.1);
    EXPECT_EQ(Dec("-123.45").ToDouble(), -123.45);
    EXPECT_EQ(Dec("127.123456").ToDouble(), 127.123456);
    EXPECT_EQ(Dec("79228162514264337593543950335").ToDouble(), 79228162514264337593543950335.0);

    EXPECT_EQ(Dec("1.50"), Dec("1.5"));
    EXPECT_EQ(Dec("100"), Dec("100.000"));
    EXPECT_EQ(Dec("-0.00"), Dec("0"));
    EXPECT_FALSE(Dec("1.5") == Dec("-1.5"));
    EXPECT_FALSE(Dec("1.5") == Dec("1.51"));
    EXPECT_FALSE(Dec("10") == Dec("1"));
}

// Tags 0 through 14 index the names table. Tags past it, with or without high bits set, give an
// empty string rather than a null pointer, since EXPECT_STREQ would reject a null pointer.
TEST(CvOleVariant, TypeNames) {
    const char* const names[] = {"VT_EMPTY", "VT_NULL",  "int",     "long",    "float",
                                 "double",   "currency", "date",    "string",  "dispatch",
                                 "error",    "bool",     "variant", "unknown", "decimal"};
    for (uint16_t tag = 0; tag < std::size(names); ++tag)
        EXPECT_STREQ(CvOleVariant::TypeName(tag), names[tag]) << tag;
    for (uint16_t tag : {15, 16, 17, 20, 21, 0x2000, 0x2011, 0xFFFF})
        EXPECT_STREQ(CvOleVariant::TypeName(tag), "") << tag;
}

TEST(CvOleVariant, ScalarEquality) {
    // Variants are equal only with the same tag and content, checked in both orders. The same
    // number as double and as date differs, empty text differs from an empty variant, and decimals
    // compare by value.
    struct Case {
        CvOleVariant a, b;
        bool equal;
    };
    const Case cases[] = {
        {CvOleVariant(), CvOleVariant(), true},
        {CvOleVariant::Null(), CvOleVariant::Null(), true},
        {CvOleVariant(), CvOleVariant::Null(), false},
        {CvOleVariant::FromInt32(5), CvOleVariant::FromInt32(5), true},
        {CvOleVariant::FromInt32(5), CvOleVariant::FromInt32(6), false},
        {CvOleVariant::FromInt32(5), CvOleVariant::FromInt16(5), false}, // different tags
        {CvOleVariant::FromInt64(1LL << 40), CvOleVariant::FromInt64(1LL << 40), true},
        {CvOleVariant::FromDouble(0.5), CvOleVariant::FromDate(0.5), false},
        {CvOleVariant::FromDate(0.5), CvOleVariant::FromDate(0.5), true},
        {CvOleVariant::FromBool(true), CvOleVariant::FromBool(false), false},
        {CvOleVariant("O'Neil"), CvOleVariant(std::string("O'Neil")), true},
        {CvOleVariant("a"), CvOleVariant("b"), false},
        {CvOleVariant(""), CvOleVariant(), false},
        {CvOleVariant::FromDecimal(Dec("1.50")), CvOleVariant::FromDecimal(Dec("1.5")), true},
        {CvOleVariant::FromCurrency(CvOleCurrency::FromUnits(1)),
         CvOleVariant::FromCurrency(CvOleCurrency::FromUnits(1)), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
        EXPECT_EQ(cases[i].b == cases[i].a, cases[i].equal) << "case " << i;
    }
}

// Builds a CvSafeArray with one bound per extent, each starting at 0, and moves the bytes in.
CvSafeArray Array(uint16_t type, uint32_t size, std::initializer_list<uint32_t> extents,
                  std::vector<uint8_t> data) {
    CvSafeArray array;
    array.elementType = type;
    array.elementSize = size;
    for (uint32_t extent : extents)
        array.bounds.push_back({extent, 0});
    array.data = std::move(data);
    return array;
}

// A byte variant carries the array and byte tags and equals a hand-built one-dimensional byte
// array. Equality needs the same element type, the same extents in order and the same bytes, but
// not the same lower bounds.
TEST(CvOleVariant, ArrayEquality) {
    const std::vector<uint8_t> six = {1, 2, 3, 4, 5, 6};
    const CvOleVariant bytes = CvOleVariant::FromBytes(six);
    EXPECT_EQ(bytes.Type(), VT_ARRAY | VT_UI1);
    EXPECT_EQ(bytes, CvOleVariant::FromBytes(six));
    EXPECT_EQ(bytes, CvOleVariant::FromArray(Array(VT_UI1, 1, {6}, six)));
    EXPECT_FALSE(bytes == CvOleVariant::FromBytes({1, 2, 3, 4, 5, 7}));
    EXPECT_FALSE(bytes == CvOleVariant::FromBytes({1, 2, 3, 4, 5}));
    EXPECT_EQ(CvOleVariant::FromBytes({}), CvOleVariant::FromBytes({}));

    const CvOleVariant twoByThree = CvOleVariant::FromArray(Array(VT_UI1, 1, {2, 3}, six));
    EXPECT_EQ(twoByThree, CvOleVariant::FromArray(Array(VT_UI1, 1, {2, 3}, six)));
    EXPECT_FALSE(twoByThree == CvOleVariant::FromArray(Array(VT_UI1, 1, {3, 2}, six)));
    EXPECT_FALSE(twoByThree == bytes); // same bytes, other number of dimensions
    EXPECT_FALSE(CvOleVariant::FromArray(Array(VT_I2, 2, {3}, six)) == bytes);

    CvSafeArray shifted = Array(VT_UI1, 1, {2, 3}, six);
    shifted.bounds[0].lowerBound = 1; // where counting starts is not part of the value
    EXPECT_EQ(twoByThree, CvOleVariant::FromArray(shifted));

    // FromArray throws when the byte count does not match the product of extents and element size,
    // for a wrong element size, for no dimension, for an element type such as VT_BSTR, and when
    // 0x10000 × 0x10000 = 2^32 elements overflows the count.
    const CvSafeArray malformed[] = {
        Array(VT_UI1, 1, {5}, six),                       // data and extents disagree
        Array(VT_I2, 1, {6}, six),                        // element size wrong for the type
        Array(VT_UI1, 1, {}, six),                        // no dimension
        Array(VT_BSTR, 8, {1}, {0, 0, 0, 0, 0, 0, 0, 0}), // elements that would own memory
        Array(VT_UI1, 1, {0x10000, 0x10000}, six),        // element count overflows
    };
    for (const CvSafeArray& array : malformed)
        EXPECT_THROW(CvOleVariant::FromArray(array), CvException);
}

// Readers may widen, reading int16 as int32, int32 as int64 and float as double. Non-ASCII text
// comes back byte for byte. A null currency makes a null variant, while an invalid one throws.
TEST(CvOleVariant, ReadersCheckTheTag) {
    EXPECT_EQ(CvOleVariant::FromInt16(-7).AsInt16(), -7);
    EXPECT_EQ(CvOleVariant::FromInt16(-7).AsInt32(), -7);
    EXPECT_EQ(CvOleVariant::FromInt32(-70000).AsInt64(), -70000);
    EXPECT_EQ(CvOleVariant::FromFloat(0.5f).AsDouble(), 0.5);
    EXPECT_EQ(CvOleVariant("한글 텍스트").AsString(), "한글 텍스트");
    EXPECT_EQ(CvOleVariant::FromCurrency(CvOleCurrency::FromUnits(12345)).AsCurrency().GetValue(), 12345);
    EXPECT_EQ(CvOleVariant::FromDecimal(Dec("1.5")).AsDecimal().ToText(), "1.5");

    CvOleCurrency null;
    null.SetStatus(CvOleCurrency::null);
    EXPECT_TRUE(CvOleVariant::FromCurrency(null).IsNull());
    CvOleCurrency invalid;
    invalid.SetStatus(CvOleCurrency::invalid);
    EXPECT_THROW(CvOleVariant::FromCurrency(invalid), CvException);

    // Runs a reader and requires the same CvException class, message and TypeMismatch code used by
    // failed conversions.
    const auto expectError = [](auto read) {
        try {
            read();
            ADD_FAILURE() << "no exception";
        } catch (const CvException& e) {
            EXPECT_EQ(e.GetClassName(), "CvOleVariant");
            EXPECT_EQ(e.GetMessage(), "ERROR");
            EXPECT_EQ(e.GetCode(), CvException::TypeMismatch);
        }
    };
    // Reads that narrow, change kind (double to date) or touch null, empty or non-array content
    // all throw.
    expectError([] { return CvOleVariant::FromInt32(1).AsInt16(); });
    expectError([] { return CvOleVariant::FromInt64(1).AsInt32(); });
    expectError([] { return CvOleVariant::FromDouble(1).AsFloat(); });
    expectError([] { return CvOleVariant::FromDouble(1).AsDate(); });
    expectError([] { return CvOleVariant::Null().AsString(); });
    expectError([] { return CvOleVariant().AsBool(); });
    expectError([] { return CvOleVariant::FromInt32(1).AsDecimal(); });
    expectError([] { return CvOleVariant("x").AsArray(); });
}

TEST(CvOleVariant, OwnershipThroughCopyMoveAndClear) {
    // Text of 1000 characters is forced out of any inline buffer, so copies and moves exercise
    // owned storage.
    const std::string longText(1000, 'x'); // beyond any small-string buffer
    CvOleVariant text(longText);
    CvOleVariant array = CvOleVariant::FromBytes(std::vector<uint8_t>(4096, 0xAB));

    CvOleVariant copy = text;
    EXPECT_EQ(copy, text);
    // Replacing the copied text with an array must leave the original text intact, showing the
    // copy did not share it.
    copy = array; // a text replaced by an array
    EXPECT_EQ(copy, array);
    EXPECT_EQ(text.AsString(), longText);

    // A moved-from variant is left empty by both move construction and move assignment.
    CvOleVariant moved = std::move(text);
    EXPECT_EQ(moved.AsString(), longText);
    EXPECT_EQ(text.Type(), VT_EMPTY); // NOLINT(bugprone-use-after-move): a moved-from variant is empty

    copy = std::move(moved);
    EXPECT_EQ(copy.AsString(), longText);
    EXPECT_TRUE(moved.IsEmpty()); // NOLINT(bugprone-use-after-move)

    // The reference lets the object be assigned to itself by copy and by move; its text must
    // survive both.
    CvOleVariant& self = copy;
    copy = self;
    copy = std::move(self);
    EXPECT_EQ(copy.AsString(), longText);

    // After Clear the variant is empty and the array reader throws, yet the object can be assigned
    // again.
    array.Clear();
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_THROW(array.AsArray(), CvException);
    array = CvOleVariant("again");
    EXPECT_EQ(array.AsString(), "again");
}

} // namespace
