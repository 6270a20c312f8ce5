/*
 * Exports one settlement workbook per company on a worker thread. Run opens a private session on
 * the common catalog and loads each item's settlement. It hands each one to WriteCompany and
 * counts the written and failed companies into the summary that ExportEnded receives. WriteCompany
 * picks the first free numbered file name and writes the workbook to a temporary file. It then
 * renames that file to the chosen name, and picks a new number if the name was taken in the
 * meantime.
 */
#include "ACCmpXlsExport.h"

#include "ExportFileNames.h"
#include "IFExportFiles.h"
#include "SessionFactory.h"
#include "SettlementStatements.h"
#include "SettlementWorkbook.h"

#include <filesystem>

namespace {
// The upper bound of the numbered-name search in freeName and of the retries after a taken name.
constexpr int kMaxNumber = 100000; // far beyond any folder a person keeps
}

ACCmpXlsExport::ACCmpXlsExport(const SessionFactory& factory, IFExportFiles& files, IFExportReport* report,
                               CpThreadDelegate* delegate)
    : CpThread(delegate), m_factory(factory), m_files(files), m_report(report) {}

const char* const ACCmpXlsExport::kSessionFailureText = "엑셀출력 실패 (데이터베이스에 연결하지 못했습니다)";

std::string ACCmpXlsExport::WriteFailureText(const std::string& fileName, const std::string& reason) {
    return fileName + " 저장 실패 (" + reason + ")";
}

// Reports are optional; with a null report the job runs without any.
void ACCmpXlsExport::Report(int32_t total, const std::string& text, int32_t index) {
    if (m_report != nullptr) {
        m_report->ReportProgress(total, text, index);
    }
}

void ACCmpXlsExport::Run() {
    IFExportReport::Summary summary;
    std::unique_ptr<DBSession> session = m_factory.OpenPrivate(Catalog::KCommon);
    if (session) {
        DbUnitOfWork unit(*session, false);
        summary.sessionOpened = unit.IsTaken();
        if (unit) {
            const auto total = static_cast<int32_t>(m_items.size());
            // Numbers run from 1 and serve as the progress index. For three companies the indexes
            // are 1, 2 and 3, and "종료" then reports 3 of 3.
            for (int32_t number = 1; number <= total; ++number) {
                const CompanyExportItem& item = m_items[static_cast<size_t>(number - 1)];
                Report(total, item.companyName, number);
                SettlementFilter filter;
                filter.companyId = item.companyId;
                filter.start = item.start;
                filter.end = item.end;
                SettlementList list;
                if (!SettlementStatements::Load(*session, filter, list)) {
                    Report(100, item.companyName + " 로드 실패", 0);
                    ++summary.failed;
                    continue;
                }
                if (WriteCompany(item, list, total, number)) {
                    ++summary.written;
                } else {
                    ++summary.failed;
                }
            }
            Report(total, "종료", total);
            unit.Rollback(); // read only: nothing to commit
        }
    }
    // ExportEnded below still runs, so a front end hears of the end either way.
    if (!summary.sessionOpened) {
        Report(100, kSessionFailureText, 0); // not a quiet end without files
    }
    if (m_report != nullptr) {
        m_report->ExportEnded(summary);
    }
}

bool ACCmpXlsExport::WriteCompany(const CompanyExportItem& item, const SettlementList& list, int32_t total,
                                  int32_t number) {
    const std::string stem = ExportFileNames::SafeFileStem(item.companyName);
    const std::filesystem::path folder(m_folder);
    int fileNumber = 0;
    // Starts from the current fileNumber and skips names that exist; if files 0 and 1 exist, it
    // returns number 2. At kMaxNumber it stops and returns that name whether or not it exists.
    auto freeName = [&] {
        while (fileNumber < kMaxNumber &&
               m_files.Exists(
                   (folder / ExportFileNames::FileName(stem, item.start, item.end, fileNumber)).string())) {
            ++fileNumber;
        }
        return ExportFileNames::FileName(stem, item.start, item.end, fileNumber);
    };
    std::string name = freeName();
    std::string temp;
    std::string error;
    if (!m_files.CreateTemp(m_folder, temp, error)) {
        Report(total, WriteFailureText(name, error), number);
        return false;
    }
    // A failed write removes the temporary file, so no partial file stays behind.
    if (!SettlementWorkbook::Write(temp, item.companyName, item.start, item.end, list, error)) {
        m_files.Remove(temp);
        Report(total, WriteFailureText(name, error), number);
        return false;
    }
    for (;;) {
        const std::string path = (folder / name).string();
        switch (m_files.RenameNew(temp, path, error)) {
        case IFExportFiles::RenameResult::Done:
            if (m_report != nullptr) {
                m_report->FileWritten(path);
            }
            return true;
        case IFExportFiles::RenameResult::Taken: // made by someone else since the name was chosen
            // The name is searched again from the next number up.
            if (fileNumber < kMaxNumber) {
                ++fileNumber;
                name = freeName();
                continue;
            }
            error = "no free file name";
            break;
        case IFExportFiles::RenameResult::Failed:
            break;
        }
        // Both failure paths remove the temporary file and log the last name tried.
        m_files.Remove(temp);
        Report(total, WriteFailureText(name, error), number);
        return false;
    }
}
