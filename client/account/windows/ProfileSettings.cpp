#include "ProfileSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

ProfileSettings::ProfileSettings(QString filePath) : m_path(std::move(filePath)) {}

QString ProfileSettings::DefaultFilePath() {
    // The place QSettings itself uses for this organisation and application in INI format.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    return settings.fileName();
}

void ProfileSettings::PrepareFile() const {
    // Created empty with owner-only rights before anything is written into it, so no other user can
    // ever read a saved password, not even for a moment.
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
#if defined(Q_OS_UNIX)
    const QByteArray native = QFile::encodeName(m_path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
#endif
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::unique_ptr<QSettings> ProfileSettings::Open() const {
    PrepareFile();
    return std::make_unique<QSettings>(m_path, QSettings::IniFormat);
}

bool ProfileSettings::Commit(QSettings& settings) const {
    settings.sync();
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return settings.status() == QSettings::NoError;
}
