#pragma once

#include <string>
#include <string_view>

namespace NS_Control {

// The text rules of the input edits, free of any widget so that they can be checked on their own.
// Texts are UTF-8, positions are byte offsets. Pure functions: any thread.

enum class EditKind { Text, Phone, Size, Cost, Invoice };

// An edit's text with its selection; selStart == selEnd is a plain caret.
struct EditState {
    std::string text;
    int selStart = 0;
    int selEnd = 0;
};

struct KeyResult {
    enum Action {
        Refuse,  // the key is swallowed, nothing changes
        Default, // the key goes to the normal edit
        Replace  // the edit shows `text` with the caret at `caret`
    };
    Action action = Refuse;
    std::string text;
    int caret = 0;
};

constexpr char kBackspace = '\b';

// One typed character (kBackspace for backspace, '\0' for anything that is not a single ASCII
// character). Keys typed with Ctrl held never come here: they go to the normal edit.
KeyResult ApplyEditKey(EditKind kind, const EditState& state, char key);

// The edit's filled test; `placeholder` only matters for invoice edits.
bool IsEditFilled(EditKind kind, std::string_view text, std::string_view placeholder = {});

// What clearing the edit leaves in it.
std::string ClearedEditText(EditKind kind);

// The normalisations that the keystrokes apply, also used when a value is set from code.
std::string NormaliseSizeText(std::string_view text);
std::string NormaliseCostText(std::string_view text);
std::string NormaliseInvoiceText(std::string_view text);

constexpr int kSizeEditMaxLength = 9;
constexpr int kCostEditMaxLength = 11;
constexpr std::string_view kInvoicePlaceholder = "000-000-000000";

} // namespace NS_Control
