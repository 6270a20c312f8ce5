#pragma once

#include "CvOldDateTime.h"

#include <string>
#include <string_view>

// Names of the settlement workbooks and their sheets, made safe from company names.
// Pure functions: any thread.
namespace ExportFileNames {

// "%04d년 %02d월 %02d일", as the title row and the file name show a day.
std::string DateText(const CvOldDateTime& day);

// The company name as the first part of a file name. A file name cannot hold '/' or NUL, so they, like
// every other control character, become '_'; a leading '.' becomes '_' so that the file is not hidden;
// bytes that are not UTF-8 become U+FFFD; and the name is cut (at a character boundary) so that with the
// longest suffix the whole name stays within the 255 bytes a file name may have.
std::string SafeFileStem(std::string_view companyName);

// The file name in the folder: stem + " <start> ~ <end>.xlsx", or, with a number above 0,
// stem + "(<number>) <start> ~ <end>.xlsx".
std::string FileName(std::string_view stem, const CvOldDateTime& start, const CvOldDateTime& end, int number);

// The company name as a sheet name. Sheet names cannot hold [ ] : * ? / \ or control characters (they
// become '_'), cannot begin or end with an apostrophe (it becomes '_'), are at most 31 characters long
// (longer names are cut), cannot be empty ("Sheet1" then) and cannot be Excel's reserved "History"
// ("History_" then); bytes that are not UTF-8 become U+FFFD.
std::string SafeSheetName(std::string_view companyName);

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD, so that it can go into a
// workbook's XML.
std::string RepairUtf8(std::string_view text);
// Whether the text is UTF-8 throughout (no copy made).
bool IsUtf8(std::string_view text);
// The text cut after `maxChars` characters (whole UTF-8 sequences are kept together).
std::string_view CutChars(std::string_view text, size_t maxChars);

} // namespace ExportFileNames
