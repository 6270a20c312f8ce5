/*
 * Declares the file-system implementation of IFExportFiles; its four overrides keep the
 * interface's contracts and are defined with POSIX calls.
 */
#pragma once

#include "IFExportFiles.h"

// The local file system.
// Thread use: any thread.
class LocalExportFiles : public IFExportFiles {
public:
    bool Exists(const std::string& path) override;
    bool CreateTemp(const std::string& folder, std::string& path, std::string& error) override;
    RenameResult RenameNew(const std::string& from, const std::string& to, std::string& error) override;
    void Remove(const std::string& path) override;
};
