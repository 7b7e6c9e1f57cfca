#pragma once
#include <cstdint>
#include <string>

// What the item and general stall windows share: the capacities the permit grants, the refusals of
// place, name and walking before a stall opens, and the permit's date line.
namespace stall_rules {

constexpr int kMaxGoods = 16;
constexpr int kMaxGenerals = 4;

// Goods slots of the item stall: the permit's capacity byte, 0 meaning 4, at most 16.
int GoodsCapacity();
// Generals of the general stall: the capacity byte shifted right by 2, at least 1, at most 4.
int GeneralCapacity();

enum class TStallKind : uint8_t { Items, Generals };
// Riding, busy, the stall area, gathering, the two forbidden scenes and the party, in the order of
// the stall kind; true (with the reason shown) when one refuses.
bool PlaceRefused(TStallKind Kind);
// An empty name, 15 bytes or more, a forbidden word.
bool NameRefused(const std::string& Big5Name);
// Auto-walking and practising.
bool WalkRefused();
// A city's main or war scene, or the scene-set rule bit given.
bool CitySceneRefused(uint8_t RuleBit);
// A table game is running: the box says so.
bool TableGameRefused();
// "YYYY/MM/DD hh:mm" of a date-time.
std::string PermitDate(double DateTime);
// A typed price: digits read as a number (anything else reads 0), at most 9,999,999.
int32_t ReadPrice(const std::string& Text);

}  // namespace stall_rules
