// The item tooltip's window: building the description when the hovered record changes, its size,
// place and description box, and its painting.
#include "hud/Se_PopInfoForm.h"

#include <algorithm>
#include <cstring>

#include "characters/Light.h"
#include "hud/EffectNames.h"
#include "items/FightSoulImage.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/CL_StarLight.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Reading past the end gives 0, so a short or empty item record behaves like one filled with
// zeros.
uint8_t U8(const std::string& R, size_t At) {
  return At < R.size() ? uint8_t(R[At]) : 0;
}
// The low byte comes first: bytes 0x34 0x12 read as 0x1234.
uint16_t U16(const std::string& R, size_t At) {
  return uint16_t(U8(R, At) | U8(R, At + 1) << 8);
}

int32_t GridPicture() {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_ItemGrid_01") : -1;
}

TSe_ItemImage* MakeIcon(TSe_GrBasic* Parent) {
  auto* icon = new TSe_ItemImage(Parent);
  icon->SetSize(TSe_ItemImage::kCell, TSe_ItemImage::kCell);
  icon->BackPicture = GridPicture();
  icon->ShowBack = true;
  icon->Draggable = false;
  icon->SlotKind = 33;
  icon->Visible = false;
  return icon;
}

}  // namespace

TSe_PopInfoForm::TSe_PopInfoForm() {
  Name = "TSe_PopInfoForm";
  SetupPicture("panel4-1", 0, 0, 200, 150, true, 0, 0, 50, 50);
  SetMargins(10, 10, 10, 10);
  StateRows = false;
  PixelHit = false;
  EscClosable = false;
  Topmost = true;
  Visible = false;
  ItemIcon = MakeIcon(this);
  ItemIcon->SetPosition(20, 20);
  for (auto& icon : SocketIcons) icon = MakeIcon(this);
  DescriptionBox = new TSe_Memo(this);
  DescriptionBox->SetFontSize(0);
  DescriptionBox->SetTextColor(0xFFFF);
  DescriptionBox->ReadOnly = true;
  DescriptionBox->ParseCodes = true;
  DescriptionBox->CursorKind = 0;
  Sparkle = new TCL_StarLight(this);
  Sparkle->SetPosition(64, 29);
  Sparkle->Visible = false;
}

TSe_PopInfoForm::~TSe_PopInfoForm() = default;

// Compares the raw 49 bytes, so Record must have that many readable. A change in any of them, such
// as the strengthening level, counts as another record.
bool TSe_PopInfoForm::IsOtherRecord(const uint8_t* Record) const {
  return std::memcmp(Record, ShownRecord.data(), kRecordSize) != 0;
}

std::string TSe_PopInfoForm::ItemNameWithSex(uint16_t ItemId) {
  if (!FItem) return {};
  std::string name = FItem->GetName(ItemId);
  const uint8_t sex = FItem->Records.Byte(FItem->RecordIndex(ItemId), 106);
  if (sex == 1) name += B5("(男)");
  if (sex == 2) name += B5("(女)");
  return name;
}

// Neighbouring markers leave no blank line: "A#13#13B" adds A and B. The loop also accepts a start
// equal to the length, which is what a trailing marker leaves behind.
void TSe_PopInfoForm::AddSplitLines(const std::string& Text, uint32_t Color) {
  for (size_t from = 0; from <= Text.size();) {
    const size_t cut = Text.find("#13", from);
    const std::string piece = Text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    if (!piece.empty()) DetailLines.AddColored(piece, Color);
    if (cut == std::string::npos) break;
    from = cut + 3;
  }
}

// The fight-soul test must come first, because such a cell is an item icon too. True means an item
// icon was handled, not that the window is up: an id of 0 hides it and still gives true.
bool TSe_PopInfoForm::ShowFor(TSe_ItemImage* Icon) {
  SoulLayout = 0;
  if (!Icon) return false;
  if (const auto* soul = dynamic_cast<const TFightSoulImage*>(Icon)) return BuildSoulInfo(soul);
  BuildItemInfo(Icon);
  return true;
}

// The order of steps matters: socket places depend on the number of title lines, PlaceAndSize
// needs all counts and gives the box its width, and FitToContent measures the lines that FillBox
// has put into it.
void TSe_PopInfoForm::BuildItemInfo(TSe_ItemImage* Icon) {
  if (!Icon) return;
  if (Icon->ItemId() == 0) return Hide();
  // The same record leaves the window as it stands, which keeps the per-frame call cheap.
  if (!IsOtherRecord(Icon->Record)) return;
  std::memcpy(ShownRecord.data(), Icon->Record, kRecordSize);
  ShownItem = Icon->ItemId();
  // An item the table does not know hides the tooltip rather than leave another item's text up.
  if (!FItem || FItem->RecordIndex(ShownItem) == 0) {
    // The base Hide keeps ShownRecord, so further frames over this item stop at the comparison
    // above. This class's own Hide would clear it and the lookup would run again each time.
    TSe_Form::Hide();
    return;
  }
  const std::string item = FItem->GetRecord(ShownItem);
  ItemIcon->Visible = true;
  ItemIcon->Picture = Icon->Picture;
  ItemIcon->SlotKind = Icon->SlotKind;
  std::memcpy(ItemIcon->Record, Icon->Record, kRecordSize);
  ItemIcon->SetPosition(20, 20);
  SoulLayout = Icon->SlotKind;
  Strengthened = ShownRecord[12] > 0;
  TitleLines.Clear();
  AddTitleLines(*Icon, item);
  Sparkle->Visible = Strengthened;
  Sparkle->TargetLevel = ShownRecord[12];
  LayOutSockets();
  const uint8_t cls = U8(item, 21), sub = U8(item, 22);
  if (cls == 73 && sub == 1) TitleLines.AddColored(B5("雜貨"), 0xFFFF00);
  if (cls == 74 && sub == 1) TitleLines.AddColored(B5("軍團物資"), 0xFFFF00);
  DetailLines.Clear();
  AddSetBlock(*Icon, item);
  if (const uint8_t element = ShownRecord[19]; element >= 1 && element <= 4)
    AddSpiritBlock(ShownItem, U16(item, 96));
  if (cls == 77) AddSoulBlock(FItem->UseValue(ShownItem));
  AddTradeLines(ShownItem, item);
  DescriptionText = FItem->Records.ShortString(FItem->RecordIndex(ShownItem), 166, 254);
  // For a gift-box icon a known sender replaces the item's description; otherwise the description
  // stays.
  if (Icon->SlotKind == 23 && PopInfoHooks.GiftSender) {
    const std::string sender = PopInfoHooks.GiftSender(*Icon);
    if (!sender.empty()) DescriptionText = rtl::Format(B5("%s 送你的禮物"), sender);
  }
  PlaceAndSize(*Icon);
  FillBox(*Icon, item);
  FitToContent();
  Show();
}

// Zeroing the record makes the next hover over the same item count as a new one, so the tooltip is
// built again.
void TSe_PopInfoForm::Hide() {
  TSe_Form::Hide();
  ShownRecord.fill(0);
  TitleLines.Clear();
  ShownItem = 0;
}

void TSe_PopInfoForm::LayOutSockets() {
  const int32_t lines = TitleLines.Count();
  // Sockets start below the title, at 60 or lower. Four title lines on a strengthened item give 48
  // + 30 + 18 = 96, so the rows sit at 96, 141 and 186; two lines on a plain item give 46 and are
  // raised to 60.
  const int32_t base = std::max(16 * (lines - 1) + 30 + (Strengthened ? 18 : 0), 60);
  for (size_t k = 0; k < SocketIcons.size(); ++k) {
    TSe_ItemImage& icon = *SocketIcons[k];
    icon.Visible = false;
    icon.SetPosition(20, base + 45 * int32_t(k));
    icon.Picture = -1;
    icon.Empty();
    SocketTexts[k].clear();
  }
  // Sockets are taken in order; a gap in the words shows the gem that follows it.
  SocketCount = 0;
  for (size_t w = 0; w < 3; ++w) {
    // Three little-endian words from byte 20 on: 0 is no socket, 1 a socket shown without a gem,
    // and another value the gem's item id.
    const uint16_t word = uint16_t(ShownRecord[20 + 2 * w] | ShownRecord[21 + 2 * w] << 8);
    if (word == 0) continue;
    const size_t k = size_t(SocketCount++);
    TSe_ItemImage& icon = *SocketIcons[k];
    icon.Visible = true;
    if (word == 1 || !FItem) continue;
    icon.Picture = FItem->GetPicture(word);
    icon.Record[0] = uint8_t(word);
    icon.Record[1] = uint8_t(word >> 8);
    const std::string gem = FItem->GetRecord(word);
    // A gem record can hold two effects, each a 16-bit code with a 32-bit value stored as two
    // halves, low half first.
    for (const auto& [codeAt, valueAt] : {std::pair{35, 43}, std::pair{37, 47}}) {
      const int32_t code = U16(gem, size_t(codeAt));
      const int64_t value =
          int32_t(uint32_t(U16(gem, size_t(valueAt))) | uint32_t(U16(gem, size_t(valueAt + 2))) << 16);
      const std::string& name = code <= 255 ? EffectName(code) : std::string();
      if (value == 0 || value == 100 || name.empty()) continue;
      // Values are stored around 100, which means no change: 130 prints as +30 and 85 as -15. The
      // plus has to be written out, while the minus comes with the number.
      SocketTexts[k] += rtl::Format(value - 100 > 0 ? "+%d%s" : "%d%s", value - 100, rtl::Format(name));
    }
  }
}

int32_t TSe_PopInfoForm::BoxLines() const {
  return std::max<int32_t>(1, int32_t(DescriptionBox->Lines.size()));
}

// Gives a provisional height before the box text is known. Three title lines, two detail lines and
// one socket make 60 + 32 + 45 + 115 = 252.
void TSe_PopInfoForm::PlaceAndSize(const TSe_ItemImage& Icon) {
  const int32_t L = TitleLines.Count(), K = DetailLines.Count(), G = SocketCount;
  const int32_t h0 = std::max(16 * L + 4, 60) + 16 * K + 45 * G + 115;
  SetSize(kWidth, h0);
  const TPoint at = Icon.GetAbsolutePos();
  int32_t x = at.X + Icon.Width;
  // A tooltip that would cross the right edge goes to the icon's left, 2 pixels clear of it: on a
  // screen 800 wide, an icon at 600 with width 40 puts it at 312.
  if (x + kWidth > ScreenWidth) x = at.X - 288;
  int32_t y = at.Y;
  if (y + h0 > ScreenHeight) y = ScreenHeight - h0;
  SetPosition(x, y);
  const int32_t top = (G > 0 ? SocketIcons[size_t(G - 1)]->Y + 42 : std::max(16 * L + 30, 60) + 2) + 16 * K;
  DescriptionBox->SetBounds(14, top, Width - 24, std::max(h0 - top - 10, 16));
}

// Sets the final height from the filled box and keeps the position. Three title lines, two detail
// lines, no sockets, no strengthening and two box lines give a lower part of 65 and a height of 60
// + 32 + 16 + 65 = 173, with the box at 108.
void TSe_PopInfoForm::FitToContent() {
  const int32_t L = TitleLines.Count(), K = DetailLines.Count(), G = SocketCount;
  const int32_t m = std::max(16 * BoxLines(), 60) + 5;
  const int32_t height = std::max(16 * L, 60) + (Strengthened ? 15 : 0) + 16 * K + 45 * G + 16 + m;
  SetSize(kWidth, height);
  DescriptionBox->SetBounds(14, height - m, Width - 24, m - 10);
}

void TSe_PopInfoForm::Paint() {
  const rSurface16* target = UITargets.Main;
  // The backdrop is blended before the panel paints, so frame and text stay at full strength above
  // it.
  if (target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, X + 4, Y + 4, Width - 8,
                     Height - 8, ColorToARGB(200, 0), false);
  TSe_panel::Paint();
  if (!DrawFont) return;
  if (SoulLayout == TFightSoulImage::kSoulKind) return PaintSoulLayout();
  // A strengthened item leaves 18 more pixels under its name for the star row.
  const int32_t t = Strengthened ? 48 : 30;
  int32_t last = Y + 10;
  for (int32_t i = 0; i < TitleLines.Count(); ++i) {
    if (i == 0) {
      DrawFont->TextOut16(X + 65, Y + 10, TitleLines[0], TitleLines.Colors[0], 0, 1, false);
      continue;
    }
    last = Y + t + 16 * (i - 1);
    DrawFont->TextOut12(X + 65, last, TitleLines[i], TitleLines.Colors[size_t(i)], 0, 1, false);
  }
  // Details start below the last title line, but not above 60, where they would run into the item
  // icon. Four title lines on a plain item end at 62, so details start at 78; sockets push them
  // further down.
  int32_t top = std::max(last + 16, Y + 60);
  for (int32_t k = 0; k < SocketCount; ++k) {
    const TSe_ItemImage& icon = *SocketIcons[size_t(k)];
    DrawFont->TextOut12(X + icon.X + 45, Y + icon.Y + 8, SocketTexts[size_t(k)], kWhite, 0, 1, false);
    top = Y + icon.Y + 40;
  }
  for (int32_t j = 0; j < DetailLines.Count(); ++j)
    DrawFont->TextOut12(X + 10, top + 16 * j, DetailLines[j], DetailLines.Colors[size_t(j)], 0, 1, false);
  if (target && target->Pixels) {
    TRect box{X + DescriptionBox->X - 3, Y + DescriptionBox->Y - 3, X + DescriptionBox->GetRight() - 3,
              Y + DescriptionBox->GetBottom() - 3};
    TintRect16(target->Width, target->Height, target->Pixels, box, 0xCCCCD1);
  }
}
