/*
 * Builds an id-and-name grid row, with a leading tick box cell when asked; every cell is
 * read-only.
 */
#include "RCIdName.h"

#include "NS_RecordItem.h"

RCIdName::RCIdName(const ListEntry& entry, bool withCheck) : m_entry(entry), m_withCheck(withCheck) {
    if (withCheck) {
        auto* check = AddItem<NS_RecordItem::RIText>(QString());
        check->SetHasCheckbox(true);
        check->SetEditable(false);
    }
    AddItem<NS_RecordItem::RIInt>(static_cast<double>(entry.id))->SetEditable(false);
    AddItem<NS_RecordItem::RIText>(std::string_view(entry.name))->SetEditable(false);
}

bool RCIdName::IsChecked() const {
    // Item 0 is the tick box only for rows built with one, so the other rows answer false.
    return m_withCheck && GetItem(0)->IsChecked();
}
