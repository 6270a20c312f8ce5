#pragma once

#include "IFCredentialStore.h"
#include "ProfileSettings.h"

// The eight saved sign-in values in the profile's section "HKCU_MiniClient_LogIn": "IsSave_CustID",
// "IsSave_CustPW", "IsSave_CompanyID", "IsSave_CompanyPW" (0/1) and "Data_CustID", "Data_CustPW",
// "Data_CompanyID", "Data_CompanyPW" (texts as typed, trimmed).
// Thread use: the user-interface thread.
class ProfileCredentialStore : public IFCredentialStore {
public:
    static constexpr const char* kSection = "HKCU_MiniClient_LogIn";

    explicit ProfileCredentialStore(const ProfileSettings& profile) : m_profile(profile) {}

    SavedCredentials Load() override;
    bool Save(const SavedCredentials& values) override;

private:
    const ProfileSettings& m_profile;
};
