#pragma once

#include <string>

// The file operations of the export around the workbook writer: a workbook is written under a temporary
// name in the output folder and only then given its final name, so that a failed or interrupted write
// never leaves a half-written file under that name. Behind an interface so that tests can make each step
// fail.
// Thread use: any thread (implementations keep no state between calls).
class IFExportFiles {
public:
    enum class RenameResult { Done, Taken, Failed };

    virtual ~IFExportFiles() = default;

    // Whether anything (a file, a folder, a link) has that name.
    virtual bool Exists(const std::string& path) = 0;
    // A new empty file in `folder` under a hidden name that no other file has; false with a reason.
    virtual bool CreateTemp(const std::string& folder, std::string& path, std::string& error) = 0;
    // Moves `from` to `to` unless something has that name already (Taken; `from` stays).
    virtual RenameResult RenameNew(const std::string& from, const std::string& to, std::string& error) = 0;
    // Removes the file if it is there.
    virtual void Remove(const std::string& path) = 0;
};
