#include "CParceloUpdaterApp.h"

#include "CParceloUpdaterDlg.h"
#include "PosixUpdaterSystem.h"
#include "Updater.h"
#include "UpdaterSettings.h"

#include <QMessageBox>

#include <iostream>

int CParceloUpdaterApp::Run() {
    PosixUpdaterSystem system;
    const std::string folder = Updater::ExecutableFolder();
    if (const std::string refusal = Updater::RefusalFor(folder); !refusal.empty()) {
        // Never replace files of a folder the updater was not installed with (a system folder, say), and
        // say so rather than fail quietly where this user cannot write.
        std::cerr << "ParceloUpdater: " << folder << ": " << refusal << "\n";
        QMessageBox::warning(nullptr, QStringLiteral("ParceloUpdater"), QString::fromStdString(refusal));
        if (refusal == Updater::kMessageReadOnlyFolder) {
            system.StartProgram(folder + Updater::kClientName);
        }
        return 1;
    }
    CParceloUpdaterDlg dialog(folder, UpdaterSettings::Load(folder), system);
    dialog.exec();
    return 0;
}
