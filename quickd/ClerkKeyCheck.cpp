/*
 * A key is refused unless it is one to nine digits, so it always fits int32_t; zero depends only
 * on the clerks-only setting, and any other number must match a Clerk row through a new look-up
 * session.
 */
#include "ClerkKeyCheck.h"

#include "EngineQuery.h"
#include "SqlQuote.h"

#include <algorithm>
#include <cctype>
#include <charconv>

bool ClerkKeyCheck::Accepts(const std::string& key) {
    if (key.empty() || key.size() > 9 || !std::all_of(key.begin(), key.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return false;
    }
    int32_t number = 0;
    std::from_chars(key.data(), key.data() + key.size(), number);
    if (number == 0) {
        return !m_clerksOnly;
    }
    LookupSession lookup(m_common);
    if (!lookup) {
        return false;
    }
    bool found = false;
    const bool ok = EngineQuery::ForEachRow(
        lookup.Session(), SqlFormat("SELECT ClerkNo FROM Clerk WHERE ClerkNo = %d ", {number}),
        [&](DBRecordSet&) { found = true; });
    return ok && found;
}
