/*
 * Implements an exact decimal type and the tagged value type that carries provider data.
 * CvDecimal's parsing, rounding, conversion and comparison all work on a 96-bit Magnitude that
 * offers only multiply-add and division by a 32-bit word; Normalized gives equal values one common
 * form. CvOleVariant pairs a VARENUM tag with a std::variant payload, and the factories and the
 * text constructor always set the two together. Each reader checks the tag before taking the
 * matching alternative. Failures go through ThrowError as CvException, and arrays are checked once
 * at creation and then held as raw bytes.
 */
#include "CvOleVariant.h"

#include "CvException.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Unsigned 96-bit magnitude in 32-bit words, least significant first.
struct Magnitude {
    // The value is w[0] + w[1]*2^32 + w[2]*2^64.
    uint32_t w[3] = {0, 0, 0};

    // Splits lo64 into two 32-bit halves; scale and sign are not carried.
    static Magnitude Of(const CvDecimal& d) {
        Magnitude m;
        m.w[0] = static_cast<uint32_t>(d.lo64);
        m.w[1] = static_cast<uint32_t>(d.lo64 >> 32);
        m.w[2] = d.hi32;
        return m;
    }
    void StoreIn(CvDecimal& d) const {
        d.lo64 = (static_cast<uint64_t>(w[1]) << 32) | w[0];
        d.hi32 = w[2];
    }
    bool IsZero() const { return w[0] == 0 && w[1] == 0 && w[2] == 0; }

    // this = this * factor + addend; false, leaving this unchanged, when the result needs 97 bits.
    bool MulAdd(uint32_t factor, uint32_t addend) {
        uint32_t out[3];
        // The addend enters as the first carry, so MulAdd(1, 1) is a plain increment and
        // MulAdd(10, d) appends the decimal digit d.
        uint64_t carry = addend;
        for (int i = 0; i < 3; ++i) {
            uint64_t v = static_cast<uint64_t>(w[i]) * factor + carry;
            out[i] = static_cast<uint32_t>(v);
            carry = v >> 32;
        }
        // Results go to out first, so a 97-bit overflow leaves w as it was; the callers rely on
        // this to try a digit and then fall back.
        if (carry != 0)
            return false;
        std::copy(out, out + 3, w);
        return true;
    }

    // this /= divisor; returns the remainder.
    uint32_t Div(uint32_t divisor) {
        // Long division from the top word down: each step divides the remainder so far, shifted up
        // 32 bits, plus the next word. For example, 1234 becomes 123 and the call returns 4.
        uint64_t rest = 0;
        for (int i = 2; i >= 0; --i) {
            uint64_t v = (rest << 32) | w[i];
            w[i] = static_cast<uint32_t>(v / divisor);
            rest = v % divisor;
        }
        return static_cast<uint32_t>(rest);
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The same value with trailing fractional zeros removed, sign cleared for zero: equal values become
// identical.
CvDecimal Normalized(const CvDecimal& d) {
    CvDecimal out = d;
    Magnitude m = Magnitude::Of(d);
    // Removes one trailing zero per pass while the remainder by ten is 0: 1.500 (1500, scale 3)
    // becomes 15 with scale 1. It stops at scale 0, so a whole number such as 100 keeps its zeros.
    while (out.scale > 0) {
        Magnitude q = m;
        if (q.Div(10) != 0)
            break;
        m = q;
        --out.scale;
    }
    m.StoreIn(out);
    // A zero of any scale or sign becomes scale 0 and sign 0, so -0.00 compares equal to 0.
    if (m.IsZero()) {
        out.sign = 0;
        out.scale = 0;
    }
    // Keeps only the negative bit, so other bits in sign cannot affect comparison.
    out.sign = out.sign & CvDecimal::Negative;
    return out;
}

// Every variant failure except a failed text allocation goes through here; the default code marks
// a read of the wrong type.
[[noreturn]] void ThrowError(int32_t code = CvException::TypeMismatch) {
    throw CvException("CvOleVariant", "ERROR", code);
}

// Byte size of one element of an array of this type; 0 for types an array may not hold here.
uint32_t PlainElementSize(uint16_t type) {
    // FromArray requires elementSize to match this table. Text, dispatch and variant tags return 0
    // and so can never be array elements.
    switch (type) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    case VT_DECIMAL:
        return 16;
    default:
        return 0;
    }
}

} // namespace

// ---- CvDecimal ----

bool CvDecimal::FromText(std::string_view text, CvDecimal& out) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // Digits build one 96-bit integer on both sides of the point, and scale counts the fraction
    // digits kept, so "12.30" becomes 1230 with scale 2.
    Magnitude m;
    uint8_t scale = 0;
    bool anyDigit = false;
    bool inFraction = false;
    bool dropping = false; // digits past what the layout holds are only checked
    for (char c : text) {
        if (c == '.') {
            if (inFraction)
                return false;
            inFraction = true;
            continue;
        }
        if (!IsDigit(c))
            return false;
        anyDigit = true;
        const auto digit = static_cast<uint32_t>(c - '0');
        // After the first dropped digit, the remaining digits are still checked but no longer
        // change the value, so rounding depends only on that first dropped digit.
        if (dropping)
            continue;
        if (!inFraction) {
            // A whole part that does not fit in 96 bits is never rounded; the whole parse fails.
            if (!m.MulAdd(10, digit))
                return false;
            continue;
        }
        Magnitude next = m;
        // A fraction digit is kept only while scale is below 28 and the magnitude times ten plus
        // the digit still fits in 96 bits.
        if (scale < MaxScale && next.MulAdd(10, digit)) {
            m = next;
            ++scale;
            continue;
        }
        // First digit that does not fit: round half away from zero on it.
        dropping = true;
        // If rounding up overflows, the magnitude is all ones. With no decimal left to give up,
        // the parse fails. Otherwise the last kept decimal is divided away and one is added in its
        // place, giving up a digit of precision for a value that fits.
        if (digit >= 5 && !m.MulAdd(1, 1)) {
            // 2^96 - 1 rounded up: give up one more decimal.
            if (scale == 0)
                return false;
            m.Div(10);
            m.MulAdd(1, 1);
            --scale;
        }
    }
    // Text with no digit at all, such as "", "-" or ".", is not a number.
    if (!anyDigit)
        return false;

    CvDecimal result;
    m.StoreIn(result);
    result.scale = scale;
    // A negative zero is stored with sign 0.
    result.sign = negative && !m.IsZero() ? Negative : 0;
    out = result;
    return true;
}

CvDecimal CvDecimal::FromInt64(int64_t value) {
    CvDecimal d;
    d.sign = value < 0 ? Negative : 0;
    // Unsigned negation also covers INT64_MIN, whose magnitude 2^63 fits in lo64.
    d.lo64 = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return d;
}

bool CvDecimal::ToInt64(int64_t& out) const {
    Magnitude m = Magnitude::Of(*this);
    uint32_t firstDropped = 0;
    // Divides by ten once per decimal. firstDropped keeps the remainder of the last division,
    // which is the first digit after the point, and only that digit decides rounding: 2.75 (275,
    // scale 2) gives remainders 5 then 7 and rounds to 3, while 2.49 gives 2.
    for (unsigned i = 0; i < scale; ++i)
        firstDropped = m.Div(10);
    if (firstDropped >= 5 && !m.MulAdd(1, 1))
        return false;
    // A nonzero top word is beyond 64 bits and fails before the range check for the sign.
    if (m.w[2] != 0)
        return false;
    const uint64_t magnitude = (static_cast<uint64_t>(m.w[1]) << 32) | m.w[0];
    const bool negative = (sign & Negative) != 0;
    if (negative) {
        // A negative result may reach 2^63 in magnitude; a positive one may reach only 2^63 - 1.
        if (magnitude > (uint64_t{1} << 63))
            return false;
        out = magnitude == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                               : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        out = static_cast<int64_t>(magnitude);
    }
    return true;
}

bool CvDecimal::ToInt32(int32_t& out) const {
    int64_t wide = 0;
    // Rounding happens in ToInt64 first, so 2147483647.4 still fits and 2147483647.5 does not.
    if (!ToInt64(wide) || wide < std::numeric_limits<int32_t>::min() ||
        wide > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(wide);
    return true;
}

std::string CvDecimal::ToText() const {
    Magnitude m = Magnitude::Of(*this);
    std::string digits;
    // Digits come out least significant first, and the do-while emits "0" for a zero magnitude.
    do {
        digits.push_back(static_cast<char>('0' + m.Div(10)));
    } while (!m.IsZero());
    // Pads until at least one digit stands before the point: 5 with scale 3 becomes "5000",
    // reversed to "0005", then "0.005".
    while (digits.size() <= scale)
        digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale > 0)
        digits.insert(digits.size() - scale, 1, '.');
    // No minus sign is written for zero, even when the negative bit is set.
    if ((sign & Negative) != 0 && !IsZero())
        digits.insert(digits.begin(), '-');
    return digits;
}

double CvDecimal::ToDouble() const {
    // The text form parsed back gives the correctly rounded double, free of any locale.
    const std::string text = ToText();
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool CvDecimal::operator==(const CvDecimal& other) const {
    const CvDecimal a = Normalized(*this);
    const CvDecimal b = Normalized(other);
    // Once both values are normalized, equal fields mean equal values: 1.50 and 1.5 both become 15
    // with scale 1.
    return a.scale == b.scale && a.sign == b.sign && a.hi32 == b.hi32 && a.lo64 == b.lo64;
}

// ---- CvOleVariant ----

CvOleVariant::CvOleVariant(uint16_t type, Payload payload) : m_type(type), m_payload(std::move(payload)) {}

CvOleVariant::CvOleVariant(std::string_view text) {
    try {
        // The payload is built before the tag is set, and an allocation failure becomes
        // CvException with OutOfMemory instead of a standard exception.
        m_payload.emplace<std::string>(text);
    } catch (const std::bad_alloc&) {
        throw CvException("CvOleVariant", "Memory Exception", CvException::OutOfMemory);
    } catch (const std::length_error&) {
        throw CvException("CvOleVariant", "Memory Exception", CvException::OutOfMemory);
    }
    m_type = VT_BSTR;
}

CvOleVariant::CvOleVariant(CvOleVariant&& other) noexcept
    : m_type(other.m_type), m_payload(std::move(other.m_payload)) {
    // Clear returns the source to VT_EMPTY with a monostate payload, so its tag and payload still
    // agree after the move.
    other.Clear();
}

CvOleVariant& CvOleVariant::operator=(CvOleVariant&& other) noexcept {
    // Self-move is skipped; without this check, Clear would empty the object itself.
    if (this != &other) {
        m_type = other.m_type;
        m_payload = std::move(other.m_payload);
        other.Clear();
    }
    return *this;
}

CvOleVariant CvOleVariant::Null() {
    return CvOleVariant(VT_NULL, std::monostate{});
}

CvOleVariant CvOleVariant::FromInt16(int16_t value) {
    return CvOleVariant(VT_I2, value);
}

CvOleVariant CvOleVariant::FromInt32(int32_t value) {
    return CvOleVariant(VT_I4, value);
}

CvOleVariant CvOleVariant::FromInt64(int64_t value) {
    return CvOleVariant(VT_I8, value);
}

CvOleVariant CvOleVariant::FromFloat(float value) {
    return CvOleVariant(VT_R4, value);
}

CvOleVariant CvOleVariant::FromDouble(double value) {
    return CvOleVariant(VT_R8, value);
}

CvOleVariant CvOleVariant::FromBool(bool value) {
    return CvOleVariant(VT_BOOL, value);
}

CvOleVariant CvOleVariant::FromDate(double oleDate) {
    return CvOleVariant(VT_DATE, oleDate);
}

CvOleVariant CvOleVariant::FromCurrency(const CvOleCurrency& value) {
    // A VT_CY variant therefore only ever holds a valid amount.
    if (value.GetStatus() == CvOleCurrency::null)
        return Null();
    // An invalid amount has no value a currency variant could carry.
    if (value.GetStatus() != CvOleCurrency::valid)
        ThrowError();
    return CvOleVariant(VT_CY, value);
}

CvOleVariant CvOleVariant::FromDecimal(const CvDecimal& value) {
    return CvOleVariant(VT_DECIMAL, value);
}

CvOleVariant CvOleVariant::FromBytes(std::vector<uint8_t> bytes) {
    // The extent is stored in 32 bits, so a longer byte vector is refused with InvalidArgument.
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        ThrowError(CvException::InvalidArgument);
    CvSafeArray array;
    array.elementType = VT_UI1;
    array.elementSize = 1;
    array.bounds.push_back({static_cast<uint32_t>(bytes.size()), 0});
    array.data = std::move(bytes);
    return CvOleVariant(VT_ARRAY | VT_UI1, std::move(array));
}

CvOleVariant CvOleVariant::FromArray(CvSafeArray array) {
    // A size of 0 marks a non-plain type, so this one test rejects both unknown element types and
    // a mismatched elementSize.
    const uint32_t size = PlainElementSize(array.elementType);
    if (size == 0 || size != array.elementSize || array.bounds.empty())
        ThrowError(CvException::InvalidArgument);
    uint64_t elements = 1;
    for (const CvSafeArrayBound& bound : array.bounds) {
        // Keeps the running product at most 2^32 - 1 without overflow. A zero extent makes the
        // product 0, which then requires empty data. Extents 3 and 4 of VT_R8 need 12 * 8 = 96
        // bytes.
        if (bound.elements != 0 && elements > std::numeric_limits<uint32_t>::max() / bound.elements)
            ThrowError(CvException::InvalidArgument);
        elements *= bound.elements;
    }
    if (array.data.size() != elements * size)
        ThrowError(CvException::InvalidArgument);
    // The element type is folded into the tag, so the tag alone tells readers and operator== what
    // the array holds.
    const auto type = static_cast<uint16_t>(VT_ARRAY | array.elementType);
    return CvOleVariant(type, std::move(array));
}

int16_t CvOleVariant::AsInt16() const {
    if (m_type != VT_I2)
        ThrowError();
    // The tag check must come first, because std::get relies on the factories' pairing of this tag
    // with its alternative.
    return std::get<int16_t>(m_payload);
}

int32_t CvOleVariant::AsInt32() const {
    if (m_type == VT_I2)
        return std::get<int16_t>(m_payload);
    if (m_type != VT_I4)
        ThrowError();
    return std::get<int32_t>(m_payload);
}

int64_t CvOleVariant::AsInt64() const {
    if (m_type == VT_I2 || m_type == VT_I4)
        return AsInt32();
    if (m_type != VT_I8)
        ThrowError();
    return std::get<int64_t>(m_payload);
}

float CvOleVariant::AsFloat() const {
    if (m_type != VT_R4)
        ThrowError();
    return std::get<float>(m_payload);
}

double CvOleVariant::AsDouble() const {
    // A float widens to a double exactly.
    if (m_type == VT_R4)
        return std::get<float>(m_payload);
    if (m_type != VT_R8)
        ThrowError();
    return std::get<double>(m_payload);
}

double CvOleVariant::AsDate() const {
    if (m_type != VT_DATE)
        ThrowError();
    return std::get<double>(m_payload);
}

bool CvOleVariant::AsBool() const {
    if (m_type != VT_BOOL)
        ThrowError();
    return std::get<bool>(m_payload);
}

const std::string& CvOleVariant::AsString() const {
    if (m_type != VT_BSTR)
        ThrowError();
    return std::get<std::string>(m_payload);
}

const CvDecimal& CvOleVariant::AsDecimal() const {
    if (m_type != VT_DECIMAL)
        ThrowError();
    return std::get<CvDecimal>(m_payload);
}

const CvOleCurrency& CvOleVariant::AsCurrency() const {
    if (m_type != VT_CY)
        ThrowError();
    return std::get<CvOleCurrency>(m_payload);
}

const CvSafeArray& CvOleVariant::AsArray() const {
    // Any tag with the VT_ARRAY bit is accepted, whatever its element type.
    if ((m_type & VT_ARRAY) == 0)
        ThrowError();
    return std::get<CvSafeArray>(m_payload);
}

void CvOleVariant::Clear() {
    m_payload.emplace<std::monostate>();
    m_type = VT_EMPTY;
}

bool CvOleVariant::operator==(const CvOleVariant& other) const {
    if (m_type != other.m_type)
        return false;
    // Equal tags already imply equal element types, since the element type is part of the tag.
    if ((m_type & VT_ARRAY) != 0) {
        // Lower bounds do not take part: the same shape and the same bytes are the same array.
        const CvSafeArray& a = std::get<CvSafeArray>(m_payload);
        const CvSafeArray& b = std::get<CvSafeArray>(other.m_payload);
        // The bound counts are compared first because std::equal reads b's bounds only as far as
        // a's.
        return a.bounds.size() == b.bounds.size() && a.elementSize == b.elementSize &&
               std::equal(a.bounds.begin(), a.bounds.end(), b.bounds.begin(),
                          [](const CvSafeArrayBound& x, const CvSafeArrayBound& y) {
                              return x.elements == y.elements;
                          }) &&
               a.data == b.data;
    }
    switch (m_type) {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_I2:
        return std::get<int16_t>(m_payload) == std::get<int16_t>(other.m_payload);
    case VT_I4:
        return std::get<int32_t>(m_payload) == std::get<int32_t>(other.m_payload);
    case VT_I8:
        return std::get<int64_t>(m_payload) == std::get<int64_t>(other.m_payload);
    case VT_R4:
        return std::get<float>(m_payload) == std::get<float>(other.m_payload);
    case VT_R8:
    case VT_DATE:
        return std::get<double>(m_payload) == std::get<double>(other.m_payload);
    case VT_BOOL:
        return std::get<bool>(m_payload) == std::get<bool>(other.m_payload);
    case VT_BSTR:
        return std::get<std::string>(m_payload) == std::get<std::string>(other.m_payload);
    case VT_CY:
        // Only the amount is compared, not the currency status.
        return std::get<CvOleCurrency>(m_payload).GetValue() ==
               std::get<CvOleCurrency>(other.m_payload).GetValue();
    case VT_DECIMAL:
        return std::get<CvDecimal>(m_payload) == std::get<CvDecimal>(other.m_payload);
    default:
        // A tag with no case here compares unequal.
        return false;
    }
}

const char* CvOleVariant::TypeName(uint16_t tag) {
    static constexpr const char* kNames[] = {"VT_EMPTY", "VT_NULL",  "int",     "long",    "float",
                                             "double",   "currency", "date",    "string",  "dispatch",
                                             "error",    "bool",     "variant", "unknown", "decimal"};
    // The table is indexed by tag value, so its order must follow VARENUM 0 to 14; array tags and
    // any tag from 15 up give "".
    return tag < std::size(kNames) ? kNames[tag] : "";
}
