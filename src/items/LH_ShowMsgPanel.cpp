/*
 * Shows what one server answer did to an item, as two text lines with a sound and an animation.
 * TakeSnapshot must run before the request, because ShowResult works out most results by comparing
 * that stored record with the new one. ShowResult then starts the effects, fits the width to the
 * text and shows the panel. Render keeps the panel beside its parent, and Paint layers the
 * animation according to Success.
 */
#include "items/LH_ShowMsgPanel.h"

#include <algorithm>
#include <cstring>

#include "hud/EffectNames.h"
#include "items/ItemTalk.h"
#include "items/ResultAnimation.h"
#include "items/ThingData.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/WidgetHooks.h"

namespace tk = item_talk;

namespace {

constexpr uint16_t kSuccessAnimation = 10246, kFailureAnimation = 10248;
constexpr uint32_t kYellow = 0xFFFF;

rThingData FieldsOf(const uint8_t (&Record)[49]) {
  rThingData d;
  std::memcpy(&d, Record, sizeof d);
  return d;
}

// Counts the sockets that exist, open ones included: {1, 0, 0} gives 1. ShowResult relies on this
// to tell a new hole from a fusion.
int FilledSockets(const rThingData& d) {
  int n = 0;
  for (uint16_t s : d.Sockets) n += s != 0;
  return n;
}

bool HoldsMaterial(uint16_t Socket) {
  return Socket > 1;
}

// A fused material's second effect: its name and the value above 100, signed as Sign says.
std::string SecondEffect(uint16_t Material, char Sign) {
  // An id without a table record yields an empty string, so the result line stays blank.
  if (!FItem || FItem->RecordIndex(Material) == 0) return {};
  const uint32_t at = FItem->RecordIndex(Material);
  const uint16_t code = FItem->Records.Word(at, 35);
  // Values are stored with 100 as zero, so 115 reads as 15; the sign comes from the caller, plus
  // for a material gained and minus for one replaced.
  const int32_t value = int32_t(FItem->Records.Long(at, 43)) - 100;
  return EffectName(code) + rtl::Format(Sign == '+' ? " +%d" : " -%d", value);
}

const char* SpiritText(uint8_t Mark) {
  static const char* const kTexts[] = {"靈性屬地", "靈性屬水", "靈性屬火", "靈性屬風"};
  return Mark >= 1 && Mark <= 4 ? kTexts[Mark - 1] : "";
}

}  // namespace

TLH_ShowMsgPanel::TLH_ShowMsgPanel(TSe_GrBasic* Parent, int32_t X, int32_t Y)
    : TSe_panel(Parent), animation_(std::make_unique<TResultAnimation>()) {
  Name = "TLH_ShowMsgPanel";
  // The whole frame is the cell, so a wider result keeps its right border.
  SetupPicture("Panel23", X, Y, 212, 100, true, 0, 0, 212, 100);
  SetMargins(22, 22, 22, 22);
  Icon = new TLH_ItemImage(this);
  Icon->SetupPicture("", 48, 35, 32, 32, false);
  Icon->Draggable = false;
  Icon->OnLeftUp = [this] { Hide(); };
  Icon->OnRightUp = [this] { Hide(); };
  OnLeftUp = [this] { Hide(); };
  Visible = false;
}

TLH_ShowMsgPanel::~TLH_ShowMsgPanel() = default;

void TLH_ShowMsgPanel::TakeSnapshot(const TLH_ItemImage& From) {
  std::memcpy(Before, From.Record, sizeof Before);
  Icon->SetItemRecord(From.Record);
}

void TLH_ShowMsgPanel::ShowResult(uint8_t Kind, const TLH_ItemImage& Now, int Index) {
  const rThingData before = FieldsOf(Before), after = FieldsOf(Now.Record);
  Line1.clear();
  Line2.clear();
  bool success = true;
  switch (Kind) {
    case Strengthened:
      // An id of 0 in the new record means the item did not survive the attempt.
      if (after.ThingId != 0) {
        Line2 = rtl::Format(tk::B5Text("強度 +%d => +%d"), before.Strength, after.Strength);
        // Unchanged strength counts as a failure: 5 => 6 succeeds, 5 => 5 and 5 => 4 do not.
        success = before.Strength < after.Strength;
        Line1 = tk::B5Text(success ? "強化成功" : "強化失敗");
      } else {
        Line1 = tk::B5Text("強化失敗");
        Line2 = tk::B5Text("裝備消失");
        success = false;
      }
      break;
    case Spiritualised:
      // The same mark as before gets the restored text; only a changed mark names the new element.
      if (after.SpiritMark == before.SpiritMark) {
        Line1 = tk::B5Text("靈修完成");
        Line2 = tk::B5Text("靈等恢復");
      } else {
        Line1 = tk::B5Text("靈化完成");
        Line2 = tk::B5Text(SpiritText(after.SpiritMark));
      }
      break;
    case Fused: {
      // Drilling and fusing share this kind. {1, 0, 0} becoming {1, 1, 0} gains one and is
      // reported as a hole, while {1, 0, 0} becoming {700, 0, 0} gains none and is reported as a
      // fusion.
      const int gained = FilledSockets(after) - FilledSockets(before);
      if (gained > 0) {
        Line1 = tk::FormatNumber("穿孔 +%d", gained);
        break;
      }
      const size_t socket = Index >= 1 && Index <= 3 ? size_t(Index - 1) : 0;
      Line1 = SecondEffect(after.Sockets[socket], '+');
      // When the socket already held a material, the lost effect goes on the first line and the
      // new one moves to the second.
      if (Index >= 1 && Index <= 3 && HoldsMaterial(before.Sockets[socket])) {
        Line2 = Line1;
        Line1 = SecondEffect(before.Sockets[socket], '-');
      }
      break;
    }
    case Cleared:
      Line1 = tk::B5Text("化無完成");
      success = false;
      break;
    case DrillFailed:
      Line1 = tk::B5Text("打洞失敗");
      Line2 = rtl::Format(tk::B5Text("最大耐久:%d=>%d"), before.DurabilityMax, after.DurabilityMax);
      success = false;
      break;
    default:
      // An unknown kind leaves both lines empty and returns before any sound, resize or show.
      return;
  }
  Success = success;
  PlayEffect(success);
  // Allows 8 pixels for each byte of the longer line. A Big5 character takes two bytes, so a
  // strength line of 13 bytes makes the panel 8 * 13 + 114 = 218 wide.
  SetSize(int32_t(8 * std::max(Line1.size(), Line2.size()) + 114), Height);
  Icon->SetItemRecord(Now.Record);
  Show();
}

void TLH_ShowMsgPanel::PlayEffect(bool Succeeded) {
  if (WidgetHooks.PlayEffect) WidgetHooks.PlayEffect(Succeeded ? "sound\\WA0196.ogg" : "sound\\WA0165.ogg");
  animation_->Start(Succeeded ? kSuccessAnimation : kFailureAnimation);
}

void TLH_ShowMsgPanel::Render(TSe_HInputDevice& Input) {
  if (Parent) {
    const TPoint at = Parent->GetAbsolutePos();
    // X is relative to the parent: right of it when the panel fits on the screen, otherwise left.
    // On a 1024 wide screen, a 330 wide parent at 400 and a 218 wide panel end at 948, so X is
    // 332; with the parent at 500 they would reach 1048, so X is -218. It is worked out on each
    // Render because both the width and the parent's place can change.
    X = at.X + Parent->Width + Width < ScreenWidth ? Parent->Width + 2 : -Width;
  }
  TSe_panel::Render(Input);
}

void TLH_ShowMsgPanel::Paint() {
  const TPoint origin = GetParentOrigin();
  const int32_t ax = origin.X + X + 48, ay = origin.Y + Y + 51;
  // The success light plays over the panel, the failure light under it.
  if (!Success) animation_->Draw(ax, ay, UITargets.Main);
  TSe_panel::Paint();
  if (DrawFont && UITargets.Main) {
    DrawFont->SetTarget(UITargets.Main->Width, UITargets.Main->Height, UITargets.Main->Pixels);
    DrawFont->TextOut16(origin.X + X + 92, origin.Y + Y + 29, Line1, kYellow, 0, 2, false);
    DrawFont->TextOut16(origin.X + X + 92, origin.Y + Y + 54, Line2, kYellow, 0, 2, false);
  }
  if (Success) animation_->Draw(ax, ay, UITargets.Main);
}
