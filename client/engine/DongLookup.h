#pragma once

#include <optional>
#include <string>
#include <string_view>

class DBSession;

// Single-value look-ups of the neighbourhood table (work catalog) on a session the caller has taken.
// "" when there is no row; nullopt when the statement fails.
// Thread use: the thread that holds the session.
class DongLookup {
public:
    static std::optional<std::string> GetDongName(DBSession& work, std::string_view dongCode);
    static std::optional<std::string> GetSiDo(DBSession& work, std::string_view dongCode);
    static std::optional<std::string> GetSiGu(DBSession& work, std::string_view dongCode);
};
