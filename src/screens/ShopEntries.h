#pragma once
// The shop's entries as the skin panel lays them out: entry i of the holder is skin i, child 0
// its own content, child 1 the price tag (a qb::UIImage, green when affordable, red when not,
// hidden once unlocked) whose child 0 is the price text (a qb::UIText, a whole number of gold),
// child 2 the selection mark.
//
// Recipe (the skin panel, the holder being its authored SkinUIContentHolder):
//     ShopEntries entries;
//     if (qb::GameObject* e = entries.entry(holder, n)) ...
//     std::optional<int> price = entries.price(holder, n);   // nullopt: no price to sell at
//     entries.show(holder, i, locked, affordable);           // tag and its colour, mark off
//     entries.mark(holder, worn);
//
// Limits: a price text that is no whole number of gold (or below 0) is written to the platform
// log once per entry; the entry then has no price, so its skin is neither sold nor paid for.
#include <optional>
#include <set>
#include <vector>

#include "platform/core/GameObject.h"

// What one shop entry shows (for the driver's dump and tools).
struct ShopEntryView {
    int price = -1;            // the price text as a number; -1 when it is not one
    bool priceShown = false;   // the price tag is active
    bool affordable = false;   // the price tag is green (else red or untouched)
    bool selected = false;     // the selection mark is active
};

class ShopEntries {
public:
    // Entry `skinNumber` of the holder; null when there is none.
    static qb::GameObject* entry(qb::GameObject* holder, int skinNumber);
    // The entry's price; nullopt (logged once per entry) when its text is not a whole number.
    std::optional<int> price(qb::GameObject* holder, int skinNumber);
    // A locked entry shows its tag, green when affordable and red when not; an unlocked one
    // hides it. The selection mark goes off.
    static void show(qb::GameObject* holder, int skinNumber, bool locked, bool affordable);
    // The selection mark of the entry goes on.
    static void mark(qb::GameObject* holder, int skinNumber);
    // Every entry as it shows now, in skin-number order.
    static std::vector<ShopEntryView> views(qb::GameObject* holder);

private:
    std::set<int> reported_;   // entries whose broken price text was logged
};
