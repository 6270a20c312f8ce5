/*
 * Sets up the count edit right-aligned with a confirmed "0", and converts between the shown digits
 * and a 64-bit value.
 */
#include "KSizeEdit.h"

namespace NS_Control {

KSizeEdit::KSizeEdit(QWidget* parent) : KFocusEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValueText(QStringLiteral("0"));
}

void KSizeEdit::SetValue(int64_t value) {
    // A negative value becomes 0 before it is normalised and shown.
    SetValueText(QString::fromStdString(NormaliseSizeText(std::to_string(value < 0 ? 0 : value))));
}

int64_t KSizeEdit::GetValue() const {
    return text().toLongLong();
}

} // namespace NS_Control
