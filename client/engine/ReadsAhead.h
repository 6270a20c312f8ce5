#pragma once

#include <string>
#include <vector>

// Statements a load is going to run, by catalog and in the order it runs them, so that they can be sent
// to the server before the first result is read (one wait per catalog instead of one per statement).
// Each loader lists its own statements from the same texts its Load runs.
struct ReadsAhead {
    std::vector<std::string> work;
    std::vector<std::string> common;
};
