/*
 * Turns one keystroke on an edit's text and selection into a decision: refuse the key, leave it to
 * the normal edit, or replace the whole text and caret. Each special kind first types the key the
 * way the normal edit would (TypeIntoEdit). It then runs the result through that kind's
 * normalisation, which code that sets a value also calls. The filled test and the cleared text
 * give each kind's own notion of empty.
 */
#include "EditKeyRules.h"

#include "FormatMoney.h"
#include "FormatPhoneNumber.h"

#include <algorithm>

namespace NS_Control {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Typed {
    std::string text;
    int caret = 0;
};

int Clamp(int pos, const std::string& text) {
    return std::clamp(pos, 0, static_cast<int>(text.size()));
}

// What the normal edit does with the key: the selection is replaced by the character, or backspace
// removes the selection or the character before the caret.
Typed TypeIntoEdit(const EditState& state, char key) {
    // The selection ends may come in either order and lie beyond the text; they are sorted and
    // clamped, so a caret at 99 in a five-byte text acts as 5.
    Typed t{state.text, 0};
    int from = Clamp(std::min(state.selStart, state.selEnd), t.text);
    int to = Clamp(std::max(state.selStart, state.selEnd), t.text);
    if (key == kBackspace) {
        // With no selection, backspace takes the one byte before the caret; at position 0 it
        // changes nothing.
        if (from == to && from > 0) {
            --from;
        }
        t.text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
        t.caret = from;
        return t;
    }
    t.text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), 1, key);
    t.caret = from + 1;
    return t;
}

// The length of the text that stays when the typed character replaces the selection.
int LengthLeftAfterTyping(const EditState& state) {
    // Typing replaces the selection, so the limit check counts only what stays: a full nine-digit
    // size with one digit selected gives 8, and the digit is allowed.
    const int len = static_cast<int>(state.text.size());
    const int from = std::clamp(std::min(state.selStart, state.selEnd), 0, len);
    const int to = std::clamp(std::max(state.selStart, state.selEnd), 0, len);
    return len - (to - from);
}

std::string StripLeadingZeros(std::string digits) {
    size_t nonZero = 0;
    while (nonZero < digits.size() && digits[nonZero] == '0') {
        ++nonZero;
    }
    digits.erase(0, nonZero);
    return digits;
}

KeyResult Replace(std::string text, int caret) {
    KeyResult r;
    r.action = KeyResult::Replace;
    // Callers may pass a caret past the end, such as the maximum length, to put it at the end.
    r.caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    r.text = std::move(text);
    return r;
}

KeyResult PhoneKey(const EditState& state, char key) {
    if (!IsDigit(key) && key != kBackspace) {
        return {};
    }
    // The caret is put at the end of the formatted text, since formatting can add or move dashes.
    std::string text = FormatPhoneNumber(TypeIntoEdit(state, key).text);
    const int end = static_cast<int>(text.size());
    return Replace(std::move(text), end);
}

KeyResult SizeKey(const EditState& state, char key) {
    // A minus empties the size edit.
    if (key == '-') {
        return Replace(std::string(), 0);
    }
    if (!IsDigit(key) && key != kBackspace) {
        return {};
    }
    // Only digits are limited; backspace always goes through.
    if (IsDigit(key) && LengthLeftAfterTyping(state) >= kSizeEditMaxLength) {
        return {};
    }
    // The normalised text is at most kSizeEditMaxLength bytes, so this caret is always its end.
    return Replace(NormaliseSizeText(TypeIntoEdit(state, key).text), kSizeEditMaxLength);
}

KeyResult CostKey(const EditState& state, char key) {
    // These keys set the text outright: '-' or 'm' leave a lone minus waiting for digits, and '+'
    // or 'k' reset it to zero.
    if (key == '-' || key == 'm') {
        return Replace("-", kCostEditMaxLength);
    }
    if (key == '+' || key == 'k') {
        return Replace("0", kCostEditMaxLength);
    }
    if (!IsDigit(key) && key != kBackspace) {
        return {};
    }
    // The length includes the commas of the formatted text, so the limit counts characters as
    // shown.
    if (IsDigit(key) && LengthLeftAfterTyping(state) >= kCostEditMaxLength) {
        return {};
    }
    return Replace(NormaliseCostText(TypeIntoEdit(state, key).text), kCostEditMaxLength);
}

KeyResult InvoiceKey(const EditState& state, char key) {
    if (!IsDigit(key) && key != kBackspace) {
        return {};
    }
    Typed typed = TypeIntoEdit(state, key);
    int caret = typed.caret;
    // Step over the dash that follows the third and the sixth digit, only when typing forward: after a
    // backspace the caret stays, or it could never get back past a dash.
    if (key != kBackspace && (caret == 4 || caret == 8)) {
        // For example, in "123-456-789012" with the caret at 3, typing 9 gives "123-945-678901":
        // the typed digit lands after the dash, so caret 4 becomes 5, and the last digit falls off
        // at twelve digits.
        ++caret;
    }
    return Replace(NormaliseInvoiceText(typed.text), caret);
}

} // namespace

std::string NormaliseSizeText(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (IsDigit(c)) {
            digits.push_back(c);
        }
    }
    // Leading zeros go, so "007" becomes "7" and no digits at all become "0"; more than nine
    // digits give an empty text.
    digits = StripLeadingZeros(std::move(digits));
    if (digits.empty()) {
        return "0";
    }
    if (static_cast<int>(digits.size()) > kSizeEditMaxLength) {
        return {};
    }
    return digits;
}

std::string NormaliseCostText(std::string_view text) {
    // Only a minus as the first character counts; digits are kept wherever they are.
    const bool negative = !text.empty() && text.front() == '-';
    std::string digits;
    for (char c : text) {
        if (IsDigit(c)) {
            digits.push_back(c);
        }
    }
    digits = StripLeadingZeros(std::move(digits));
    // More than ten digits give an empty text; "-0012345" gives "-12,345".
    if (digits.size() > 10) {
        return {};
    }
    if (digits.empty()) {
        return negative ? "-" : "0";
    }
    return FormatMoney(negative ? "-" + digits : digits);
}

std::string NormaliseInvoiceText(std::string_view text) {
    // Dashes go; anything else that is not a digit (pasted text) goes too, so the result stays digits.
    std::string digits;
    for (char c : text) {
        if (IsDigit(c)) {
            digits.push_back(c);
        }
    }
    // Pads with zeros or cuts to twelve digits, so the result is always 14 characters in the form
    // of kInvoicePlaceholder.
    digits.resize(12, '0');
    // The dash after the sixth digit goes in first, so the insert at 3 does not shift its
    // position.
    digits.insert(6, 1, '-');
    digits.insert(3, 1, '-');
    return digits;
}

KeyResult ApplyEditKey(EditKind kind, const EditState& state, char key) {
    switch (kind) {
    case EditKind::Text:
        // Keys on text edits always go to the normal edit.
        return KeyResult{KeyResult::Default, {}, 0};
    case EditKind::Phone:
        return PhoneKey(state, key);
    case EditKind::Size:
        return SizeKey(state, key);
    case EditKind::Cost:
        return CostKey(state, key);
    case EditKind::Invoice:
        return InvoiceKey(state, key);
    }
    // A kind outside the enumeration refuses the key.
    return {};
}

bool IsEditFilled(EditKind kind, std::string_view text, std::string_view placeholder) {
    switch (kind) {
    case EditKind::Text:
    case EditKind::Phone:
        return !text.empty();
    case EditKind::Size:
        // A size edit counts as unfilled only at "0"; a cost edit is unfilled at "0" and also when
        // empty.
        return text != "0";
    case EditKind::Cost:
        return !text.empty() && text != "0";
    case EditKind::Invoice:
        // An invoice edit showing the given placeholder counts as unfilled.
        return !text.empty() && text != placeholder;
    }
    return false;
}

std::string ClearedEditText(EditKind kind) {
    switch (kind) {
    case EditKind::Size:
    case EditKind::Cost:
        return "0";
    case EditKind::Text:
    case EditKind::Phone:
    case EditKind::Invoice:
        break;
    }
    return {};
}

} // namespace NS_Control
