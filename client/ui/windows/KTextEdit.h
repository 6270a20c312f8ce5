#pragma once

#include "KFocusEdit.h"

namespace NS_Control {

// Free text: every key as typed; filled when not empty. User-interface thread only.
class KTextEdit : public KFocusEdit {
    Q_OBJECT
public:
    explicit KTextEdit(QWidget* parent = nullptr) : KFocusEdit(parent) {}
    EditKind GetKind() const override { return EditKind::Text; }
};

} // namespace NS_Control
