#pragma once

#include <string>

class CarTypeTable;
class OrderReceipt;

// The printable receipt of a stored order as an HTML page (the detail window prints it through the
// toolkit's print support): invoice, both sides, the route with every leg's times, the fares and the
// payment. Texts of the order are escaped.
// Pure function: any thread.
std::string OrderPrintoutHtml(const OrderReceipt& order, const CarTypeTable& carTypes);
