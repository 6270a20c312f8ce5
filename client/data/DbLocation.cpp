#include "DbLocation.h"

#include <cstdlib>
#include <filesystem>

namespace {
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsLocationEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '"' || c == '\'' || c == ';';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool FoldedAt(std::string_view text, size_t at, std::string_view word) {
    if (at + word.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

const char* CatalogName(Catalog catalog) {
    return catalog == Catalog::QUICKWork ? "QUICKWork" : "KCommon";
}

std::optional<DbLocation> DbLocation::Parse(std::string_view text, std::string& error) {
    DbLocation location;
    if (StartsWith(text, "sqlite:")) {
        location.kind = Kind::SQLite;
        location.target = std::string(text.substr(7));
        if (location.target.empty()) {
            location.target = DefaultDbFolder();
        }
        return location;
    }
    if (StartsWith(text, "postgresql://") || StartsWith(text, "postgres://")) {
        location.kind = Kind::PostgreSQL;
        location.target = std::string(text);
        return location;
    }
    if (StartsWith(text, "sqlserver://")) {
        location.kind = Kind::SqlServer;
        location.target = std::string(text.substr(12));
        if (location.target.empty()) {
            error = "sqlserver:// needs a server address";
            return std::nullopt;
        }
        return location;
    }
    error = "unknown database location '" + HideLocationPasswords(text) +
            "': expected sqlite:<folder>, postgresql://user:password@host:port/dbname or sqlserver://host";
    return std::nullopt;
}

std::string DbLocation::ToString() const {
    return HideLocationPasswords(FullText());
}

std::string DbLocation::FullText() const {
    switch (kind) {
    case Kind::SQLite:
        return "sqlite:" + target;
    case Kind::PostgreSQL:
        return target;
    case Kind::SqlServer:
        return "sqlserver://" + target;
    }
    return {};
}

std::string ConnectionString(const DbLocation& location, Catalog catalog) {
    switch (location.kind) {
    case DbLocation::Kind::SqlServer:
        if (catalog == Catalog::QUICKWork) {
            return "Provider=SQLOLEDB.1;PersistSecurityInfo=True;User ID=prc3_QuickWork;"
                   "Password=mbv8LOADxRun20417;Catalog=QUICKWork;Data Source=" +
                   location.target + ",55001;";
        }
        return "Provider=SQLOLEDB.1;PersistSecurityInfo=True;User ID=prc3_Common;"
               "Password=qwe5Stone30916;Catalog=KCommon;Data Source=" +
               location.target + ",55001;";
    case DbLocation::Kind::SQLite:
        return std::string("Provider=SQLite;Catalog=") + CatalogName(catalog) + ";Data Source=\"" +
               location.target + "\";";
    case DbLocation::Kind::PostgreSQL:
        return std::string("Provider=PostgreSQL;Catalog=") + CatalogName(catalog) + ";Data Source=\"" +
               location.target + "\";";
    }
    return {};
}

std::string DefaultDbFolder() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return (base / "Parcelo" / "service-db").string();
}

std::string ResolveDbLocationText(std::string_view commandLine, std::string_view configured) {
    if (!commandLine.empty()) {
        return std::string(commandLine);
    }
    if (const char* env = std::getenv("PARCELO_DB"); env && *env) {
        return env;
    }
    if (!configured.empty()) {
        return std::string(configured);
    }
    return "sqlite:" + DefaultDbFolder();
}

std::string HideLocationPasswords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // scheme://user:password@host
        if (text.compare(i, 3, "://") == 0) {
            size_t start = i + 3;
            size_t end = start;
            while (end < text.size() && !IsLocationEnd(text[end]) && text[end] != '/' && text[end] != '?') {
                ++end;
            }
            std::string_view authority = text.substr(start, end - start);
            size_t at = authority.rfind('@');
            size_t colon = authority.find(':');
            out.append("://");
            if (at != std::string_view::npos && colon < at) {
                out.append(authority.substr(0, colon + 1));
                out.append("***");
                out.append(authority.substr(at));
            } else {
                out.append(authority);
            }
            i = end;
            continue;
        }
        // password=... as a URI parameter or a key=value pair
        if (FoldedAt(text, i, "password") && (i == 0 || text[i - 1] == '?' || text[i - 1] == '&' ||
                                              text[i - 1] == ' ' || text[i - 1] == ';')) {
            size_t eq = i + 8;
            while (eq < text.size() && text[eq] == ' ') {
                ++eq;
            }
            if (eq < text.size() && text[eq] == '=') {
                size_t end = eq + 1;
                while (end < text.size() && !IsLocationEnd(text[end]) && text[end] != '&') {
                    ++end;
                }
                out.append(text.substr(i, eq + 1 - i));
                out.append("***");
                i = end;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}
