#pragma once

#include <functional>

class ICMiniCompanyGroup;
class IFClock;
class IFMessenger;
class SharedSessions;
struct LoginInfo;

// What the settlement page and the export window are handed: the shared sessions (the common one for the
// combo fills, their factory for the private sessions of the query and the export), the signed-in customer
// and his company group, the messenger and the service's clock. Owned by the application, alive as long
// as the windows.
// User-interface thread only (each object states its own rules).
struct SettlementPageServices {
    SharedSessions& sessions;
    const LoginInfo& login;
    const ICMiniCompanyGroup& companyGroup;
    IFMessenger& messenger;
    const IFClock& clock;
    // Called on the worker before the list is read; tests hold a query there to close the page during it.
    std::function<void()> beforeRead{};
};
