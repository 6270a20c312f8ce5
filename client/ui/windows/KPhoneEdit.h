#pragma once

#include "KFocusEdit.h"

namespace NS_Control {

// A telephone number: digits and backspace only, dashes placed while typing, caret at the end;
// filled when not empty. User-interface thread only.
class KPhoneEdit : public KFocusEdit {
    Q_OBJECT
public:
    explicit KPhoneEdit(QWidget* parent = nullptr);
    EditKind GetKind() const override { return EditKind::Phone; }
};

} // namespace NS_Control
