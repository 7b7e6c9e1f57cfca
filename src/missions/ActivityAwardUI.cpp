/*
 * Lays out one award set as a preview window and draws it. ShowAward sorts the set's elements into
 * sections, gives each element the next free icon slot and sizes the window to fit; Paint then
 * walks the same sections and slots to place the icons and write names and counts. The two share
 * Sections, Icons, Counts and ItemIds, where slot n of a section is index n - 1.
 */
#include "missions/ActivityAwardUI.h"

#include <algorithm>
#include <vector>

#include "missions/ActivityAwardManager.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"

namespace {

bool Previewable(uint16_t ItemId) {
  if (!FItem) return false;
  const uint8_t slot = FItem->EquipSlot(ItemId), use = FItem->UseType(ItemId);
  return (slot >= 14 && slot <= 20) || use == 18 || use == 31;
}

}  // namespace

TActivityAwardUI::TActivityAwardUI() {
  Name = "TActivityAwardUI";
  SetupPicture("form_module", 0, 0, 450, 300, true, 0, 0, 242, 242);
  SmallClose = new TSe_Button(this);
  SmallClose->SetupPicture("btn_close_s", Width - 25, 4, 17, 17, false);
  SmallClose->OnLeftUp = [this] { Hide(); };
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_Close", Width - 100, Height - 40, 72, 25, false);
  CloseButton->SetHintText(B5("關閉"));
  CloseButton->OnLeftUp = [this] { Hide(); };
  for (size_t i = 0; i < kSlots; ++i) {
    Icons[i] = new TLH_ItemImage(this);
    Icons[i]->SetSize(32, 32);
    Icons[i]->Tag = int32_t(i + 1);
    Icons[i]->Visible = false;
  }
  Visible = false;
}

void TActivityAwardUI::ShowAward(const std::string& NewTitle, uint16_t NewAwardId, int32_t NewGroupFilter) {
  const TActivityAward* set = ActivityAwardManager ? ActivityAwardManager->FindAward(NewAwardId) : nullptr;
  // Returns before any field changes, so an unknown id leaves the previous preview intact.
  if (!set) return;
  Title = NewTitle;
  AwardId = NewAwardId;
  GroupFilter = NewGroupFilter;
  Sections = {};
  SectionCount = 0;
  UsedSlots = 0;
  std::vector<rActivityAward> always;
  std::vector<std::pair<uint8_t, std::vector<rActivityAward>>> groups;  // by first appearance
  for (const rActivityAward& e : set->Items) {
    // A filter of 0 or less keeps every group. A positive one also drops guaranteed elements of
    // other groups.
    if (GroupFilter > 0 && e.Group != GroupFilter) continue;
    // A guaranteed element goes to the first section whatever its group, so a group may end up
    // with no random section.
    if (e.Rate >= 1000) {
      always.push_back(e);
      continue;
    }
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& p) { return p.first == e.Group; });
    if (g == groups.end()) g = groups.insert(groups.end(), {e.Group, {}});
    g->second.push_back(e);
  }
  const auto addSection = [this](uint8_t Kind, uint8_t Group, const char* Heading,
                                 const std::vector<rActivityAward>& Elements) {
    if (SectionCount >= int32_t(kSections) || UsedSlots >= int32_t(kSlots)) return;
    TSection& s = Sections[size_t(SectionCount++)];
    // LastSlot starts one below FirstSlot, which makes an empty section. With 3 slots used, a
    // section of two elements starts as 4..3 and ends as 4..5.
    s = {Kind, Group, B5(Heading), UsedSlots + 1, UsedSlots};
    for (const rActivityAward& e : Elements) {
      if (UsedSlots >= int32_t(kSlots)) break;
      TLH_ItemImage* icon = Icons[size_t(UsedSlots)];
      // The icon takes the low byte of the count, so 300 reaches it as 44; Counts keeps the full
      // number for the text in Paint.
      icon->SetItem(e.ItemId, uint8_t(e.ItemCount & 0xFF));
      icon->Visible = true;
      icon->SetHintText(Previewable(e.ItemId) ? B5("右鍵預覽") : std::string());
      Counts[size_t(UsedSlots)] = e.ItemCount;
      ItemIds[size_t(UsedSlots)] = e.ItemId;
      s.LastSlot = ++UsedSlots;
    }
  };
  if (!always.empty()) addSection(0, 0, "必定獲得以下物品", always);
  for (const auto& [group, elements] : groups) addSection(1, group, "可從以下物品中隨機獲得1樣", elements);
  for (size_t i = size_t(UsedSlots); i < kSlots; ++i) Icons[i]->Visible = false;
  // Two sections with 12 icons need 85 + 70 + 360 = 515 pixels; small sets stay at 300. The
  // buttons are placed again because their positions derive from the new size.
  SetSize(450, std::max(300, 85 + 35 * SectionCount + 30 * UsedSlots));
  SmallClose->SetPosition(Width - 25, 4);
  CloseButton->SetPosition(Width - 100, Height - 40);
}

void TActivityAwardUI::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (DrawFont) DrawFont->TextOut24(at.X + 35, at.Y + 55, Title, 0x00FFFF, 0, 2);
  int32_t y = 90;
  for (int32_t s = 0; s < SectionCount; ++s) {
    const TSection& section = Sections[size_t(s)];
    if (DrawFont) DrawFont->TextOut16(at.X + 35, at.Y + y, section.Heading, 0xFFFFFF, 0, 2, false);
    y += 25;
    int32_t column = 0;
    for (int32_t slot = section.FirstSlot; slot <= section.LastSlot; ++slot) {
      TLH_ItemImage* icon = Icons[size_t(slot - 1)];
      icon->SetPosition(30 + 200 * column, y);
      if (DrawFont) {
        const std::string name = FItem ? FItem->GetName(ItemIds[size_t(slot - 1)]) : std::string();
        DrawFont->TextOut16(at.X + icon->GetRight() + 3, at.Y + y + 8,
                            name + " *" + std::to_string(Counts[size_t(slot - 1)]), 0x00FFFF, 0, 2, false);
      }
      if (++column == 2) {
        column = 0;
        y += 35;
      }
    }
    // A section with an odd number of icons ends in a half-filled row, which has not moved y down
    // yet.
    if (column != 0) y += 35;
    y += 15;
  }
}
