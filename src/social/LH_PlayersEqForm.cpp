/*
 * Shows the equipment of another player or of a general, taken from a figure in memory or from a
 * server payload. Each way in calls TakeFigure first, because it sets Mode and resets LookFlags,
 * then fills the slots and the badge, and calls Show last. Show derives the page, the tabs and the
 * background from Mode. In mode 3 Render adds the stars, the owner and the badge on top.
 */
#include "social/LH_PlayersEqForm.h"

#include <cstring>

#include "characters/FNpcManage.h"
#include "characters/HumManage.h"
#include "characters/Human.h"
#include "characters/PortraitFigure.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "items/EquipRules.h"
#include "items/ThingManage.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/CL_StarLight.h"
#include "widgets/ItemHooks.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kNameText = 0xF6F6F6, kOutline = 0x1E2F40;
constexpr uint8_t kPreviewAction = 8;
// One position byte followed by the item's bytes.
constexpr size_t kEntrySize = 41;
constexpr int kStarDigits = 19, kStarDigitLayout = 12;  // "Num_YRNs" in 11 x 12 cells

struct TSlotPlace {
  const char* Hint;
  int32_t X, Y;
};
// Entry 0 is a filler, so slot numbers from 1 index the table directly. The same holds for the
// costume table.
constexpr TSlotPlace kSlotPlaces[TLH_PlayersEqForm::kSlots + 1] = {
    {"", 0, 0},         {"頭部", 31, 106},  {"背部", 31, 150},  {"衣服", 31, 194},  {"護腕", 31, 238},
    {"鞋子", 31, 282},  {"武器", 83, 282},  {"副手", 135, 282}, {"特殊", 187, 282}, {"手鐲", 239, 282},
    {"戒指", 239, 238}, {"香囊", 239, 194}, {"佩玉", 239, 150}, {"項鍊", 239, 106}};
constexpr TSlotPlace kCostumePlaces[TLH_PlayersEqForm::kCostumes + 1] = {{"", 0, 0},
                                                                         {"時裝頭部", 31, 150},
                                                                         {"時裝衣服", 31, 238},
                                                                         {"時裝武器", 83, 282},
                                                                         {"時裝背部", 135, 282},
                                                                         {"時裝副手", 187, 282},
                                                                         {"時裝鞋子", 239, 238},
                                                                         {"時裝護腕", 239, 150}};

// Dragging is off because these slots only display what someone else wears.
TLH_ItemImage* SlotImage(TSe_GrBasic* Page, const TSlotPlace& Place) {
  auto* image = new TLH_ItemImage(Page);
  image->SetPosition(Place.X, Place.Y);
  image->SetSize(32, 32);
  image->Draggable = false;
  image->SetHintText(B5(Place.Hint));
  return image;
}

// Clearing comes first, so a record with item id 0 leaves an empty slot and not the item of the
// figure shown before.
void ShowRecord(TLH_ItemImage* Image, const TItemBytes& Record) {
  Image->ClearItem();
  if (item_stack::ItemIdOf(Record) == 0) return;
  uint8_t bytes[TSe_ItemImage::kRecordSize];
  std::memcpy(bytes, Record.data(), sizeof bytes);
  Image->SetItemRecord(bytes);
}

}  // namespace

TLH_PlayersEqForm::TLH_PlayersEqForm() {
  Name = "TLH_PlayersEqForm";
  SetupPicture("form_PeruseEquip", 0, 0, 299, 364, false);
  SetCloseButtonPos(Width - 23, 15);
  Visible = false;
  NameEditor = new TSe_Editor(this);
  NameEditor->SetPosition(82, 76);
  NameEditor->SetSize(137, 15);
  NameEditor->UpdateLayout();
  NameEditor->ReadOnly = true;
  NameEditor->SetTextColor(kNameText);
  NameEditor->OutlineColor = kOutline;
  BadgePanel = new TSe_panel(this);
  BadgePanel->SetPosition(74, 105);
  BadgePanel->SetSize(154, 166);
  BadgePanel->PixelHit = false;
  Preview = new TLH_RoleImage(this);
  Preview->SetPosition(117, 159);
  Preview->SetSize(66, 105);
  Preview->SetAction(kPreviewAction);
  auto* right = new TSe_Button(Preview);
  right->SetupPicture("Btn_RR", 59, 85, 17, 21, false);
  right->OnLeftUp = [this] { Preview->TurnRight(); };
  auto* left = new TSe_Button(Preview);
  left->SetupPicture("Btn_RL", -15, 85, 17, 21, false);
  left->OnLeftUp = [this] { Preview->TurnLeft(); };
  for (uint8_t page = 0; page < 2; ++page) {
    Pages[page] = new TSe_panel(this);
    Pages[page]->SetPosition(0, 0);
    Pages[page]->SetSize(Width, Height);
    Pages[page]->PixelHit = false;
    Tabs[page] = new TSe_FixedButton(this);
    Tabs[page]->SetupPicture(page == 0 ? "TabEQ" : "TabStyle", Width - 120 + 50 * page, 37, 50, 29, false);
    // page is captured by value: each handler keeps its own number after the loop has ended.
    Tabs[page]->OnLeftUp = [this, page] { SelectTab(page); };
  }
  for (int i = 1; i <= kSlots; ++i) Slots[size_t(i)] = SlotImage(Pages[0], kSlotPlaces[i]);
  for (int i = 1; i <= kCostumes; ++i) Costumes[size_t(i)] = SlotImage(Pages[1], kCostumePlaces[i]);
  StarLight = new TCL_StarLight(this);
  StarLight->SetPosition(176, 106);
  StarLight->Visible = false;  // drawn by Render in mode 3, over the pages
  auto* close = new TSe_FixedButton(this);
  close->SetupPicture("btn_close", (Width - 72) / 2, 328, 72, 25, false);
  close->OnLeftUp = [this] { Hide(); };
  Pages[1]->Visible = false;
}

std::string TLH_PlayersEqForm::SetBadgePicture(const THuman& Figure) {
  return equip_rules::SetFramePicture(Figure.Profession, equip_rules::SetGrade(Figure.Equip));
}

void TLH_PlayersEqForm::UpdateSetBadge(const THuman& Figure) {
  BadgeName = SetBadgePicture(Figure);
  // -1 stands for no picture, used when the figure earns no badge or the picture store isn't
  // there.
  BadgePanel->Picture = BadgeName.empty() || !Se_CachePicDB ? -1 : Se_CachePicDB->FindPicture(BadgeName);
}

// Common start of all the ways to fill the window. It sets LookFlags to 0, so a caller that wants
// the costume flags must assign them afterwards.
void TLH_PlayersEqForm::TakeFigure(const THuman& Figure, uint8_t NewMode) {
  Mode = NewMode;
  THumanLook look(0);
  ReadLook(Figure, look);
  Preview->SetHuman(&look);
  Preview->SetAction(kPreviewAction);
  Preview->SetLookFlags(0);
  LookFlags = 0;
  NameEditor->SetText(Figure.Name);
}

void TLH_PlayersEqForm::FillSlots(const THuman& Figure) {
  for (int i = 1; i <= kSlots; ++i) ShowRecord(Slots[size_t(i)], Figure.Equip[size_t(i)].Record);
}

void TLH_PlayersEqForm::FillCostumes(const THuman& Figure) {
  for (int i = 1; i <= kCostumes; ++i) {
    TItemBytes record{};
    // Copies record.size() bytes, so a costume entry must be at least as long as TItemBytes.
    std::memcpy(record.data(), Figure.Costumes[size_t(i)].data(), record.size());
    ShowRecord(Costumes[size_t(i)], record);
  }
}

// Mode 2 leaves the costume slots as they were; SelectTab refuses their page in this mode, so old
// contents don't show.
void TLH_PlayersEqForm::ShowPlayer(const THuman& Figure) {
  TakeFigure(Figure, 2);
  FillSlots(Figure);
  UpdateSetBadge(Figure);
  Show();
}

void TLH_PlayersEqForm::ShowFullPlayer(const THuman& Figure) {
  TakeFigure(Figure, 1);
  FillSlots(Figure);
  UpdateSetBadge(Figure);
  FillCostumes(Figure);
  // Has to follow TakeFigure, which zeroes the flags, and precede a switch to page 1, where
  // SelectTab passes them to the preview.
  LookFlags = Figure.CostumeFlags;
  Show();
}

// Stars, BadgeValue and OwnerName are only stored here; Render reads them on each pass while Mode
// is 3.
void TLH_PlayersEqForm::ShowGeneral(const THuman& General, const std::string& Owner, uint8_t NewStars,
                                    int32_t Badge) {
  Page = 0;
  TakeFigure(General, 3);
  Stars = NewStars;
  Preview->SetStarLevel(NewStars);
  BadgeValue = Badge;
  OwnerName = Owner;
  FillSlots(General);
  UpdateSetBadge(General);
  Show();
}

// Mode 1 shows both tabs, mode 2 only the first, mode 3 none. With a Width of 299 the tabs stand
// at 179 and 229, and in mode 2 the single tab moves to 229, the place of the hidden one.
void TLH_PlayersEqForm::PlaceTabs() {
  Tabs[0]->Visible = Mode != 3;
  Tabs[1]->Visible = Mode == 1;
  Tabs[0]->SetPosition(Mode == 2 ? Width - 70 : Width - 120, 37);
  const int32_t keptX = X, keptY = Y;  // the dialog's set-up centres it: a dragged window stays
  SetupPicture(Mode == 3   ? "form_PeruseFNpc"
               : Page == 1 ? "form_PeruseStyle"
                           : "form_PeruseEquip",
               X, Y, 299, Mode == 3 ? 365 : 364, false);
  SetPosition(keptX, keptY);
}

void TLH_PlayersEqForm::SelectTab(uint8_t NewPage) {
  // Page 1 is accepted only in mode 1; any other request falls back to page 0.
  Page = NewPage == 1 && Mode == 1 ? 1 : 0;
  for (uint8_t p = 0; p < 2; ++p) {
    Pages[p]->Visible = p == Page;
    Tabs[p]->Latched = p == Page;
  }
  // The costume page always sets the lowest bit on top of the figure's flags, so 4 becomes 5. The
  // equipment page passes 0, whatever LookFlags holds.
  Preview->SetLookFlags(Page == 1 ? uint8_t(LookFlags | 1) : uint8_t{0});
  Preview->RefreshDye();
  BadgePanel->Visible = Page == 0;
  // Comes last because the background picture depends on the new Page.
  PlaceTabs();
}

// Opens on page 0 each time. Mode 3 sets the panels directly and doesn't pass through SelectTab,
// so the preview keeps the flags TakeFigure gave it.
void TLH_PlayersEqForm::Show() {
  TLH_Form::Show();
  if (Mode == 3) {
    Page = 0;
    Pages[0]->Visible = true;
    Pages[1]->Visible = false;
    BadgePanel->Visible = true;
    PlaceTabs();
  } else {
    SelectTab(0);
  }
}

void TLH_PlayersEqForm::Paint() {
  TLH_Form::Paint();
  if (Mode == 3 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  // Centred by the picture's own width: 99 pixels in a Width of 299 start at 100.
  if (const int32_t title = Se_CachePicDB->FindPicture("icon_PeruseEquip"); title >= 0)
    Se_CachePicDB->Draw(title, at.X + (Width - Se_CachePicDB->PictureWidth(title)) / 2, at.Y + 16);
}

// The general's stars, light row, owner and badge go over the pages and slots.
void TLH_PlayersEqForm::Render(TSe_HInputDevice& Input) {
  TLH_Form::Render(Input);
  if (Mode != 3 || !Visible) return;
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB) {
    if (const int32_t digits = Se_CachePicDB->FindPicture("Num_YRNs"); digits >= 0)
      Se_CachePicDB->DrawPart(digits, at.X + 194, at.Y + 110, TRect{132, 0, 143, 12});
  }
  DrawPictureNumber(at.X + 215, at.Y + 110, Stars, kStarDigits, kStarDigitLayout, false, false);
  StarLight->TargetLevel = Stars;
  StarLight->Paint();
  if (DrawFont) {
    // Centres the name in 117 pixels from x 132, counting 8 pixels a byte: a name of 10 bytes is
    // 80 wide and starts at 132 + 18 = 150.
    const int32_t x = 132 + (117 - 8 * int32_t(OwnerName.size())) / 2;
    DrawFont->TextOut16(at.X + x, at.Y + 41, OwnerName, kNameText, kOutline, 2, false);
  }
  TFNpcManage::DrawStarBadge(uint8_t(BadgeValue), at.X + 75, at.Y + 104);
}

// The player id is in bytes 1 to 4 and the entries begin at byte 5. The items are written into the
// figure held by HumManage, not into a copy, so other users of that figure see them too.
void TLH_PlayersEqForm::RevEquipment(std::string_view Payload) {
  if (Payload.size() < 5) return Memo1.Add("49/1: too short");
  int32_t id = 0;
  std::memcpy(&id, Payload.data() + 1, 4);
  if (!HumManage || !WHumManage) return;
  const int32_t slot = HumManage->FindHumanSlot(id);
  const TWorldPlayer* record = WHumManage->WorldPlayerById(id);
  THuman* figure = slot > 0 && slot < int32_t(HumManage->Players.size())
                       ? HumManage->Players[size_t(slot)].get()
                       : nullptr;
  // Needs both the figure and its world record; without either the window stays as it was.
  if (!figure || !record) return;
  // Set before UpdateSetBadge below, which picks the badge by profession.
  figure->Profession = record->Profession;
  // Emptied first, so a position the payload doesn't name ends up bare and doesn't keep an older
  // item.
  for (int i = 1; i <= kSlots; ++i) figure->Equip[size_t(i)].Clear();
  // Whole entries only: 100 bytes after the header make 2 entries, and the last 18 are ignored.
  const size_t entries = (Payload.size() - 5) / kEntrySize;
  for (size_t k = 0; k < entries; ++k) {
    // Each start is worked out from k, so the next entry is found however far ReadWireItem moves
    // at.
    size_t at = 5 + k * kEntrySize;
    const uint8_t position = uint8_t(Payload[at++]);
    TItemBytes item{};
    TThingManage::ReadWireItem(item, Payload, at);
    // Position 0 or one above 13 is read but not stored, which keeps the index inside the slots.
    if (position >= 1 && position <= kSlots) figure->Equip[position].Record = item;
  }
  TakeFigure(*figure, 1);
  FillSlots(*figure);
  UpdateSetBadge(*figure);
  FillCostumes(*figure);
  LookFlags = figure->CostumeFlags;
  Show();
}

void TLH_PlayersEqForm::RevViewCount(std::string_view Payload) {
  if (Payload.size() < 3) return Memo1.Add("49/2: too short");
  // Low byte first: 0x2C then 0x01 gives 300.
  ViewCount = uint16_t(uint8_t(Payload[1]) | uint8_t(Payload[2]) << 8);
}

void TLH_PlayersEqForm::RevTooFrequent(std::string_view) {
  FlashNotice(B5("觀看別人裝備太頻繁"));
}
