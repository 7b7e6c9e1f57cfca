#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// What the switches change in windows that belong to other subsystems. An empty seam behaves as if
// that window did not exist.
struct TFuncsWindows {
  // One seam per applied flag byte, called with the byte's on state in the fixed apply order.
  std::array<std::function<void(bool on)>, 51> ApplyByte;
  // Item mall: whether the goods-sale table lists goods for a tab (1..13), the goods number of a
  // shown cell (1..9), and where the layout goes.
  std::function<bool(int tab)> MallTabHasGoods;
  std::function<uint32_t(int cell)> MallCellGoods;
  std::function<void(const struct TMallLayout&)> ApplyMallLayout;
  // Status window button places, given with byte 25.
  std::function<void(const struct TStatusLayout&)> ApplyStatusLayout;
  // The activity list after 1/16; the map event engine, minimap and mission branch after 1/17.
  std::function<void()> MarkSwitchesChanged;
  std::function<void()> MapSwitchesChanged;
};

struct TMallLayout {
  enum class Cell : uint8_t { Keep, Show, Hide };
  struct Tab {
    bool Visible = false;
    int16_t X = 0, Y = 0;
  };
  std::array<Tab, 14> Tabs{};    // 1..13
  std::array<Cell, 10> Cells{};  // 1..9
  bool ArrowsVisible = false;
  int SelectedTab = 0;  // 0: none visible
};

struct TStatusLayout {
  struct Place {
    const char* Button;
    int16_t X, Y;
  };
  std::array<Place, 4> Buttons;
};

// The server's feature switches: the flag block (1/15), the mark switches (1/16), the map switches
// (1/17) and the doors the latter close.
class TFuncsManage {
 public:
  static constexpr size_t kFlagBytes = 51;
  // The bytes ApplyFlags applies, in its order.
  static constexpr uint8_t kApplyOrder[] = {1,  2,  3,  5,  6,  7,  8,  9,  11, 14, 10,
                                            15, 17, 23, 24, 25, 29, 30, 31, 32, 50, 49};
  enum : uint8_t {
    ByteMall = 13,
    ByteTitles = 25,
    ByteMallTab6 = 26,
  };
  struct TSwitch {
    uint16_t Key;
    uint8_t State;
  };
  struct TDoor {
    uint16_t Scene;
    uint8_t Door;
    bool operator==(const TDoor&) const = default;
  };

  TFuncsManage();
  ~TFuncsManage();

  void ResetAll();
  void ResetFlags();
  void ClearMarkSwitches() { MarkSwitches.clear(); }
  void ClearMapSwitches() {
    MapSwitches.clear();
    ClosedDoors.clear();
  }

  // Handlers: payload after the family byte, sub-code first.
  void SetFlags(std::string_view payload);
  void SetMarkSwitches(std::string_view payload);
  void SetMapSwitches(std::string_view payload);

  void ApplyFlags();
  void LayoutMallTabs();
  TMallLayout MallLayout() const;
  static TStatusLayout StatusLayout(bool titlesOn);

  uint8_t Flag(size_t byte) const { return byte < kFlagBytes ? Flags[byte] : 0; }
  uint16_t FlagWord(size_t byte) const;
  uint32_t FlagLong(size_t byte) const;
  uint16_t MinTradeLevel() const { return FlagWord(35); }

  uint8_t MarkSwitchOn(uint16_t key) const;
  uint8_t MapSwitchOn(uint16_t key) const;
  bool IsDoorSwitchedOff(uint16_t scene, uint8_t door) const;
  bool IsDoorAvailable(uint16_t, uint8_t) const { return true; }

  std::array<uint8_t, kFlagBytes> Flags{};
  std::vector<TSwitch> MarkSwitches;
  std::vector<TSwitch> MapSwitches;
  std::vector<TDoor> ClosedDoors;
  TFuncsWindows Windows;

 private:
  void FixNumbers();
};

inline std::unique_ptr<TFuncsManage> FuncsManage;
