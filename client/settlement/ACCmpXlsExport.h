#pragma once

#include "CpThread.h"
#include "CvOldDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

class IFExportFiles;
class SessionFactory;
struct SettlementList;

// One company to export: its id and name and the period.
// Plain value type: any thread.
struct CompanyExportItem {
    int32_t companyId = 0;
    std::string companyName;
    CvOldDateTime start;
    CvOldDateTime end;
};

// Where the export job reports, from its worker thread.
// Thread use: called on the worker thread; implementations pass the news on to their own thread.
class IFExportReport {
public:
    // How an export went, for front ends that must say so (the window's log already holds the lines).
    struct Summary {
        bool sessionOpened = false;
        int32_t written = 0;
        int32_t failed = 0; // companies that could not be read or written
    };

    virtual ~IFExportReport() = default;
    // A progress report: the position index of total and a text for the log (see ExportProgress).
    virtual void ReportProgress(int32_t total, const std::string& text, int32_t index) = 0;
    // A workbook now has its final name.
    virtual void FileWritten(const std::string& path) { (void)path; }
    // At the end of the run, also when the session could not be opened.
    virtual void ExportEnded(const Summary& summary) { (void)summary; }
};

// The export job: one settlement workbook per company, in the order the companies were added, written on
// a session of its own into the output folder. Each company is announced with a progress report; a
// company whose settlement cannot be read gets "%s 로드 실패" and the others go on; a workbook that cannot
// be written gets a log line with its file name and the reason, and leaves no file under its name (it is
// written under a temporary name first). "종료" ends the log unless the session could not be opened.
// A file name already in use gets the next free number.
// Thread use: made and filled on any thread, then run once on a worker thread; deleted by its pool.
class ACCmpXlsExport : public CpThread {
public:
    ACCmpXlsExport(const SessionFactory& factory, IFExportFiles& files, IFExportReport* report,
                   CpThreadDelegate* delegate);

    void AddItem(CompanyExportItem item) { m_items.push_back(std::move(item)); }
    const std::vector<CompanyExportItem>& Items() const { return m_items; }
    void SetOutputFolder(std::string folder) { m_folder = std::move(folder); }
    const std::string& OutputFolder() const { return m_folder; }

    void Run() override;
    bool IsAutoDelete() const override { return true; }

    // The log line of a workbook that could not be written.
    static std::string WriteFailureText(const std::string& fileName, const std::string& reason);
    // The log line of an export whose database session could not be opened.
    static const char* const kSessionFailureText;

private:
    // Writes one company's workbook; false (after the log line) when it could not be written.
    bool WriteCompany(const CompanyExportItem& item, const SettlementList& list, int32_t total,
                      int32_t number);
    void Report(int32_t total, const std::string& text, int32_t index);

    const SessionFactory& m_factory;
    IFExportFiles& m_files;
    IFExportReport* m_report;
    std::vector<CompanyExportItem> m_items;
    std::string m_folder;
};
