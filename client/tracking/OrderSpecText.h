#pragma once

#include <string>
#include <vector>

class CarTypeTable;
class CvOldDateTime;
class OrderReceipt;
struct OrderParty;

// What the order detail window and the printed receipt show of a stored order.
// Pure functions: any thread.
namespace OrderSpecText {

// "%04d년 %02d월 %02d일" and the 12-hour time "오전 %02d시 %02d분" / "오후 %02d시 %02d분"; "" for the zero
// date or a time that is not valid.
std::string LongDateTime(const CvOldDateTime& value);
// "12,345 원".
std::string CostText(int64_t won);
// How the order is paid, by the first rule that applies: company settlement of either side, online
// payment with the remitter and the date, else cash in advance or on delivery.
std::string PaymentText(const OrderReceipt& order);
// The modes of the legs ("퀵오토바이▶KTX▶퀵오토바이"); "" for an order without a route.
std::string DeliveryMeans(const OrderReceipt& order, const CarTypeTable& carTypes);

// One row of a detail grid.
struct Row {
    std::string caption;
    std::string value;
};

// "주문 기본 정보": invoice, order and receipt times, expected departure of the first leg and arrival of the
// last, delivery means, total cost, payment.
std::vector<Row> BasicRows(const OrderReceipt& order, const CarTypeTable& carTypes);
// "보내는 고객정보" / "받는 고객정보": company, department, section, name, both phones, the neighbourhood
// address with the lot number, the detailed address.
std::vector<Row> PartyRows(const OrderParty& party);
// The neighbourhood address with the lot number: "서울 중구 태평로1가 31-2", "산 " before a mountain lot.
std::string Address(const OrderParty& party);

} // namespace OrderSpecText
