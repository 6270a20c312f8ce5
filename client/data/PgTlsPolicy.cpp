/*
 * Decides whether a connection location must require TLS with the server's certificate checked.
 * That holds only when the location has a "://" scheme, sets no sslmode parameter, and names a
 * first host that is not local. The host comes from a host= query parameter if one is present,
 * otherwise from the authority after any user information, without brackets or port. It is
 * lower-cased before being compared with localhost, ::1, 127.x addresses and socket directories.
 */
#include "PgTlsPolicy.h"

#include <cctype>
#include <string>

bool NeedsVerifiedTls(std::string_view uri) {
    const size_t scheme = uri.find("://");
    if (scheme == std::string_view::npos) {
        return false;
    }
    const size_t query = uri.find('?');
    const std::string_view params =
        query == std::string_view::npos ? std::string_view() : uri.substr(query + 1);
    // Parameter names are matched at their start only: "sslmode=" but not "xsslmode=".
    auto hasParam = [&](std::string_view name) {
        for (size_t at = 0; at < params.size();) {
            if (params.substr(at, name.size()) == name) {
                return true;
            }
            const size_t amp = params.find('&', at);
            at = amp == std::string_view::npos ? params.size() : amp + 1;
        }
        return false;
    };
    // An explicit sslmode, whatever its value, is left to libpq.
    if (hasParam("sslmode=")) {
        return false;
    }
    std::string_view authority =
        uri.substr(scheme + 3, query == std::string_view::npos ? std::string_view::npos : query - scheme - 3);
    authority = authority.substr(0, authority.find('/'));
    // The last '@' ends the user information: "u:p@h1:5432" leaves "h1:5432".
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    // A host=... parameter wins over the authority (libpq's rule); a list of hosts counts by its first.
    std::string host;
    // When host= appears more than once, the last one is kept.
    for (size_t at = 0; at < params.size();) {
        const size_t amp = params.find('&', at);
        const std::string_view param =
            params.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at);
        if (param.substr(0, 5) == "host=") {
            host = std::string(param.substr(5));
        }
        at = amp == std::string_view::npos ? params.size() : amp + 1;
    }
    if (host.empty()) {
        std::string_view first = authority.substr(0, authority.find(','));
        // "[::1]:5432" gives "::1", while "h1:5432,h2" gives "h1".
        if (!first.empty() && first.front() == '[') {
            host = std::string(first.substr(1, first.find(']') - 1));
        } else {
            host = std::string(first.substr(0, first.find(':')));
        }
    }
    for (char& c : host) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A host starting with '/', or with its encoded form "%2f" (already lower-cased), is a socket
    // directory, so host=%2Ftmp counts as local. No host at all counts as local too.
    const bool local = host.empty() || host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0 ||
                       host.front() == '/' || host.rfind("%2f", 0) == 0;
    return !local;
}
