/*
 * Number edit for amounts: SetValue formats through FormatMoney, and GetValue drops the commas and
 * parses the rest as a 64-bit integer.
 */
#include "KCostEdit.h"

#include "FormatMoney.h"

namespace NS_Control {

KCostEdit::KCostEdit(QWidget* parent) : KFocusEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValueText(QStringLiteral("0"));
}

void KCostEdit::SetValue(int64_t value) {
    SetValueText(QString::fromStdString(FormatMoney(value)));
}

int64_t KCostEdit::GetValue() const {
    QString digits = text();
    digits.remove(QLatin1Char(','));
    // Any other text toLongLong cannot parse also yields 0.
    return digits.toLongLong(); // "" and "-" give 0
}

} // namespace NS_Control
