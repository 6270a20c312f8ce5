#pragma once

#include "CvOleCurrency.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum VARENUM : uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000
};

// An exact decimal in the OLE layout: a 96-bit magnitude (hi32:lo64) divided by 10^scale, scale 0..28,
// sign 0 or 0x80. Plain value type: any thread.
struct CvDecimal {
    static constexpr uint8_t Negative = 0x80;
    static constexpr uint8_t MaxScale = 28;

    uint8_t scale = 0;
    uint8_t sign = 0;
    uint32_t hi32 = 0;
    uint64_t lo64 = 0;

    // Plain decimal notation only: optional blanks and sign, digits, optional '.' and digits
    // ("-123.4500", "42", ".5"); no exponent. Digits beyond what 96 bits and 28 decimals hold are
    // rounded half away from zero; false (out untouched) when the text is not a number or the whole
    // part does not fit.
    static bool FromText(std::string_view text, CvDecimal& out);
    static CvDecimal FromInt64(int64_t value);

    // Round half away from zero to a whole number; false (out untouched) when it does not fit.
    bool ToInt32(int32_t& out) const;
    bool ToInt64(int64_t& out) const;
    double ToDouble() const;    // the nearest double
    std::string ToText() const; // keeps the scale: "-123.4500"

    bool IsZero() const { return hi32 == 0 && lo64 == 0; }
    bool operator==(const CvDecimal&) const; // same value (1.50 == 1.5, -0 == 0)
};

// Extent and lower bound of one array dimension.
struct CvSafeArrayBound {
    uint32_t elements = 0;
    int32_t lowerBound = 0;
};

// The data of an array variant: element type and size, dimensions, and the raw element bytes
// (first dimension varying fastest). Only plain element types (numbers, dates, currency, bool) are held.
struct CvSafeArray {
    uint16_t elementType = VT_UI1;
    uint32_t elementSize = 1;
    std::vector<CvSafeArrayBound> bounds;
    std::vector<uint8_t> data;
};

// One provider value: a type tag and the value it owns (text, decimal, array...). Copies are deep,
// a moved-from or cleared variant is VT_EMPTY. Plain value type: any thread; an object shared
// between threads needs the caller's lock.
//
// Failures throw CvException("CvOleVariant", ...): "Memory Exception" when a text cannot be
// allocated, "ERROR" for every other failure (reading a value as a type it does not hold, a
// malformed array).
class CvOleVariant {
public:
    CvOleVariant() = default;                     // VT_EMPTY
    explicit CvOleVariant(std::string_view text); // VT_BSTR, UTF-8
    CvOleVariant(const CvOleVariant&) = default;
    CvOleVariant(CvOleVariant&& other) noexcept;
    CvOleVariant& operator=(const CvOleVariant&) = default;
    CvOleVariant& operator=(CvOleVariant&& other) noexcept;
    ~CvOleVariant() = default;

    static CvOleVariant Null();
    static CvOleVariant FromInt16(int16_t value);
    static CvOleVariant FromInt32(int32_t value);
    static CvOleVariant FromInt64(int64_t value);
    static CvOleVariant FromFloat(float value);
    static CvOleVariant FromDouble(double value);
    static CvOleVariant FromBool(bool value);
    static CvOleVariant FromDate(double oleDate); // VT_DATE
    // VT_CY; a null amount gives VT_NULL, an invalid one throws ("ERROR").
    static CvOleVariant FromCurrency(const CvOleCurrency& value);
    static CvOleVariant FromDecimal(const CvDecimal& value);
    static CvOleVariant FromBytes(std::vector<uint8_t> bytes); // VT_ARRAY|VT_UI1, one dimension
    // VT_ARRAY|elementType. Throws ("ERROR") when the element type is not plain, the element size does
    // not match it, there is no dimension, or the data size is not the product of the extents.
    static CvOleVariant FromArray(CvSafeArray array);

    uint16_t Type() const { return m_type; }
    bool IsNull() const { return m_type == VT_NULL; }
    bool IsEmpty() const { return m_type == VT_EMPTY; }

    // Each reader accepts its own tag and the narrower ones of its kind (AsInt64 takes VT_I2, VT_I4
    // and VT_I8; AsDouble takes VT_R4 and VT_R8); anything else throws ("ERROR").
    int16_t AsInt16() const;
    int32_t AsInt32() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    double AsDate() const;
    bool AsBool() const;
    const std::string& AsString() const; // UTF-8
    const CvDecimal& AsDecimal() const;
    const CvOleCurrency& AsCurrency() const;
    const CvSafeArray& AsArray() const;

    void Clear(); // back to VT_EMPTY

    // Same tag and same value; texts by content; arrays by dimensions, element size, extents and bytes.
    bool operator==(const CvOleVariant& other) const;

    // Diagnostic name of a tag ("VT_EMPTY", "VT_NULL", "int", "long", ...); "" for the rest.
    static const char* TypeName(uint16_t tag);

private:
    using Payload = std::variant<std::monostate, int16_t, int32_t, int64_t, float, double, bool, std::string,
                                 CvOleCurrency, CvDecimal, CvSafeArray>;

    CvOleVariant(uint16_t type, Payload payload);

    uint16_t m_type = VT_EMPTY;
    Payload m_payload;
};
