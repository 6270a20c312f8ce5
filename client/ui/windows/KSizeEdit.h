#pragma once

#include "KFocusEdit.h"

#include <cstdint>

namespace NS_Control {

// A count of at most nine digits: "-" empties the field, leading zeros go, an empty count shows "0";
// filled when not "0". User-interface thread only.
class KSizeEdit : public KFocusEdit {
    Q_OBJECT
public:
    explicit KSizeEdit(QWidget* parent = nullptr);
    EditKind GetKind() const override { return EditKind::Size; }

    void SetValue(int64_t value);
    int64_t GetValue() const; // 0 for an empty field
};

} // namespace NS_Control
