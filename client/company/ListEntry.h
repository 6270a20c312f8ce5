#pragma once

#include <cstdint>
#include <string>

// One entry of a company, department or section list: its id and its name. The "all" entries of the
// combos have id 0.
// Plain value type: any thread.
struct ListEntry {
    int32_t id = 0;
    std::string name;
    bool operator==(const ListEntry&) const = default;
};

// Departments and their sections are kept by the same kind of procedures; the kind picks which.
enum class OrgUnit { Department, Section };
