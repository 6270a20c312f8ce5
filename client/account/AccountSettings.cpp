/*
 * Handles account settings for the logged-in user: a password change written through the common
 * database session, and a change of the ordering department and section that only updates the held
 * login record. Each action returns a message text from the account text constants, not a status
 * code.
 */
#include "AccountSettings.h"

#include "AccountStatements.h"
#include "AccountText.h"
#include "DBSession.h"

#include <cstdlib>

// Both are kept as references, so the session and the login record must outlive this object.
AccountSettings::AccountSettings(DBSession& common, LoginInfo& login) : m_common(common), m_login(login) {}

// Company members are identified by their company user login id, everyone else by their own login
// id.
std::string AccountSettings::Identifier() const {
    return m_login.IsCompanyMember() ? m_login.companyUser.LoginID : m_login.loginId;
}

// Both texts are trimmed before comparing, so " abc " and "abc" match. An empty password is
// reported before a mismatch, so an empty password with any confirm text gets the empty-password
// message.
std::string AccountSettings::ChangePassword(const std::string& passwordText, const std::string& confirmText) {
    const std::string password = TrimText(passwordText);
    const std::string confirm = TrimText(confirmText);
    if (password.empty()) {
        return std::string(kEmptyPassword);
    }
    if (password != confirm) {
        return std::string(kPasswordMismatch);
    }
    bool ok = false;
    {
        // When the unit cannot start, ok stays false and the caller gets the not-changed message.
        DbUnitOfWork unit(m_common, true);
        if (unit) {
            if (m_login.IsCompanyMember()) {
                ok = AccountStatements::CompanyUserChangePassword(m_common, m_login.companyUser.UserID,
                                                                  password);
            } else {
                // The customer number is held as text; its first nine characters count.
                const auto custId =
                    static_cast<int32_t>(std::strtol(m_login.custId.substr(0, 9).c_str(), nullptr, 10));
                ok = AccountStatements::UpdateMiniLoginIdAndPassword(m_common, custId, m_login.loginId,
                                                                     password);
            }
            // The unit's result replaces ok, so a write that succeeded but could not be finished
            // is still reported as not changed.
            ok = unit.Finish(ok);
        }
    }
    return std::string(ok ? kPasswordChanged : kPasswordNotChanged);
}

// No database write happens here, so this always reports the change as made.
std::string AccountSettings::ChangeDepartSection(const ListEntry& department, const ListEntry& section) {
    SetOrderingDepartSection(m_login, department, section);
    return std::string(kDepartSectionChanged);
}

// Both the id and the name of each entry are copied, so the login keeps its own copy of what it
// shows and what it sends.
void AccountSettings::SetOrderingDepartSection(LoginInfo& login, const ListEntry& department,
                                               const ListEntry& section) {
    login.departmentId = department.id;
    login.departmentName = department.name;
    login.sectionId = section.id;
    login.sectionName = section.name;
}
