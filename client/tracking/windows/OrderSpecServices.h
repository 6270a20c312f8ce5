#pragma once

#include <functional>

class CarTypeTable;
class IFMessenger;
class OrderReceipt;
class ReceiptStore;

// What the order detail window is handed by its owner page (the order state list, the settlement list):
// the order store it loads and modifies orders with, the messenger, the vehicle names of the delivery
// means, and how a new order made from the shown one reaches the New order page. All must outlive the
// window. User-interface thread only.
struct OrderSpecServices {
    ReceiptStore& store;
    IFMessenger& messenger;
    const CarTypeTable& carTypes;
    // Puts the order into the order being entered and shows the New order page. Empty: the window offers
    // no copy.
    std::function<void(const OrderReceipt& order)> startNewOrder;
};
