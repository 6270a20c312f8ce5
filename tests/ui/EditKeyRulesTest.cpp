/*
 * Tests the key rules of the edit controls. ApplyEditKey takes the kind of edit, its text, its
 * selection and one key. It answers Replace with a new text and caret, Refuse, or Default to leave
 * the key to the normal edit. Most cases go through TypeAtEnd, which feeds keys one at a time at
 * the end of the text and keeps only replaced texts, so a refused key changes nothing. Further
 * tests cover the filled test, the text of a cleared edit, and the normalisation of values set
 * from code.
 */
#include "EditKeyRules.h"

#include <gtest/gtest.h>

#include <string>

using namespace NS_Control;

namespace {

// Types `keys` one after another with the caret at the end, as a user does in an empty-looking field.
std::string TypeAtEnd(EditKind kind, std::string text, const std::string& keys) {
    for (char key : keys) {
        // Both selection ends are put at the end of the text, so nothing is selected and each key
        // acts as if typed there.
        const int end = static_cast<int>(text.size());
        KeyResult r = ApplyEditKey(kind, EditState{text, end, end}, key);
        // Refuse and Default both leave the text as it was, so in these tests a key left to the
        // normal edit types nothing.
        if (r.action == KeyResult::Replace) {
            text = r.text;
        }
    }
    return text;
}

struct TypingCase {
    const char* start;
    const char* keys;
    const char* result;
};

TEST(EditKeyRulesTest, PhoneEditFormatsWhileTyping) {
    // Phone text is reformatted after each key, so dashes appear and move as digits arrive.
    // Backspace removes the last digit and formats the rest again, which turns 010-1234-5678 into
    // 010-123-4567.
    const TypingCase cases[] = {
        {"", "01012345678", "010-1234-5678"},
        {"", "0212345678", "02-1234-5678"},
        {"", "0101", "010-1"},
        {"", "5", ""},       // a first digit that no number starts with is dropped
        {"", "0a2-b", "02"}, // letters and dashes are refused
        {"010-1234-5678", "\b", "010-123-4567"},
        {"010-1", "\b", "010"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeAtEnd(EditKind::Phone, c.start, c.keys), c.result) << c.start << " + " << c.keys;
    }
}

TEST(EditKeyRulesTest, SizeEditKeepsAWholeNumberOfAtMostNineDigits) {
    // Size holds plain digits with no leading zero. A digit typed on "0" replaces it, a minus
    // empties the text, and backspace on the only digit gives "0" back.
    const TypingCase cases[] = {
        {"0", "0", "0"},
        {"0", "7", "7"},
        {"0", "123456789", "123456789"},
        {"0", "1234567890", "123456789"}, // the tenth digit is refused
        {"12", "-", ""},
        {"7", "\b", "0"},
        {"5", "x+", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeAtEnd(EditKind::Size, c.start, c.keys), c.result) << c.start << " + " << c.keys;
    }
    const KeyResult r = ApplyEditKey(EditKind::Size, EditState{"12", 2, 2}, '3');
    EXPECT_EQ(r.caret, 3) << "caret at the end";
}

TEST(EditKeyRulesTest, CostEditWritesMoney) {
    // Cost is grouped by thousands, and backspace regroups what is left, so 1,000 becomes 100. A
    // plus or k throws away the value and gives 0; a minus or m gives a lone "-". With the sign
    // counted, -12,345,678 already fills the eleven places, so the ninth digit is refused.
    const TypingCase cases[] = {
        {"0", "1234567", "1,234,567"},
        {"1,234", "+", "0"},
        {"1,234", "k", "0"},
        {"1,234", "-", "-"},
        {"1,234", "m", "-"},
        {"0", "-1234", "-1,234"},
        {"0", "-0", "-"},
        {"0", "00", "0"},
        {"0", "1234567890", "123,456,789"}, // eleven characters is the limit
        {"0", "-123456789", "-12,345,678"},
        {"1,000", "\b", "100"},
        {"-", "\b", "0"},
        {"0", "x*/", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeAtEnd(EditKind::Cost, c.start, c.keys), c.result) << c.start << " + " << c.keys;
    }
}

TEST(EditKeyRulesTest, TypingReplacesTheSelection) {
    // The whole text is selected when an edit takes the focus: the first digit starts afresh.
    KeyResult r = ApplyEditKey(EditKind::Cost, EditState{"123,456,789", 0, 11}, '5');
    EXPECT_EQ(r.action, KeyResult::Replace);
    EXPECT_EQ(r.text, "5");
    // The two selection ends may come in either order, here 9 and 0. Backspace on a selection
    // deletes only the selected part.
    r = ApplyEditKey(EditKind::Size, EditState{"123456789", 9, 0}, '4');
    EXPECT_EQ(r.text, "4");
    r = ApplyEditKey(EditKind::Size, EditState{"123456789", 0, 3}, '\b');
    EXPECT_EQ(r.text, "456789");
}

TEST(EditKeyRulesTest, InvoiceEditFillsTheNumberPattern) {
    // Invoice text keeps twelve digits in groups of three, three and six, with zeros as fill. A
    // digit overwrites the digit at the caret, stepping over a dash first; a digit past the last
    // place is dropped. Backspace deletes the digit before the caret, shifts the later digits left
    // and puts a zero at the end; when a dash is before the caret, backspace only moves the caret.
    // On empty text either key first produces the zero pattern.
    const struct {
        EditState state;
        char key;
        const char* text;
        int caret;
    } cases[] = {
        {{"", 0, 0}, '1', "100-000-000000", 1},
        {{"100-000-000000", 1, 1}, '2', "120-000-000000", 2},
        {{"120-000-000000", 3, 3}, '3', "120-300-000000", 5}, // steps over the dash
        {{"120-300-000000", 6, 6}, '4', "120-304-000000", 7},
        {{"120-304-000000", 7, 7}, '5', "120-304-500000", 9},
        {{"120-304-500000", 5, 5}, '\b', "120-045-000000", 4},
        {{"123-456-789012", 9, 9}, '\b', "123-456-890120", 8},   // backspace never steps forward
        {{"123-456-789012", 8, 8}, '\b', "123-456-789012", 7},   // over the dash
        {{"123-456-789012", 14, 14}, '9', "123-456-789012", 14}, // a thirteenth digit falls off
        {{"", 0, 0}, '\b', "000-000-000000", 0},
    };
    for (const auto& c : cases) {
        const KeyResult r = ApplyEditKey(EditKind::Invoice, c.state, c.key);
        EXPECT_EQ(r.action, KeyResult::Replace);
        EXPECT_EQ(r.text, c.text) << c.state.text << " + " << c.key;
        EXPECT_EQ(r.caret, c.caret) << c.state.text << " + " << c.key;
    }
    // A dash is refused although the pattern contains dashes. NormaliseInvoiceText drops
    // non-digits and pads with zeros.
    EXPECT_EQ(ApplyEditKey(EditKind::Invoice, EditState{}, '-').action, KeyResult::Refuse);
    EXPECT_EQ(NormaliseInvoiceText("12a3"), "123-000-000000");
}

TEST(EditKeyRulesTest, TextEditLeavesEveryKeyToTheNormalEdit) {
    // Even a null key is passed on to the normal edit.
    for (char key : {'a', '-', ' ', '\b', '\0'}) {
        EXPECT_EQ(ApplyEditKey(EditKind::Text, EditState{"x", 1, 1}, key).action, KeyResult::Default);
    }
}

TEST(EditKeyRulesTest, FilledTestsAndClearedTexts) {
    // Text is filled as soon as it has any character, a space included. Size and Cost count "0" as
    // empty, and Cost also counts "", but a lone "-" counts as filled. Invoice counts the zero
    // pattern as empty.
    const struct {
        EditKind kind;
        const char* text;
        bool filled;
    } cases[] = {
        {EditKind::Text, "", false},
        {EditKind::Text, " ", true},
        {EditKind::Phone, "", false},
        {EditKind::Phone, "02", true},
        {EditKind::Size, "0", false},
        {EditKind::Size, "3", true},
        {EditKind::Cost, "0", false},
        {EditKind::Cost, "", false},
        {EditKind::Cost, "-", true},
        {EditKind::Cost, "1,000", true},
        {EditKind::Invoice, "", false},
        {EditKind::Invoice, "000-000-000000", false},
        {EditKind::Invoice, "100-000-000000", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsEditFilled(c.kind, c.text, kInvoicePlaceholder), c.filled) << c.text;
    }
    EXPECT_EQ(ClearedEditText(EditKind::Size), "0");
    EXPECT_EQ(ClearedEditText(EditKind::Cost), "0");
    EXPECT_EQ(ClearedEditText(EditKind::Phone), "");
    EXPECT_EQ(ClearedEditText(EditKind::Text), "");
}

TEST(EditKeyRulesTest, SetValueNormalisation) {
    // Leading zeros are dropped and Cost is grouped. A value with too many digits gives an empty
    // text instead of being cut short.
    EXPECT_EQ(NormaliseCostText("-0001234"), "-1,234");
    EXPECT_EQ(NormaliseCostText("12345678901"), ""); // more than ten digits
    EXPECT_EQ(NormaliseSizeText("0012"), "12");
    EXPECT_EQ(NormaliseSizeText("1234567890"), "");
}

} // namespace
