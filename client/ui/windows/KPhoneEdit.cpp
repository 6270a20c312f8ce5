#include "KPhoneEdit.h"

namespace NS_Control {

KPhoneEdit::KPhoneEdit(QWidget* parent) : KFocusEdit(parent) {
    // Digits come as key presses only, never through an input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

} // namespace NS_Control
