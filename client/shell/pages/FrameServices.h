#pragma once

class AppConfig;
class CompanyRecordCache;
class ICMiniCompanyGroup;
class IFClock;
class IFMessenger;
class OrderReceipt;
class ProfileSettings;
class ReferenceData;
class SharedSessions;
struct LoadingTicks;
struct LoginInfo;

// The application's shared objects, owned by the application and alive for as long as the frame. The
// frame is handed them; pages reach them through IFPageFrame::Services().
// User-interface thread only (each object states its own rules).
struct FrameServices {
    SharedSessions& sessions;
    const IFClock& clock;
    ReferenceData& reference;
    LoginInfo& login;
    ICMiniCompanyGroup& companyGroup;
    CompanyRecordCache& companies;
    OrderReceipt& order; // the order being entered
    const AppConfig& config;
    const ProfileSettings& profile;
    IFMessenger& messenger;
    LoadingTicks& loadingTicks; // the count every loading popup of the run shares
};
