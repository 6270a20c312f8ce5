#pragma once

#include <stdexcept>
#include <string>

// A failure on the local side of a download: the file could not be created, written or put in place.
// A plain value; any thread.
class CFileException : public std::runtime_error {
public:
    CFileException(const std::string& path, const std::string& message)
        : std::runtime_error(path + ": " + message), m_path(path) {}

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
