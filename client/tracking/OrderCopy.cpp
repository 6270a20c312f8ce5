/*
 * Builds a blank order that keeps only the stored order's two parties (swapped when asReturn), its
 * goods and its rider comment.
 */
#include "OrderCopy.h"

#include "OrderReceipt.h"

OrderReceipt CopyForNewOrder(const OrderReceipt& stored, bool asReturn) {
    OrderReceipt order;
    order.sender = asReturn ? stored.receiver : stored.sender;
    order.receiver = asReturn ? stored.sender : stored.receiver;
    order.goods = stored.goods;
    order.commentRider = stored.commentRider;
    return order;
}
