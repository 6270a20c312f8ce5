#pragma once

#include "DongLookup.h"

#include <cstdint>
#include <string>

class QWidget;

// An address as the favourite-address windows hand it to an address page and take it from one.
// Plain value: any thread.
struct FavoriteAddress {
    DongRecord dong; // neighbourhood with its names and coordinates
    std::string jibunMain;
    std::string jibunSub;
    int32_t san = 0;
    std::string extraAddr;
};

// What the address pages ask of the favourite-address windows: the list to choose from, and the add
// window filled with the page's address. The New order page opens the favourite-address windows through it
// (tests stand in for them); the pages hold a pointer that may be null (the two buttons then do nothing).
// User-interface thread only.
class IFFavoriteAddrWindows {
public:
    virtual ~IFFavoriteAddrWindows() = default;
    // Opens the list; true with `chosen` filled when an entry was chosen.
    virtual bool Choose(QWidget* parent, FavoriteAddress& chosen) = 0;
    // Opens the add window with the address.
    virtual void Register(QWidget* parent, const FavoriteAddress& current) = 0;
};
