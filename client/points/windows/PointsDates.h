#pragma once

#include "CvOldDateTime.h"

#include <QDate>

// Dates of the pickers as the data layer's values, and back. User-interface thread only (plain functions).
inline CvOldDateTime DayStart(const QDate& date) {
    return CvOldDateTime(date.year(), date.month(), date.day(), 0, 0, 0);
}
inline CvOldDateTime DayEnd(const QDate& date) {
    return CvOldDateTime(date.year(), date.month(), date.day(), 23, 59, 59);
}
inline QDate ToQDate(const CvOldDateTime& value) {
    return QDate(value.GetYear(), value.GetMonth(), value.GetDay());
}
