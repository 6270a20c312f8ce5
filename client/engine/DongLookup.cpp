#include "DongLookup.h"

#include "EngineQuery.h"
#include "SqlQuote.h"

namespace {
std::optional<std::string> FirstText(DBSession& work, const char* sqlTemplate, const char* column,
                                     std::string_view dongCode) {
    std::string value;
    bool first = true;
    bool ok = EngineQuery::ForEachRow(work, SqlFormat(sqlTemplate, {dongCode}), [&](DBRecordSet& rs) {
        if (first) {
            EngineQuery::Text(rs, column, value);
            first = false;
        }
    });
    return ok ? std::optional<std::string>(value) : std::nullopt;
}
} // namespace

std::optional<std::string> DongLookup::GetDongName(DBSession& work, std::string_view dongCode) {
    return FirstText(work, "SELECT DongName FROM Dong where DongCode = %s", "DongName", dongCode);
}

std::optional<std::string> DongLookup::GetSiDo(DBSession& work, std::string_view dongCode) {
    return FirstText(work, "SELECT Sido FROM Dong where DongCode = %s", "Sido", dongCode);
}

std::optional<std::string> DongLookup::GetSiGu(DBSession& work, std::string_view dongCode) {
    return FirstText(work, "SELECT Sigu FROM Dong where DongCode = %s", "Sigu", dongCode);
}
