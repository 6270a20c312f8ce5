#include "CParceloUpdaterApp.h"

#include "CParceloUpdaterDlg.h"
#include "PosixUpdaterSystem.h"
#include "Updater.h"
#include "UpdaterSettings.h"

int CParceloUpdaterApp::Run() {
    PosixUpdaterSystem system;
    const std::string folder = Updater::ExecutableFolder();
    CParceloUpdaterDlg dialog(folder, UpdaterSettings::Load(folder), system);
    dialog.exec();
    return 0;
}
