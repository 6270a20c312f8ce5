#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// Keeps one client per user running. The first process holds a lock file and a local server named after
// the single-instance GUID, both in the user's own runtime folder; a later one asks it to show its window
// and ends. A lock or server left by a crashed process is taken over.
// User-interface thread only.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kGuid = "{7CCC3D64-5F38-429b-A1E4-194B3EA5C848}";

    // The server's name: the GUID and the user's id, so that users of one computer do not meet.
    static QString DefaultName();
    // The user's runtime folder (XDG_RUNTIME_DIR), which no other user can write into.
    static QString DefaultFolder();

    explicit SingleInstance(QString name = DefaultName(), QString folder = DefaultFolder(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first process (it now answers later ones). False when another one runs; it
    // has been asked to show its window. When the server cannot listen, this process still counts as the
    // first (it holds the lock) and ListenError() says why later starts will not reach it.
    bool Claim();
    bool IsListening() const { return m_server.isListening(); }
    const QString& ListenError() const { return m_listenError; }
    const QString& Name() const { return m_name; }
    // Where the server listens.
    const QString& ServerPath() const { return m_path; }

signals:
    // A later process asked for the running window.
    void showRequested();

private:
    void Answer();

    QString m_name;
    QString m_path;
    QLockFile m_lock;
    QLocalServer m_server;
    QString m_listenError;
};
