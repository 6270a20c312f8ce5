#pragma once

class IFClock;
class IFMessenger;
class ReferenceData;
class SharedSessions;
struct LoginInfo;

// What the points page and its windows are handed: the shared sessions (the common one for short units of
// work, their factory for the computation's own session), the signed-in customer, the messenger, the
// service's clock and the reference data (banks). Owned by the application, alive as long as the windows.
// User-interface thread only (each object states its own rules).
struct PointsWindowServices {
    SharedSessions& sessions;
    const LoginInfo& login;
    IFMessenger& messenger;
    const IFClock& clock;
    ReferenceData& reference;
};
