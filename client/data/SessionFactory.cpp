/*
 * Builds connection text for each catalog from the stored location. It opens either a fresh
 * session owned by the caller or the two long-lived shared sessions. SharedSessions::Open must
 * succeed before the shared sessions are used; it opens the work catalog first, then the common
 * one.
 */
#include "SessionFactory.h"

SessionFactory::SessionFactory(DbLocation location, IFDbAlert* alert)
    : m_location(std::move(location)), m_alert(alert) {}

std::unique_ptr<DBSession> SessionFactory::OpenPrivate(Catalog catalog, std::string* error) const {
    auto session = std::make_unique<DBSession>(m_alert);
    if (!session->OpenSession(ConnectionText(catalog))) {
        if (error) {
            *error = session->LastError();
        }
        return nullptr;
    }
    return session;
}

SharedSessions::SharedSessions(const SessionFactory& factory)
    : m_factory(factory), m_work(factory.Alert()), m_common(factory.Alert()) {}

bool SharedSessions::Open(std::string* error) {
    if (!m_work.OpenSession(m_factory.ConnectionText(Catalog::QUICKWork))) {
        if (error) {
            *error = m_work.LastError();
        }
        return false;
    }
    // If this fails, the work session stays open; Close closes both sessions either way.
    if (!m_common.OpenSession(m_factory.ConnectionText(Catalog::KCommon))) {
        if (error) {
            *error = m_common.LastError();
        }
        return false;
    }
    return true;
}

void SharedSessions::Close() {
    m_work.Close();
    m_common.Close();
}
