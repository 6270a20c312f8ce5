#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SharedSessions;

// Who a command's --as names, as the pages see him after sign-in: his customer number and, for a company
// member, his company and the companies of his group (his own company alone when it has no group).
// Plain value: any thread.
struct CliSignedIn {
    int32_t custId = 0;
    bool member = false;
    int32_t companyId = 0;
    std::vector<int32_t> companies;

    bool HasCompany(int32_t id) const;

    // Looks the LoginID up on the shared common session. CliOk with `out` filled; else the failure is
    // printed for `command` and its status returned (an unknown LoginID is bad input).
    static int Find(SharedSessions& sessions, const std::string& command, const std::string& loginId,
                    CliSignedIn& out);
};
