/*
 * Shows a row of status icons near the top right of the screen and, under the one the mouse is on,
 * a box that explains it. Paint drives it all: it places the form, RefreshShown fills the Shown
 * flags from the player, LayOut shows and positions the icons by those flags, and ShowDetailAt
 * finds the icon under the mouse and sizes the box around its text. The order matters, because the
 * later steps read what the earlier ones left. DetailText picks the text for an icon, and
 * BuffFormHooks supplies what the player object does not hold.
 */
#include "hud/MR_BuffForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "characters/BuffItem.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/EffectNames.h"
#include "hud/FightHumStatus.h"
#include "hud/MR_BuffPanel.h"
#include "hud/Se_MainStatus.h"
#include "platform/Clock.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "widgets/MR_ExpPanel.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"

namespace {

constexpr char kCR = '\r';
constexpr uint8_t kEscortSwitch = 8;
constexpr uint8_t kMerchantSwitch = 10;
constexpr int32_t kBoxWidth = 200;
constexpr int32_t kWideBoxWidth = 265;
constexpr uint32_t kMinute = 60000;

struct TIconLook {
  const char* Picture;
  uint8_t Frames;
  uint16_t Interval;
};
// Entry 0 is a placeholder, since icons are numbered from 1.
constexpr TIconLook kLooks[TMR_BuffForm::kIcons + 1] = {
    {"", 0, 0},        {"buff1", 6, 150}, {"buff2", 6, 150}, {"buff4", 6, 150}, {"buff3", 14, 150},
    {"buff5", 4, 300}, {"buff6", 4, 300}, {"Buff7", 6, 150}, {"Buff8", 6, 150}, {"Buff9", 6, 150}};

// Attribute codes whose values are percentages.
constexpr uint16_t kPercentCodes[] = {78,  79,  99,  100, 101, 102, 105, 106, 107, 111,
                                      116, 124, 125, 128, 132, 133, 138, 226, 227, 228};
// Differs from the item list above: it has 68 and lacks 226 to 228.
constexpr uint16_t kEventPercentCodes[] = {78,  79,  99,  100, 101, 102, 105, 106, 107,
                                           111, 116, 124, 125, 128, 132, 133, 138, 68};

template <size_t N>
bool In(const uint16_t (&codes)[N], uint16_t code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Without the hook every switch counts as off.
bool Feature(uint8_t byte) {
  return BuffFormHooks.FeatureSwitch && BuffFormHooks.FeatureSwitch(byte);
}

// The time is in days, as PrivilegeList multiplies a difference by the milliseconds of a day.
double ServerNow() {
  return BuffFormHooks.ServerNow ? BuffFormHooks.ServerNow() : 0.0;
}

// Reads eight bytes, lowest first: 0x10, 0x27 and six zeros give 10000. The caller must provide
// all eight.
int64_t Le64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<int64_t>(v);
}

// Gives 0 without a table or an item. Callers test for 0 before reading FItem, which also covers
// the missing table.
uint16_t ItemRecord(uint16_t ItemId) {
  return FItem && ItemId != 0 ? FItem->RecordIndex(ItemId) : 0;
}

std::string ItemName(uint16_t ItemId) {
  return FItem ? FItem->GetName(ItemId) : std::string();
}

// The separator goes only between entries, so the text does not begin with one.
void Join(std::string& text, const std::string& line, const char* separator) {
  if (!text.empty()) text += separator;
  text += line;
}

}  // namespace

TMR_BuffForm::TMR_BuffForm() {
  Name = "TMR_BuffForm";
  SetMargins(100, 38, 14, 44);
  SetSize(33, 33);
  SetPosition(ScreenWidth - 205, 10);
  PixelHit = false;
  EscClosable = false;
  StayVisible = true;
  Draggable = false;
  CanMinimise = false;
  // The box first: the first child is drawn on top of the icons.
  DetailBox = new TMR_ExpPanel(this);
  DetailBox->SetupPicture("panel4-1", 0, 0, kBoxWidth, 60, true, 0, 0, 50, 50);
  DetailBox->SetMargins(10, 10, 10, 10);
  DetailBox->StateRows = false;
  DetailBox->PixelHit = false;
  DetailBox->Visible = false;
  if (Se_CachePicDB) {
    DetailBox->BackPicture = Se_CachePicDB->FindPicture("IcoExpEmpty");
    DetailBox->FillPicture = Se_CachePicDB->FindPicture("icon_exp1");
  }
  DetailMemo = new TSe_Memo(DetailBox);
  DetailMemo->SetTextColor(0x91E8F4);
  DetailMemo->OutlineColor = 0x1E2F40;
  DetailMemo->ReadOnly = true;
  DetailMemo->ParseCodes = true;
  DetailMemo->CursorKind = 0;
  DetailMemo->HitTestOn = false;
  const int panel = Se_CachePicDB ? Se_CachePicDB->FindPicture("panel5") : -1;
  const int32_t pw = panel >= 0 ? Se_CachePicDB->PictureWidth(panel) : 32;
  const int32_t ph = panel >= 0 ? Se_CachePicDB->PictureHeight(panel) : 32;
  for (int n = 1; n <= kIcons; ++n) {
    auto* icon = new TMR_BuffPanel(this);
    icon->SetupPicture("panel5", 0, 0, 32, 32, true, 0, 0, pw, ph);
    icon->PixelHit = false;
    icon->Visible = false;
    icon->SetAnimation(kLooks[n].Picture, kLooks[n].Frames, kLooks[n].Interval);
    Icons[size_t(n)] = icon;
  }
  // Records the picture just loaded, which RefreshShown compares with the one it wants.
  BoostPicture = kLooks[kBoost].Picture;
}

TMR_BuffForm::~TMR_BuffForm() = default;

// An unset hook counts as the world not being shown, so nothing is drawn.
void TMR_BuffForm::Render(TSe_HInputDevice& Input) {
  if (!BuffFormHooks.WorldShown || !BuffFormHooks.WorldShown()) return;
  TSe_Form::Render(Input);
}

void TMR_BuffForm::Paint() {
  TSe_Form::Paint();
  // The row moves 160 further left while a general's strip is shown.
  X = ScreenWidth - (GeneralStripShown() ? 365 : 205);
  Y = 10;
  RefreshShown();
  LayOut();
  if (Se_HInputDevice) ShowDetailAt(Se_HInputDevice->MouseX, Se_HInputDevice->MouseY);
}

bool TMR_BuffForm::GeneralStripShown() const {
  if (!Player || Player->InFight == 0 || !MainStatus) return false;
  const auto& strip = MainStatus->Strips[1];
  return strip && strip->Fighter != nullptr;
}

bool TMR_BuffForm::Worn(const std::array<TEquip, 14>& Equip) {
  for (size_t n = 1; n <= 13; ++n) {
    const TItemBytes& r = Equip[n].Record;
    // Bytes 5 and 6 are the durability, low byte first: 5 and 0 give 5, which counts as worn,
    // while 0 and 1 give 256. The limit must stay the same as in WearList, or the icon could open
    // an empty list.
    if (item_stack::ItemIdOf(r) != 0 && (r[5] | r[6] << 8) <= 5) return true;
  }
  return false;
}

// Uses Player without a test, so it may be called only after RefreshShown's null check.
bool TMR_BuffForm::PrivilegesShown() const {
  const TPlayer& p = *Player;
  const bool horns = p.HornCount() > 0;
  const bool travelCard = p.VipUntil != 0 && p.VipUntil > ServerNow();
  const bool some = horns || p.EscortUses != 0 || p.GroceryUses != 0 || p.ExpiryDaysLeft() > 0 || travelCard;
  // Horns are enough by themselves; the other privileges bring up the icon only while at least one
  // of the two switches is on.
  return some && (Feature(kEscortSwitch) || Feature(kMerchantSwitch) || horns);
}

void TMR_BuffForm::RefreshShown() {
  // Cleared before the player test, so that without a player no icon stays on.
  Shown.fill(0);
  if (!Player) return;
  const TPlayer& p = *Player;
  const TFollowNpc* general = p.ActiveGeneral();
  Shown[kPlayerWear] = Worn(p.Equip);
  Shown[kGeneralWear] = general && Worn(general->Equip);
  Shown[kCoupon] = Le64(p.ExpCoupon.data()) != 0;
  Shown[kPrivileges] = PrivilegesShown();
  // BuffTimerCount is used as an item id here, not as a count.
  const uint16_t boost = ItemRecord(p.BuffTimerCount);
  Shown[kBoost] = boost != 0;
  Shown[kBadLuck] = p.Jinxed != 0;
  Shown[kNoVigour] = general && general->Vitality == 0;
  for (size_t slot = 1; slot <= 5; ++slot)
    if (p.BuffSlots[slot].Kind != 0) Shown[kBuffs] = 1;
  Shown[kPeriods] = BuffFormHooks.ActivePeriods && !BuffFormHooks.ActivePeriods().empty();
  if (boost == 0) return;
  // A boost other than 0 means ItemRecord found the table present, so FItem can be read here.
  const char* picture = FItem->Records.Byte(boost, 143) != 0 ? "Buff5" : "Buff5_1";
  // Compared first so that the animation is set on a change and not at each paint.
  if (BoostPicture != picture) {
    BoostPicture = picture;
    Icons[kBoost]->SetAnimation(picture, kLooks[kBoost].Frames, kLooks[kBoost].Interval);
  }
}

void TMR_BuffForm::LayOut() {
  int32_t x = 0;
  for (int n = 1; n <= kIcons; ++n) {
    TMR_BuffPanel* icon = Icons[size_t(n)];
    icon->Visible = Shown[size_t(n)] != 0;
    if (!icon->Visible) continue;
    icon->SetPosition(x, 0);
    // The row grows to the left: shown icons stand at 0, -32, -64 and so on, and hidden ones leave
    // no gap.
    x -= 32;
  }
}

void TMR_BuffForm::ShowDetailAt(int32_t MouseX, int32_t MouseY) {
  DetailIcon = 0;
  // The loop ends at the first hit. Right and bottom edges are excluded, so a point on the border
  // of two neighbours belongs to one of them.
  for (int n = 1; n <= kIcons && DetailIcon == 0; ++n) {
    const TRect r = Icons[size_t(n)]->GetScreenRect();
    if (Shown[size_t(n)] && MouseX >= r.Left && MouseX < r.Right && MouseY >= r.Top && MouseY < r.Bottom)
      DetailIcon = n;
  }
  if (DetailIcon == 0) {
    DetailBox->Visible = false;
    return;
  }
  const TMR_BuffPanel& icon = *Icons[size_t(DetailIcon)];
  const int32_t width = DetailIcon == kPeriods ? kWideBoxWidth : kBoxWidth;
  DetailBox->SetPosition(icon.X, icon.Y + icon.Height);
  DetailMemo->Clear();
  // A maximum of 0 means no progress bar. It is reset each time so that the coupon's bar does not
  // stay for the next icon.
  DetailBox->MaxValue = 0;
  DetailBox->Visible = true;
  DetailBox->Width = width;
  DetailMemo->SetBounds(8, 12, width - 16, 0);
  DetailMemo->AddLine(DetailText(DetailIcon));
  if (DetailIcon == kCoupon && Player) {
    DetailBox->Value = static_cast<int32_t>(Le64(Player->ExpCoupon.data()));
    DetailBox->MaxValue = static_cast<int32_t>(Le64(Player->ExpCoupon.data() + 8));
  }
  // The box position is relative to the form. On a screen 1024 wide with the form at 819, a box
  // 200 wide under the first icon ends at 1019 and fits; one of 265 would end at 1084, so its
  // right edge is aligned with the icon's, at x -233.
  if (X + DetailBox->X + width > ScreenWidth) DetailBox->X = icon.X + icon.Width - width;
  int32_t lines = static_cast<int32_t>(DetailMemo->Lines.size());
  // An empty last line is not counted, so it adds no height.
  if (lines > 1 && DetailMemo->Lines.back().empty()) --lines;
  // Three lines with a character height of 12 take 42, which makes the box 66 high, or 96 when the
  // coupon's bar is added below the text.
  const int32_t textHeight = lines * (DetailMemo->CharHeight + 2);
  DetailMemo->Height = textHeight;
  DetailMemo->VisibleRows = lines;
  DetailBox->Height = textHeight + 24;
  if (DetailBox->MaxValue == 0) return;
  DetailBox->BackX = DetailBox->FillX = 8;
  DetailBox->BackY = textHeight + 32;
  DetailBox->FillY = textHeight + 36;
  DetailBox->LabelX = width / 2;
  DetailBox->LabelY = textHeight + 32;
  DetailBox->Height = textHeight + 54;
}

// Units that are zero are left out: 90061000 ms gives one day, one hour and one minute, while
// 7200000 gives only two hours. Less than a minute, zero and negative values all give the closing
// text.
std::string TMR_BuffForm::DurationText(int64_t Ms) {
  std::string text;
  if (Ms > 0) {
    if (const int64_t days = Ms / 86400000; days != 0) text += rtl::Format(B5("%d天 "), days);
    if (const int64_t hours = Ms / 3600000 % 24; hours != 0) text += rtl::Format(B5("%d小時 "), hours);
    if (const int64_t minutes = Ms / 60000 % 60; minutes != 0) text += rtl::Format(B5("%d分"), minutes);
  }
  return text.empty() ? B5("小於一分鐘") : text;
}

std::string TMR_BuffForm::RemainingText(uint32_t Minutes, uint32_t StartTick, uint32_t Now) {
  // The 32-bit unsigned difference survives a wrap of the tick count: from 0xFFFFFF00 to 0x100 is
  // 512 ms.
  const int64_t elapsed = static_cast<uint32_t>(Now - StartTick);
  const int64_t total = int64_t{Minutes} * kMinute;
  // The extra millisecond keeps the full figure at the start: 60 minutes with 1 ms gone still
  // reads one hour, not 59 minutes.
  return elapsed < total ? DurationText(total - elapsed + 1) : B5("小於一分鐘");
}

std::string TMR_BuffForm::WearList(const std::array<TEquip, 14>& Equip) {
  std::string text;
  for (size_t n = 1; n <= 13; ++n) {
    const TItemBytes& r = Equip[n].Record;
    const uint16_t id = item_stack::ItemIdOf(r);
    const int32_t durability = r[5] | r[6] << 8, most = r[3] | r[4] << 8;
    // Items above the limit are skipped, by the same test that Worn uses for the icon.
    if (id == 0 || durability > 5) continue;
    Join(text, rtl::Format("%-14s %3d/%-3d", ItemName(id), durability, most), "\r");
  }
  return text;
}

std::string TMR_BuffForm::BonusLine(uint16_t Code, int32_t Value, bool Percent, bool AsDifference) {
  // As a difference, 100 is the neutral value: 120 reads +20 and 85 reads -15, where the minus
  // comes from the number itself.
  const int64_t shown = AsDifference ? int64_t{Value} - 100 : Value;
  std::string line = EffectName(Code & 0xFF);
  if (shown >= 0) line += "+";
  line += std::to_string(shown);
  if (Percent) line += "%";
  return line;
}

// The coupon's bytes hold the amount gathered in 0 to 7, the target in 8 to 15 and the coins in 16
// and 17, all lowest byte first.
std::string TMR_BuffForm::CouponText() const {
  const int64_t value = Le64(Player->ExpCoupon.data()), target = Le64(Player->ExpCoupon.data() + 8);
  const int32_t coins = Player->ExpCoupon[16] | Player->ExpCoupon[17] << 8;
  return rtl::Format(B5("%5d經驗值獎勵券\r\r當經驗值取得累計至%5d時，將可獲得%3d枚的五銖做為達成目標的獎勵"),
                     value, target, coins);
}

std::string TMR_BuffForm::PrivilegeList() const {
  const TPlayer& p = *Player;
  std::string text;
  if (const int32_t days = p.ExpiryDaysLeft(); days != 0)
    Join(text, rtl::Format(B5("VIP特權天數: %d天"), days), "\r");
  if (p.WelfareHorns != 0) Join(text, rtl::Format(B5("福利號角次數:%d"), int32_t{p.WelfareHorns}), "\r");
  if (p.Horns != 0) Join(text, rtl::Format(B5("號角次數:%d"), int32_t{p.Horns}), "\r");
  // Each of these two lines needs its own switch, although either switch can bring up the icon.
  if (p.EscortUses != 0 && Feature(kEscortSwitch))
    Join(text, rtl::Format(B5("隨身鏢局:%d"), int32_t{p.EscortUses}), "\r");
  if (p.GroceryUses != 0 && Feature(kMerchantSwitch))
    Join(text, rtl::Format(B5("隨身雜貨商人:%d"), int32_t{p.GroceryUses}), "\r");
  if (p.VipUntil != 0) {
    // Held at 0 once the card has run out, so the line then reads as less than a minute; half a
    // day left reads 12 hours.
    const double days = std::max(0.0, p.VipUntil - ServerNow());
    Join(text, B5("暢遊卡:") + DurationText(rtl::Round(days * rtl::MSecsPerDay)), "\r");
  }
  return text;
}

std::string TMR_BuffForm::BoostText() const {
  const TPlayer& p = *Player;
  const uint16_t record = ItemRecord(p.BuffTimerCount);
  // Without a record the percentage is 0, which also avoids reading a missing table.
  const int32_t percent = record != 0 ? static_cast<int32_t>(FItem->Records.Long(record, 139)) : 0;
  return ItemName(p.BuffTimerCount) + kCR + rtl::Format(B5("經驗增加 %d%%\r"), percent) + B5("剩餘時間:") +
         RemainingText(static_cast<uint32_t>(p.BuffTimerValue), p.BuffTimerTick, platform::GetTickCount());
}

std::string TMR_BuffForm::BuffList() const {
  const TPlayer& p = *Player;
  const uint32_t now = platform::GetTickCount();
  std::string text;
  for (size_t slot = 1; slot <= 5; ++slot) {
    const TPlayer::TBuffSlot& b = p.BuffSlots[slot];
    const std::string left = RemainingText(buff_item::Minutes(b.A, b.B, b.C), p.BuffStartTicks[slot], now);
    std::string entry;
    // These kinds are items whose two possible bonuses come from the item table; a value of 100
    // changes nothing and gets no line.
    if (b.Kind == 1 || b.Kind == 2) {
      entry = ItemName(b.Id) + " " + left;
      const uint16_t record = ItemRecord(b.Id);
      for (size_t e = 0; record != 0 && e < 2; ++e) {
        const uint16_t code = FItem->Records.Word(record, buff_item::kCodeAt[e]);
        const int32_t value = static_cast<int32_t>(FItem->Records.Long(record, buff_item::kValueAt[e]));
        if (code != 0 && value != 100) entry += kCR + BonusLine(code, value, In(kPercentCodes, code), true);
      }
    } else if (b.Kind >= 201 && b.Kind <= 250) {
      TEventBuffEntry e;
      // Kinds 201 to 250 reach the hook as 1 to 50. Without the hook, or when it returns false,
      // the slot is left out of the list.
      if (!BuffFormHooks.EventBuff || !BuffFormHooks.EventBuff(uint8_t(b.Kind - 200), b.Id, e)) continue;
      entry = e.Name + " " + (e.ValidForDay ? B5("當日有效") : left);
      for (const auto& [code, value] : e.Bonus) {
        // Code 68 carries its own number, not a percentage of normal.
        const bool plain = code == 68;
        // Code 68 with 5 reads +5%, while code 78 with 120 reads +20%; each is left out at its own
        // neutral value, 0 or 100.
        if (code != 0 && value != (plain ? 0 : 100))
          entry += kCR + BonusLine(code, value, In(kEventPercentCodes, code), !plain);
      }
    } else {
      continue;
    }
    // Two breaks leave an empty line between buffs, since one buff can fill several lines.
    Join(text, entry, "\r\r");
  }
  return text;
}

std::string TMR_BuffForm::PeriodList() const {
  std::string text;
  if (!BuffFormHooks.ActivePeriods) return text;
  for (const TDoubleExpPeriod& period : BuffFormHooks.ActivePeriods()) {
    // Each line gets its own colour code and end mark, which DetailMemo interprets because
    // ParseCodes is on. They are added outside the Format call, so their percent signs are not
    // read as format fields.
    const char* colour = period.Meets ? "%C2" : "%CC";
    Join(text, colour + rtl::Format(B5("%s：經驗值增加 %d%%"), period.Name, period.Percent) + "%E", "\r");
    for (const std::string& item : period.Items) Join(text, colour + item + "%E", "\r");
  }
  return text;
}

std::string TMR_BuffForm::DetailText(int N) const {
  // This test covers the text builders below, which use Player without checking it.
  if (!Player) return {};
  const TFollowNpc* general = Player->ActiveGeneral();
  switch (N) {
    case kPlayerWear:
      return WearList(Player->Equip);
    case kGeneralWear:
      return general ? WearList(general->Equip) : std::string();
    case kCoupon:
      return CouponText();
    case kPrivileges:
      return PrivilegeList();
    case kBoost:
      return BoostText();
    case kBadLuck:
      // The value 1 selects the milder text and any other the heavier one; at 0 the icon is not
      // shown.
      return rtl::Format(B5("衰神:%d\r"), int32_t{Player->Jinxed}) +
             (Player->Jinxed == 1 ? B5("經驗值、武點減半\r裝備耐久多扣一點\r請找收驚婆消除")
                                  : B5("無法得到經驗值、武點\r裝備耐久多扣二點\r請找收驚婆消除"));
    case kNoVigour:
      return B5("武將活力為零，攻防減半");
    case kBuffs:
      return BuffList();
    case kPeriods:
      return PeriodList();
    default:
      return {};
  }
}
