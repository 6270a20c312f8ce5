#pragma once

#include "OrderReceipt.h"

#include <cstdint>
#include <string>
#include <string_view>

// The statements of the six receipt tables, filled from an order. The tables of a finished order carry a
// leading H and live on the common catalog; `table` names which one a statement runs on.
// Plain functions: any thread.
namespace ReceiptSql {

// Table names, live or history.
std::string Table(std::string_view liveName, bool history);

// ReceiptMain: the new row, the key of the row just written, the rewrite of an existing row.
std::string InsertMain(const OrderReceipt& order, const CvOldDateTime& stamp);
std::string SelectNewReceiptId(std::string_view invoice, const CvOldDateTime& stamp);
std::string UpdateMain(const OrderReceipt& order, std::string_view table, const CvOldDateTime& stamp);

// ReceiptMainCash (one row per order).
std::string ProbeMainCash(int64_t receiptId);
std::string InsertMainCash(const OrderReceipt& order, int64_t receiptId, const CvOldDateTime& stamp);
std::string UpdateMainCash(const OrderReceipt& order, int64_t receiptId, const CvOldDateTime& stamp);

// The three per-leg tables; `pathOrder` is 1..N. A new order's detail rows leave the leg's receipt,
// pick-up, delivery and hand-over times NULL.
std::string ProbeLeg(std::string_view table, int64_t receiptId, int32_t pathOrder);
std::string InsertDetail(const OrderReceipt& order, int64_t receiptId, int32_t pathOrder,
                         const CvOldDateTime& stamp);
std::string UpdateDetail(const OrderReceipt& order, int64_t receiptId, int32_t pathOrder,
                         const CvOldDateTime& stamp);
std::string InsertDetailCash(const OrderReceipt& order, int64_t receiptId, int32_t pathOrder,
                             const CvOldDateTime& stamp);
std::string UpdateDetailCash(const OrderReceipt& order, int64_t receiptId, int32_t pathOrder,
                             const CvOldDateTime& stamp);
std::string InsertDispatch(const OrderReceipt& order, int64_t receiptId, int32_t pathOrder,
                           const CvOldDateTime& stamp);
std::string UpdateDispatch(const OrderReceipt& order, int64_t receiptId, int32_t pathOrder,
                           const CvOldDateTime& stamp);

// Package (one row per order).
std::string ProbePackage(int64_t receiptId);
std::string InsertPackage(const OrderReceipt& order, int64_t receiptId, const CvOldDateTime& stamp);
std::string UpdatePackage(const OrderReceipt& order, int64_t receiptId, const CvOldDateTime& stamp);

// Readers of a stored order, live or history.
std::string ReadMain(bool history, int64_t receiptId);
std::string ReadMainCash(bool history, int64_t receiptId);
std::string ReadLegs(std::string_view liveTable, bool history, int64_t receiptId);
std::string ReadPackage(bool history, int64_t receiptId);

// Where an order is: the live main row, or the history row with its HistoryID.
std::string FindLive(int64_t receiptId);
std::string FindHistory(int64_t receiptId);

// Invoice numbers, modification log and the rider of a leg.
std::string CreateNewInvoice(const CvOldDateTime& date, std::string_view fromCode, std::string_view toCode);
std::string OrderAddToModify(int64_t receiptId);
std::string TransferringRiderNo(int64_t receiptId, int32_t pathOrder);

} // namespace ReceiptSql
