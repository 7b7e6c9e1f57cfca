/*
 * Shows another player's achievements and titles from two 800-bit maps and a short summary that
 * arrive in separate message parts. RevQuery stores the maps, and the summary part reads the
 * figure's name and look and opens the window, so the maps have to be in place first for the lists
 * to match. Show selects the first tab, SelectTab has BuildPageList turn set bits into id lists,
 * and Paint asks RowTexts for the rows of the current page. PlayerId has to be set beforehand: it
 * finds the figure, and Paint hides the window when it is not positive.
 */
#include "missions/JD_QueryEffortForm.h"

#include <algorithm>

#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/PortraitFigure.h"
#include "missions/JD_TitleInfoForm.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/FEffortData.h"
#include "tables/FItem.h"
#include "tables/FTitleData.h"
#include "tables/TableRows.h"
#include "text/DrawFont.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"

namespace {

constexpr int kAchievements = 800;
constexpr uint32_t kLabel = 0x91E8F4, kOutline = 0x1E2F40;
constexpr std::array<uint16_t, 5> kCityWarTitles = {491, 492, 490, 489, 488};

// Ids count from 1 and the lowest bit of a byte comes first: id 10 gives index 9, so byte 1, bit
// 1. The range check keeps other ids from reading past the 100 bytes.
bool Bit(const std::array<uint8_t, 100>& Bits, int32_t Id) {
  return Id >= 1 && Id <= kAchievements && (Bits[size_t(Id - 1) / 8] >> ((Id - 1) % 8) & 1) != 0;
}

// Returns 0 for id 0 or a missing table, and callers take 0 as "no record". A nonzero result
// therefore also proves that the table is loaded, which EffortName relies on.
uint32_t EffortRecord(uint16_t Id) {
  return FEffortData && Id != 0 ? FEffortData->RecordIndex(Id) : 0;
}

std::string EffortName(uint32_t Record) {
  return FEffortData->Records.ShortString(Record, 2, 30);
}

uint32_t TitleRecord(uint16_t Id) {
  return FTitleData && Id != 0 ? FTitleData->RecordIndex(Id) : 0;
}

std::string TitleName(uint16_t Id) {
  const uint32_t r = TitleRecord(Id);
  return r ? FTitleData->Records.ShortString(r, 2, 16) : std::string();
}

void Centred(int32_t CentreX, int32_t Y, const std::string& Text) {
  // The list centres by eight pixels a character.
  DrawFont->TextOut12(CentreX - int32_t(Text.size()) * 4, Y, Text, kLabel, kOutline, 2, false);
}

// "%.2d/%-.2d": at least two digits each.
std::string PageText(int Page, int Count) {
  const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(Page) + "/" + two(Count);
}

}  // namespace

TJD_QueryEffortForm::TJD_QueryEffortForm() : Look(std::make_unique<THumanLook>(0)) {
  Name = "TJD_QueryEffortForm";
  SetupPicture("Form_QueryEffort", int32_t(ScreenWidth) / 2 - 176, int32_t(ScreenHeight) / 2 - 166, 352, 332,
               false);
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(27, 65);
  for (int n = 1; n <= 5; ++n) {
    auto* tab = new TSe_Button(this);
    // The tabs stand edge to edge: at 52 pixels wide, tab 1 starts at x 66 and tab 2 at 118. Slot
    // 0 of Tabs stays null because tab numbers count from 1.
    tab->SetupPicture("Tab_QueryEffort" + std::to_string(n), 14 + 52 * n, 128, 52, 29, true);
    tab->Tag = n;
    tab->OnLeftUp = [this, n] { SelectTab(n); };
    Tabs[size_t(n)] = tab;
  }
  for (int tag : {1, 2}) {
    auto* b = new TSe_Button(this);
    b->SetupPicture(tag == 1 ? "btn_Trigon_Left" : "btn_Trigon_Right", tag == 1 ? 135 : 205, 263, 15, 15, true);
    b->OnLeftUp = [this, tag] { PageClick(tag); };
  }
  auto* leave = new TSe_Button(this);
  leave->SetupPicture("btn_Leave_Blue", (Width - 72) / 2, Height - 39, 72, 25, true);
  leave->OnLeftUp = [this] { Hide(); };
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_close_s", Width - 25, 19, 17, 17, true);
  close->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

// Defined here because the header only forward-declares THumanLook, and the unique_ptr needs the
// complete type to delete it.
TJD_QueryEffortForm::~TJD_QueryEffortForm() = default;

bool TJD_QueryEffortForm::HasAchievement(int32_t Id) const {
  return Bit(AchievementBits, Id);
}

bool TJD_QueryEffortForm::HasTitle(int32_t Id) const {
  return Bit(TitleBits, Id);
}

void TJD_QueryEffortForm::RevQuery(std::string_view Payload) {
  const auto byte = [Payload](size_t at) { return uint8_t(Payload[at]); };
  // Words are little-endian: the bytes 0xED 0x01 read as 0x01ED, which is 493.
  const auto word = [&](size_t at) { return uint16_t(byte(at) | byte(at + 1) << 8); };
  const uint8_t part = Payload.size() >= 2 ? byte(1) : 0;
  // Two leading bytes plus a 100-byte map make 102; the summary is two bytes plus three words, 8
  // in all. A payload too short to hold a part number counts as part 0 and is dropped below.
  const size_t needed = part == 3 ? 8 : 102;
  if (part < 1 || part > 3 || Payload.size() < needed) {
    Memo1.Add("89/13: part " + std::to_string(part) + " of " + std::to_string(Payload.size()) + " bytes, dropped");
    return;
  }
  if (part == 1 || part == 2) {
    auto& bits = part == 1 ? AchievementBits : TitleBits;
    std::copy_n(Payload.begin() + 2, bits.size(), bits.begin());
    return;
  }
  Points = word(2);
  Title1 = word(4);
  Title2 = word(6);
  if (!HumManage) return;
  const int32_t slot = HumManage->FindHumanSlot(PlayerId);
  // Without a figure for PlayerId the window does not open, though the points and title ids are
  // already stored.
  if (slot <= 0 || slot >= int32_t(HumManage->Players.size()) || !HumManage->Players[size_t(slot)]) return;
  const THuman& figure = *HumManage->Players[size_t(slot)];
  PlayerName = figure.Name;
  ReadLook(figure, *Look);
  Portrait->SetHuman(Look.get());
  // A figure that is not a TBasePlayer gives a null pointer here and leaves both names empty.
  const auto* player = dynamic_cast<const TBasePlayer*>(&figure);
  SwornTitle = player ? player->CustomTitle : std::string();
  MasterName = player ? player->MasterName : std::string();
  const auto name = [this](uint16_t id) {
    return id == 493 || id == 494 ? TitleShownName(id, SwornTitle, MasterName) : TitleName(id);
  };
  TitleText.clear();
  // The second title counts only when the first has a record; the two names are joined without a
  // separator.
  if (TitleRecord(Title1) != 0) {
    TitleText = name(Title1);
    if (TitleRecord(Title2) != 0) TitleText += name(Title2);
  }
  if (Visible) Hide();
  Show();
}

void TJD_QueryEffortForm::Show() {
  // Tab 0 matches no button, so SelectTab(1) cannot return early as "already selected". Without
  // this, reopening on tab 1 would keep the rows of the player shown before.
  Tab = 0;
  SelectTab(1);
  TSe_Form::Show();
}

void TJD_QueryEffortForm::SelectTab(int N) {
  if (N == Tab || N < 1 || N > 5) return;
  for (int n = 1; n <= 5; ++n) {
    Tabs[size_t(n)]->Latched = n == N;
    Tabs[size_t(n)]->ButtonState = n == N ? 2 : 0;
  }
  Page = 1;
  Tab = N;
  BuildPageList(N);
}

void TJD_QueryEffortForm::PageClick(int Tag) {
  // Page stays within 1..PageCount; a click at either end changes nothing. The lists hold all
  // pages, so turning one needs no rebuild.
  if (Tag == 1 && Page >= 2) --Page;
  if (Tag == 2 && Page < PageCount) ++Page;
}

void TJD_QueryEffortForm::BuildPageList(int N) {
  TabList.clear();
  TitleList.clear();
  size_t count = 0;
  if (N >= 1 && N <= 4) {
    for (uint16_t id = 1; id <= kAchievements; ++id) {
      if (!HasAchievement(id)) continue;
      const uint32_t r = EffortRecord(id);
      // Byte 35 holds the kind that is matched with the tab number, and achievements with 3 in
      // byte 59 are left out.
      if (r == 0 || FEffortData->Records.Byte(r, 59) == 3 || FEffortData->Records.Byte(r, 35) != N) continue;
      if (TabList.size() < 500) TabList.push_back(id);
      ++count;
    }
  } else if (N == 5) {
    std::vector<uint16_t> others;
    for (uint16_t id = 1; id <= kAchievements; ++id) {
      if (!HasTitle(id)) continue;
      ++count;
      (id >= 492 && id <= 500 ? TitleList : others).push_back(id);
    }
    // Titles 492 to 500 are already at the front of TitleList. One pass per kind then appends the
    // others as kind 1, 2 and 0, keeping id order inside a kind.
    for (uint8_t kind : {1, 2, 0})
      for (uint16_t id : others) {
        const uint32_t r = TitleRecord(id);
        if (r != 0 && FTitleData->Records.Byte(r, 20) == kind) TitleList.push_back(id);
      }
    if (TitleList.size() > 500) TitleList.resize(500);
  }
  // Rounds up to whole pages: 9 rows give (9 + 3) / 4 = 3. An empty list still has one page, so
  // the page text reads "01/01".
  PageCount = std::max<int>(1, int((count + kRows - 1) / kRows));
}

// Searches achievements before items, so a title that both give is credited to the achievement.
// TitleId must not be 0, because 0 in an achievement's title field means that it gives none.
int32_t TJD_QueryEffortForm::TitleSource(uint16_t TitleId) {
  if (FEffortData) {
    const auto& rec = FEffortData->Records;
    // The table's records in file order, up to the first without an id.
    for (uint32_t r = 1; r <= uint32_t(kAchievements) && r < rec.Capacity(); ++r) {
      const uint16_t id = rec.Word(r, 0);
      if (id == 0) break;
      if (rec.Word(r, 333) == TitleId) return id;
    }
  }
  if (!FItem) return 0;
  for (uint32_t r = 1; r <= 15000 && r < FItem->Records.Capacity(); ++r) {
    const uint16_t id = FItem->Records.Word(r, table_rows::kItem.idOffset);
    if (id == 0) break;
    const auto& rec = FItem->Records;
    // Only items with this pair of type bytes are searched; such an item can name the title in any
    // of four fields, two longs and two words.
    if (rec.Byte(r, 21) != 38 || rec.Byte(r, 22) != 53) continue;
    if (rec.Long(r, 127) == TitleId || rec.Long(r, 131) == TitleId || rec.Word(r, 135) == TitleId ||
        rec.Word(r, 137) == TitleId)
      return id;
  }
  return 0;
}

// An index past the list gives two empty texts. The special title ids are settled before
// TitleSource, so its table scan runs just for the remaining ones.
std::pair<std::string, std::string> TJD_QueryEffortForm::RowTexts(size_t Index) const {
  if (Tab >= 1 && Tab <= 4) {
    const uint32_t r = Index < TabList.size() ? EffortRecord(TabList[Index]) : 0;
    if (r == 0) return {};
    const uint16_t title = FEffortData->Records.Word(r, 333);
    return {EffortName(r), title ? TitleName(title) : std::string()};
  }
  if (Index >= TitleList.size()) return {};
  const uint16_t id = TitleList[Index];
  if (id == 493) return {SwornTitle, B5("結拜稱號")};
  if (id == 494) return {TitleShownName(494, SwornTitle, MasterName), B5("師徒稱號")};
  if (id >= 495 && id <= 500) return {TitleName(id), TitleName(id)};
  if (std::find(kCityWarTitles.begin(), kCityWarTitles.end(), id) != kCityWarTitles.end())
    return {TitleName(id), B5("攻城戰稱號")};
  const int32_t source = TitleSource(id);
  std::string from;
  // The size of the number tells the two sources apart: above 9999 it is an item id, otherwise an
  // achievement id.
  if (source > 9999 && FItem) from = FItem->GetName(uint16_t(source));
  if (source > 0 && source <= 9999 && EffortRecord(uint16_t(source))) from = EffortName(EffortRecord(uint16_t(source)));
  return {TitleName(id), from};
}

void TJD_QueryEffortForm::Paint() {
  TSe_Form::Paint();
  if (PlayerId <= 0) {
    Hide();
    return;
  }
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 123, at.Y + 68, PlayerName, 0xFFFFFF, kOutline, 2, false);
  DrawFont->TextOut16(at.X + 157, at.Y + 87, TitleText, 0xFFFFFF, kOutline, 2, false);
  DrawFont->TextOut16(at.X + 160, at.Y + 106, std::to_string(Points), 0xFFFFFF, kOutline, 2, false);
  const bool titles = Tab == 5;
  DrawFont->TextOut12(at.X + (titles ? 88 : 70), at.Y + 159, B5(titles ? "稱號" : "達成成就"), kLabel, kOutline, 2,
                      false);
  DrawFont->TextOut12(at.X + 218, at.Y + 159, B5(titles ? "獲得來源" : "獲得稱號"), kLabel, kOutline, 2, false);
  DrawFont->TextOut12(at.X + 158, at.Y + 267, PageText(Page, PageCount), kLabel, 0x808080, 0, false);
  for (int i = 1; i <= kRows; ++i) {
    // Row 1 of page 2 is index (2 - 1) * 4 + 0 = 4. The loop stops at the end of the list, so a
    // last page may show fewer than four rows.
    const size_t index = size_t(Page - 1) * kRows + size_t(i - 1);
    if (index >= (titles ? TitleList.size() : TabList.size())) break;
    const auto [left, right] = RowTexts(index);
    Centred(at.X + 102, at.Y + 159 + 19 * i, left);
    if (!right.empty()) Centred(at.X + 252, at.Y + 159 + 19 * i, right);
  }
}
