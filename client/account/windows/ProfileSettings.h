#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The application's per-user profile: an INI file of QSettings (organisation "Local AppWizard-Generated
// Applications", application "Parcelo", in the user's configuration folder) that holds the saved sign-in
// values and the frame's layout. It may hold a password, so it is kept readable by its owner only.
// Thread use: the user-interface thread.
class ProfileSettings {
public:
    static constexpr const char* kOrganisation = "Local AppWizard-Generated Applications";
    static constexpr const char* kApplication = "Parcelo";

    // The profile at its usual place, or at `filePath` (tests).
    explicit ProfileSettings(QString filePath = DefaultFilePath());

    static QString DefaultFilePath();
    const QString& FilePath() const { return m_path; }

    // Opens the profile. Write through it, then call Commit().
    std::unique_ptr<QSettings> Open() const;
    // Writes what `settings` holds and leaves the file to its owner alone (mode 0600); false when the
    // file could not be written.
    bool Commit(QSettings& settings) const;

private:
    void PrepareFile() const;

    QString m_path;
};
