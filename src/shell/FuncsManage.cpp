/*
 * Holds feature flags and on/off lists received from the server and passes their effects to the
 * user interface through the hooks in Windows. Each Set method first goes back to the defaults,
 * then reads its payload, whose first byte is skipped, and calls hooks only if the payload was
 * usable. The lookups answer "on" for a key that is not listed, so a missing list disables
 * nothing. Flag numbers wider than a byte are stored low byte first.
 */
#include "shell/FuncsManage.h"

#include <algorithm>

#include "tables/FMapSw.h"

namespace {

// Bytes a reset restores; every other byte keeps what the server last sent.
struct FlagDefault {
  // Both ends are included. ResetFlags takes a range of exactly two bytes as one 16-bit number, so
  // two neighbouring single-byte flags cannot share an entry.
  uint8_t First, Last;
  uint16_t Value;  // a single byte, or a 16-bit number over two bytes
};
constexpr FlagDefault kFlagDefaults[] = {
    {1, 19, 1},
    {33, 34, 300},
    {35, 36, 30},
};

constexpr TStatusLayout kStatusOn{{{{"btn_Skill", 275, 182},
                                    {"btn_Equip", 275, 208},
                                    {"btn_Couple", 275, 130},
                                    {"Btn_NpcUpgrade2", 275, 156}}}};
// Rows are 28 apart here against 26 above, and the last two buttons share one place.
constexpr TStatusLayout kStatusOff{{{{"btn_Skill", 275, 170},
                                     {"btn_Equip", 275, 198},
                                     {"btn_Couple", 275, 142},
                                     {"Btn_NpcUpgrade2", 275, 142}}}};

// Entries of 3 bytes after the sub-code, or nothing when the length is not a whole number of them.
// Every entry is kept: a one-byte count would drop a whole list of 256 and lose the server's "off".
std::vector<TFuncsManage::TSwitch> ReadSwitches(std::string_view payload) {
  std::vector<TFuncsManage::TSwitch> list;
  // substr(1) would throw on an empty payload.
  if (payload.empty()) return list;
  const std::string_view data = payload.substr(1);
  if (data.size() % 3 != 0) return list;
  list.reserve(data.size() / 3);
  for (size_t at = 0; at < data.size(); at += 3) {
    const auto b = [&](size_t i) { return static_cast<uint8_t>(data[at + i]); };
    // The key comes low byte first: bytes 57, 5, 0 give key 5 * 256 + 57 = 1337, state 0.
    list.push_back({static_cast<uint16_t>(b(0) | (b(1) << 8)), b(2)});
  }
  return list;
}

// The first entry wins when a key is listed twice.
uint8_t Lookup(const std::vector<TFuncsManage::TSwitch>& list, uint16_t key) {
  for (const auto& s : list)
    if (s.Key == key) return s.State;
  return 1;
}

}  // namespace

TFuncsManage::TFuncsManage() {
  ResetAll();
}

TFuncsManage::~TFuncsManage() = default;

void TFuncsManage::ResetAll() {
  ResetFlags();
  ClearMarkSwitches();
  ClearMapSwitches();
}

void TFuncsManage::ResetFlags() {
  for (const FlagDefault& d : kFlagDefaults) {
    if (d.First == d.Last) {
      Flags[d.First] = static_cast<uint8_t>(d.Value);
    } else if (d.Last == d.First + 1) {
      // 300 is stored as 44 and 1, since 1 * 256 + 44 = 300; FlagWord puts it together again.
      Flags[d.First] = static_cast<uint8_t>(d.Value);
      Flags[d.Last] = static_cast<uint8_t>(d.Value >> 8);
    } else {
      std::fill(Flags.begin() + d.First, Flags.begin() + d.Last + 1, static_cast<uint8_t>(d.Value));
    }
  }
}

uint16_t TFuncsManage::FlagWord(size_t byte) const {
  // A read past the end gives 0, which callers cannot tell from a stored 0.
  if (byte + 2 > kFlagBytes) return 0;
  return static_cast<uint16_t>(Flags[byte] | (Flags[byte + 1] << 8));
}

uint32_t TFuncsManage::FlagLong(size_t byte) const {
  if (byte + 4 > kFlagBytes) return 0;
  uint32_t v = 0;
  // Goes from the highest byte down, so bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513.
  for (int i = 3; i >= 0; --i) v = (v << 8) | Flags[byte + i];
  return v;
}

void TFuncsManage::SetFlags(std::string_view payload) {
  ResetFlags();
  // A payload of the wrong length leaves the defaults in place, but no hook runs to show them.
  if (payload.size() != kFlagBytes + 1) return;
  std::copy(payload.begin() + 1, payload.end(), Flags.begin());
  ApplyFlags();
}

void TFuncsManage::SetMarkSwitches(std::string_view payload) {
  ClearMarkSwitches();
  MarkSwitches = ReadSwitches(payload);
  if (MarkSwitches.empty()) return;
  if (Windows.MarkSwitchesChanged) Windows.MarkSwitchesChanged();
}

void TFuncsManage::SetMapSwitches(std::string_view payload) {
  ClearMapSwitches();
  MapSwitches = ReadSwitches(payload);
  if (MapSwitches.empty()) return;
  for (const TSwitch& s : MapSwitches) {
    // Doors are looked up once, on arrival, so FMapSw must already exist or none are recorded as
    // closed.
    if (s.State != 0 || !FMapSw) continue;
    // The doors of the switch's own map, wherever the server lists it.
    const uint16_t record = FMapSw->RecordIndex(s.Key);
    if (record == 0) continue;
    for (const auto& [scene, door] : FMapSw->Doors(record)) ClosedDoors.push_back({scene, door});
  }
  if (Windows.MapSwitchesChanged) Windows.MapSwitchesChanged();
}

// A zero sent for either number means its default; this has to run after the server's bytes are
// copied in.
void TFuncsManage::FixNumbers() {
  if (FlagWord(33) == 0) Flags[33] = 300 & 0xFF, Flags[34] = 300 >> 8;
  if (FlagWord(35) == 0) Flags[35] = 30, Flags[36] = 0;
}

void TFuncsManage::ApplyFlags() {
  LayoutMallTabs();
  FixNumbers();
  for (const uint8_t byte : kApplyOrder) {
    const bool on = Flags[byte] != 0;
    // The button positions are set before the byte's own hook runs.
    if (byte == ByteTitles && Windows.ApplyStatusLayout) Windows.ApplyStatusLayout(StatusLayout(on));
    if (Windows.ApplyByte[byte]) Windows.ApplyByte[byte](on);
  }
}

TStatusLayout TFuncsManage::StatusLayout(bool titlesOn) {
  return titlesOn ? kStatusOn : kStatusOff;
}

TMallLayout TFuncsManage::MallLayout() const {
  TMallLayout layout;
  const bool mallOn = Flags[ByteMall] != 0;
  int place = 0;
  for (int tab = 13; tab >= 1; --tab) {
    // Tabs 6 to 1 form a second row, which starts one place further left, at 780 - 76 = 704.
    if (tab == 6) place = 1;
    // Byte 13 switches the whole mall; tab 6 needs its own byte as well.
    bool visible = mallOn;
    if (tab == 6) visible = mallOn && Flags[ByteMallTab6] != 0;
    if (tab == 12) visible = false;
    // Without the hook no tab counts as having goods, so all stay hidden.
    if (visible && !(Windows.MallTabHasGoods && Windows.MallTabHasGoods(tab))) visible = false;
    TMallLayout::Tab& t = layout.Tabs[tab];
    t.Visible = visible;
    if (!visible) continue;
    // Hidden tabs take up no place, so the row closes up: with 13, 11 and 10 visible they stand at
    // 780, 704 and 628.
    t.X = static_cast<int16_t>(780 - 76 * place);
    t.Y = tab >= 7 ? 68 : 36;
    ++place;
  }
  for (int cell = 1; cell <= 9; ++cell) {
    if (!mallOn) {
      layout.Cells[cell] = TMallLayout::Cell::Hide;
    } else {
      const uint32_t goods = Windows.MallCellGoods ? Windows.MallCellGoods(cell) : 0;
      // Keep makes no decision about a cell without goods, unlike Hide, which is used when the
      // mall is off.
      layout.Cells[cell] = goods != 0 ? TMallLayout::Cell::Show : TMallLayout::Cell::Keep;
    }
  }
  layout.ArrowsVisible = mallOn;
  // Selects the lowest-numbered visible tab; with none visible the layout's initial value stays.
  for (int tab = 1; tab <= 13; ++tab) {
    if (layout.Tabs[tab].Visible) {
      layout.SelectedTab = tab;
      break;
    }
  }
  return layout;
}

void TFuncsManage::LayoutMallTabs() {
  if (Windows.ApplyMallLayout) Windows.ApplyMallLayout(MallLayout());
}

uint8_t TFuncsManage::MarkSwitchOn(uint16_t key) const {
  return Lookup(MarkSwitches, key);
}

uint8_t TFuncsManage::MapSwitchOn(uint16_t key) const {
  // Key 0 is on whatever the list says.
  return key == 0 ? 1 : Lookup(MapSwitches, key);
}

bool TFuncsManage::IsDoorSwitchedOff(uint16_t scene, uint8_t door) const {
  return std::find(ClosedDoors.begin(), ClosedDoors.end(), TDoor{scene, door}) != ClosedDoors.end();
}
