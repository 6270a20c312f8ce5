#pragma once

#include <cstdint>
#include <string>

// Tells a rider that an order he is carrying has changed. The quick-server link implements it; what the
// notice says is the link's business.
// Called on the thread that modified the order (the user-interface thread in the client).
class IFRiderNotifier {
public:
    virtual ~IFRiderNotifier() = default;
    // `riderNo` is never "0".
    virtual void NotifyRiderOfChange(const std::string& riderNo, int64_t receiptId, int32_t pathOrder) = 0;
};

// Sends nothing: for programs without a quick-server link.
// Thread use: any thread.
class NullRiderNotifier final : public IFRiderNotifier {
public:
    void NotifyRiderOfChange(const std::string&, int64_t, int32_t) override {}
};
