#pragma once

class OrderReceipt;

// A new order made from a stored one: both sides (sender and receiver swapped for a return), the goods and
// the note. Nothing of the stored order's identity, route, fares, payment or clerks comes along: the new
// order starts without an invoice and gets its own route and payment when it is entered.
// Pure function: any thread.
OrderReceipt CopyForNewOrder(const OrderReceipt& stored, bool asReturn);
