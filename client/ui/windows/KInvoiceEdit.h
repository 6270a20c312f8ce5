#pragma once

#include "KFocusEdit.h"

namespace NS_Control {

// An invoice number in the form "000-000-000000": digits typed over the pattern, the caret stepping
// over the dashes; filled when neither empty nor the placeholder text. User-interface thread only.
class KInvoiceEdit : public KFocusEdit {
    Q_OBJECT
public:
    explicit KInvoiceEdit(QWidget* parent = nullptr);
    EditKind GetKind() const override { return EditKind::Invoice; }

protected:
    std::string FilledPlaceholder() const override { return placeholderText().toStdString(); }
};

} // namespace NS_Control
