#pragma once

#include "RememberRules.h"

// Where the eight saved sign-in values live (the user's profile in the program; memory in tests).
// Missing values read as 0 and "".
// Thread use: the user-interface thread.
class IFCredentialStore {
public:
    virtual ~IFCredentialStore() = default;
    virtual SavedCredentials Load() = 0;
    // Writes all eight values; false when they could not be written.
    virtual bool Save(const SavedCredentials& values) = 0;
};
