#pragma once

#include "CvOldDateTime.h"

#include <QDate>
#include <QDateEdit>

// The days of the settlement windows' date pickers as data-layer values and back.
// User-interface thread only.
inline CvOldDateTime PickedDay(const QDateEdit& picker) {
    const QDate date = picker.date();
    return CvOldDateTime(date.year(), date.month(), date.day(), 0, 0, 0);
}

inline QDate ToQDate(const CvOldDateTime& value) {
    return QDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

// A "yyyy-MM-dd" picker with a calendar.
inline void SetupDayPicker(QDateEdit& picker, const QDate& day) {
    picker.setCalendarPopup(true);
    picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker.setDate(day);
}
