#pragma once

#include "CvOldDateTime.h"

#include <QDate>
#include <QDateEdit>

// The day pickers and their dates as the data layer's values, and back. User-interface thread only.
inline CvOldDateTime DayStart(const QDate& date) {
    return CvOldDateTime(date.year(), date.month(), date.day(), 0, 0, 0);
}
inline CvOldDateTime DayEnd(const QDate& date) {
    return CvOldDateTime(date.year(), date.month(), date.day(), 23, 59, 59);
}
inline QDate ToQDate(const CvOldDateTime& value) {
    return QDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

// A day picker with a calendar, showing "yyyy-MM-dd".
inline QDateEdit* MakeDayPicker(QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}
