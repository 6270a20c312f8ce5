#pragma once

#include "LocalExportFiles.h"

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

// The local file system with failures on demand: the temporary file cannot be made, the final rename
// fails, or another program takes the chosen name just before the rename.
// Thread use: any thread.
class MockExportFiles : public LocalExportFiles {
public:
    bool failTemp = false;
    bool failRename = false;
    bool takeNameOnce = false;

    bool CreateTemp(const std::string& folder, std::string& path, std::string& error) override {
        if (failTemp) {
            error = "No space left on device";
            return false;
        }
        const bool ok = LocalExportFiles::CreateTemp(folder, path, error);
        std::lock_guard lock(m_mutex);
        temps.push_back(path);
        return ok;
    }
    RenameResult RenameNew(const std::string& from, const std::string& to, std::string& error) override {
        if (failRename) {
            error = "Input/output error";
            return RenameResult::Failed;
        }
        if (takeNameOnce) {
            takeNameOnce = false;
            std::ofstream(to) << "someone else's";
        }
        return LocalExportFiles::RenameNew(from, to, error);
    }

    std::vector<std::string> temps;

private:
    std::mutex m_mutex;
};
