#pragma once

#include "TestDatabase.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>

// A real parcelo-quickd on 127.0.0.1 over a test database whose clerks are 1001 and 1002. It stops by
// itself after two minutes should a test leave it behind.
class QuickdProcess {
public:
    QuickdProcess() : m_db(TestEngine::SQLite) {
        m_db.Exec(
            Catalog::KCommon,
            "CREATE TABLE Clerk (SID INT NOT NULL, ClerkNo INT NOT NULL, ClerkName_K TEXT NOT NULL);"
            "INSERT INTO Clerk (SID, ClerkNo, ClerkName_K) VALUES (1, 1001, '김상담'), (2, 1002, '이접수');");
    }
    ~QuickdProcess() { Kill(); }

    // Starts the server on `port` (0: a free one) and waits for it to listen; its port after that.
    int Start(int port = 0, const QStringList& extra = {}) {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        QStringList args{"--listen",      "127.0.0.1",
                         "--port",        QString::number(port),
                         "--db",          QString::fromStdString(m_db.Location().ToString()),
                         "--max-seconds", "120"};
        m_process->start(QStringLiteral(PARCELO_QUICKD), args + extra);
        EXPECT_TRUE(m_process->waitForStarted(5000));
        QByteArray first;
        while (!first.contains('\n') && m_process->waitForReadyRead(10000)) {
            first += m_process->readLine();
        }
        const QByteArray prefix = "listening on 127.0.0.1:";
        EXPECT_TRUE(first.startsWith(prefix))
            << first.toStdString() << m_process->readAllStandardError().toStdString();
        m_port = first.mid(prefix.size()).trimmed().toInt();
        return m_port;
    }
    // SIGKILL, as a crash would.
    void Kill() {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // SIGSTOP and SIGCONT: a server that hangs with its connections open, and its return.
    void Pause() { ::kill(static_cast<pid_t>(m_process->processId()), SIGSTOP); }
    void Resume() { ::kill(static_cast<pid_t>(m_process->processId()), SIGCONT); }
    // SIGTERM; the exit code.
    int Terminate() {
        m_process->terminate();
        EXPECT_TRUE(m_process->waitForFinished(5000));
        return m_process->exitCode();
    }
    // Everything the server wrote on stdout since the listening line.
    QString Output() {
        m_output += QString::fromUtf8(m_process->readAllStandardOutput());
        return m_output;
    }
    QString Errors() { return QString::fromUtf8(m_process->readAllStandardError()); }
    int Port() const { return m_port; }

private:
    TestDatabase m_db;
    std::unique_ptr<QProcess> m_process;
    QString m_output;
    int m_port = 0;
};
