#pragma once

#include "KFocusEdit.h"

#include <cstdint>

namespace NS_Control {

// A won amount with thousands commas: "-" or "m" starts a negative amount, "+" or "k" clears to "0",
// at most eleven characters; filled when neither empty nor "0". User-interface thread only.
class KCostEdit : public KFocusEdit {
    Q_OBJECT
public:
    explicit KCostEdit(QWidget* parent = nullptr);
    EditKind GetKind() const override { return EditKind::Cost; }

    // Shows the amount written by FormatMoney, as a confirmed value.
    void SetValue(int64_t value);
    int64_t GetValue() const; // 0 for an empty field or a lone "-"
};

} // namespace NS_Control
