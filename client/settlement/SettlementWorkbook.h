#pragma once

#include "CvOldDateTime.h"
#include "SettlementStatements.h"

#include <string>

// The settlement workbook of one company: one sheet named after the company with the title row (row 0),
// the header row (row 2), one row per entry from row 3 on and the totals row after them. Amounts are
// numbers shown with the built-in format 3 (thousands separators, no decimals); column widths and fonts are
// the library's defaults.
// Thread use: any thread; one call writes one file.
namespace SettlementWorkbook {

// The header row's captions, columns 0 to 11.
extern const char* const kHeader[12];

// Writes the workbook to `path`, replacing what is there. False with the library's reason in `error`;
// the file may then be incomplete (the caller writes to a temporary name).
bool Write(const std::string& path, const std::string& companyName, const CvOldDateTime& start,
           const CvOldDateTime& end, const SettlementList& list, std::string& error);

} // namespace SettlementWorkbook
