/*
 * Turns off input methods and sets the invoice pattern as placeholder, the text the filled test
 * compares with.
 */
#include "KInvoiceEdit.h"

namespace NS_Control {

KInvoiceEdit::KInvoiceEdit(QWidget* parent) : KFocusEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setPlaceholderText(
        QString::fromLatin1(kInvoicePlaceholder.data(), qsizetype(kInvoicePlaceholder.size())));
}

} // namespace NS_Control
