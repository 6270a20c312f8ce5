#pragma once

#include "ServiceDatabase.h"
#include "SessionFactory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The demo world in a temporary SQLite folder with the shared sessions open, made once per test program
// (sign-ins change nothing; registrations add customers with new identifiers).
class DemoSessions {
public:
    static DemoSessions& Get() {
        static DemoSessions demo;
        return demo;
    }
    SharedSessions& Sessions() { return *m_sessions; }
    const DbLocation& Location() const { return m_location; }

private:
    DemoSessions()
        : m_location{DbLocation::Kind::SQLite, m_dir.filePath(QStringLiteral("db")).toStdString()} {
        std::string error;
        if (!ServiceDatabase::Create(m_location, true, error)) {
            ADD_FAILURE() << error;
        }
        m_factory = std::make_unique<SessionFactory>(m_location);
        m_sessions = std::make_unique<SharedSessions>(*m_factory);
        if (!m_sessions->Open(&error)) {
            ADD_FAILURE() << error;
        }
    }

    QTemporaryDir m_dir;
    DbLocation m_location;
    std::unique_ptr<SessionFactory> m_factory;
    std::unique_ptr<SharedSessions> m_sessions;
};
