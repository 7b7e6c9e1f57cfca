/*
 * Shows the team's generals beside the places of one inn and turns selections into requests to the
 * server. A press toggles a selection; Withdraw and Deposit read both selections to choose between
 * taking out, storing and exchanging, and SendRequest passes the numbers on through the
 * connection's state. The window moves no general itself: each paint reads Player and TINNManage
 * afresh, so changes made there show up at the next paint. Painting first drops selections that
 * have become empty, then draws cells, steps the shared figure and lays the covers on top.
 */
#include "skills/INNFNpcForm.h"

#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "render/Blend16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "skills/INNManage.h"
#include "skills/SkillTalk.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"
#include "widgets/CL_StarLight.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_HumHead.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kCellWidth = 231, kCellHeight = 78;
constexpr uint32_t kNameColour = 0xF6F6F6, kOutline = 0x1E2F40, kSlashColour = 0x91EBF4;
constexpr uint32_t kSelectionCover = 0x50FF6C01;  // (255, 108, 1) at level 80
constexpr uint8_t kStillPose = 76;
constexpr double kPoseRestartMs = 10000;
constexpr uint8_t kLevelDigits = 2;
constexpr const char* kVitalityHint = "活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半";

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

TSe_panel* Zone(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* p = new TSe_panel(Parent);
  p->SetupPicture(Picture, X, Y, W, H, false);
  p->StateRows = false;
  p->PixelHit = false;
  return p;
}

// Gives null for an empty team place, so callers need one test for a missing player, an absent
// general and a general without a number.
TFollowNpc* TeamGeneral(int32_t G) {
  TFollowNpc* g = Player ? Player->General(G) : nullptr;
  return g && g->Present && g->Id > 0 ? g : nullptr;
}

const rInnGeneral* StoredAt(int32_t Inn, int32_t P) {
  const rInnGeneral* r = TINNManage::Place(Inn, P);
  return r && r->NpcNo != 0 ? r : nullptr;
}

// An inn that cannot be had counts as capacity 0, which makes its places unselectable and shaded.
uint8_t InnCapacity(int32_t Inn) {
  const rInn* inn = TINNManage::Inn(Inn);
  return inn ? inn->Capacity : 0;
}

}  // namespace

// scratch_ is a general outside the team. DrawPlace lends it the bind state of a stored general to
// get the icon and hint from TFollowNpc's own code.
TINNFNpcForm::TINNFNpcForm() : scratch_(std::make_unique<TFollowNpc>(-2)) {
  Name = "TINNFNpcForm";
  SetupPicture("form_INN_FNpc", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, false);
  Draggable = false;
  Visible = false;
  for (int32_t n = 1; n <= 3; ++n) {
    TabButtons[size_t(n)] = Button(this, ("TabINN" + std::to_string(n)).c_str(), 52 * n + 3, 37, 52, 29);
    TabButtons[size_t(n)]->Tag = n;
    TabButtons[size_t(n)]->OnLeftUpTag = [this](int32_t tag) { SelectInn(tag); };
  }
  for (int32_t i = 1; i <= 4; ++i) {
    // Both columns use the same steps: cells 1 to 4 start at y 102, 181, 260 and 339.
    auto* inn = Zone(this, "", 29, 79 * i + 23, kCellWidth, kCellHeight);
    auto* team = Zone(this, "", 293, 79 * i + 23, kCellWidth, kCellHeight);
    inn->Tag = team->Tag = i;
    inn->OnLeftDownTag = [this](int32_t tag) { SelectInnPlace(tag); };
    inn->OnDblClickTag = [this](int32_t tag) {
      // Selecting is a toggle, so Withdraw finds a place only if this call leaves one selected;
      // otherwise it shows its prompt.
      SelectInnPlace(tag);
      Withdraw();
    };
    team->OnLeftDownTag = [this](int32_t tag) { SelectTeam(tag); };
    team->OnDblClickTag = [this](int32_t tag) {
      SelectTeam(tag);
      Deposit();
    };
    InnButtons[size_t(i)] = inn;
    TeamButtons[size_t(i)] = team;
    auto* portrait = new TLH_HumHead(team);
    portrait->SetPosition(4, 22);
    portrait->SetSize(50, 50);
    portrait->PixelHit = false;
    portrait->Tag = i;
    // The portrait covers part of the team cell, so it passes presses on with the cell's handler
    // and the same tag.
    portrait->OnLeftDownTag = team->OnLeftDownTag;
    Portraits[size_t(i)] = portrait;
    for (int32_t side = 0; side < 2; ++side) {
      // Arrays shared by both sides hold the team first: team cell 3 is at index 3, inn place 3 at
      // index 7.
      const size_t k = size_t(i + 4 * side);  // 1..4 team, 5..8 inn
      const int32_t x0 = side == 0 ? 365 : 100, sx = side == 0 ? 352 : 88, bx = side == 0 ? 495 : 233;
      auto* zone = Zone(this, "", x0, 78 * i + 69, 20, 15);
      zone->SetHintText(B5(kVitalityHint));
      zone->Tag = i;
      zone->OnLeftDownTag = side == 0 ? team->OnLeftDownTag : inn->OnLeftDownTag;
      VitalityHints[k] = zone;
      StarLights[k] = new TCL_StarLight(this);
      StarLights[k]->SetPosition(sx, 79 * i + 26);
      StarLights[k]->Hide();
      BindIcons[k] = Zone(this, "Icon_BLock", bx, 79 * i + 79, 13, 14);
      BindIcons[k]->Hide();
    }
  }
  // Painted by the window itself, once per occupied place: never shown as a child.
  FigurePreview = new TLH_RoleImage(this);
  FigurePreview->SetSize(62, 51);  // the figure stands on (29, 43) of its place
  FigurePreview->PixelHit = false;
  FigurePreview->Hide();
  DepositButton = Button(this, "Arrow_L4", 266, 216, 20, 24);
  DepositButton->SetHintText(B5("存入"));
  DepositButton->OnLeftUp = [this] { Deposit(); };
  WithdrawButton = Button(this, "Arrow_R4", 266, 288, 20, 24);
  WithdrawButton->SetHintText(B5("領出"));
  WithdrawButton->OnLeftUp = [this] { Withdraw(); };
  CloseButton = Button(this, "btn_Close", 235, 431, 72, 25);
  CloseButton->OnLeftUp = [this] { CloseWindow(); };
  CloseCornerButton = Button(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  CloseCornerButton->OnLeftUp = [this] { CloseWindow(); };
  NameEdit = new TSe_Editor(this);
  NameEdit->SetPosition(338, 76);
  NameEdit->SetSize(126, 18);
  NameEdit->ReadOnly = true;
  NameEdit->SetTextColor(kNameColour);
  NameEdit->OutlineColor = int32_t(kOutline);
  // Stays -1 without the picture cache, and Cover then draws no shade.
  shadePicture_ = Se_CachePicDB ? Se_CachePicDB->FindPicture("PanelShadeINN") : -1;
}

TINNFNpcForm::~TINNFNpcForm() = default;

void TINNFNpcForm::Show() {
  TSe_FixedForm::Show();
  BlinkStart = double(character_seams::Ticks());
  // Selections from the last opening are dropped before the first inn is chosen.
  SelectedTeam = SelectedInnPlace = 0;
  NameEdit->SetText(Player ? Player->Name : std::string());
  SelectInn(1);
}

void TINNFNpcForm::SelectInn(int32_t N) {
  // An invalid number changes nothing, so CurrentInn stays usable by the code that indexes with
  // it. The selected place number is kept on a change of inn; the next paint drops it if that
  // place is empty there.
  if (!TINNManage::ValidInn(N)) return;
  CurrentInn = uint8_t(N);
  for (int32_t n = 1; n <= 3; ++n) TabButtons[size_t(n)]->Latched = n == N;
}

void TINNFNpcForm::SelectInnPlace(int32_t P) {
  // A place must lie within the inn's capacity and hold a general; a press elsewhere leaves the
  // selection as it was.
  if (P < 1 || P > InnCapacity(CurrentInn) || !StoredAt(CurrentInn, P)) return;
  // Choosing place 2 twice gives 2, then 0.
  SelectedInnPlace = SelectedInnPlace == P ? 0 : uint8_t(P);
}

void TINNFNpcForm::SelectTeam(int32_t G) {
  // A result other than null also proves that Player exists, which the test of FallenGenerals
  // below relies on.
  const TFollowNpc* g = TeamGeneral(G);
  if (!g) return;
  if (g->GeneralState == 0) return skill_talk::BoxB5(g->Name + B5(" 無法存放在客棧裡"), 2000);
  if (Player->FallenGenerals[size_t(G)] != 0) return skill_talk::Box("城戰期間,陣亡武將不能存回客棧", 1200);
  SelectedTeam = SelectedTeam == G ? 0 : uint8_t(G);
}

void TINNFNpcForm::SendRequest(uint8_t Sub, uint8_t Second) {
  if (!FConnect) return;
  // SedMsg is handed just the two message codes, so the inn, place and team numbers have to be in
  // the state before it is called.
  auto& g = FConnect->State.General;
  g.InnPlace = CurrentInn;
  g.InnGeneral = Second;
  g.InnValue1 = SelectedInnPlace;
  g.InnValue2 = SelectedTeam;
  FConnect->SedMsg(31, Sub);
}

// An exchange keeps a copy of the place, so the later 31/11 fills the team general from it even
// after the place was overwritten.
void TINNFNpcForm::TakeExchangeCopy() {
  if (!INNManage) return;
  // Copied before the request goes out, while the place still holds the general who is to leave
  // it.
  if (const rInnGeneral* r = TINNManage::Place(CurrentInn, SelectedInnPlace)) INNManage->PendingSwap = *r;
  // Maximum HP is kept beside the record, not in it. The place is about to take the team general,
  // so his maximum is noted for it now.
  if (const TFollowNpc* g = TeamGeneral(SelectedTeam))
    INNManage->HpMaxOf(CurrentInn, SelectedInnPlace) = uint16_t(g->MaxHP);
}

void TINNFNpcForm::Withdraw() {
  if (SelectedInnPlace == 0) return skill_talk::Box("請在左側選擇一位要提領的武將", 2000);
  // With a team general selected as well, taking out becomes an exchange (31/4), and the server
  // gets both numbers from the selections. With place 2 alone, 31/2 goes out with RequestIndex 2.
  if (SelectedTeam != 0) {
    TakeExchangeCopy();
    return SendRequest(4, 0);
  }
  RequestIndex = SelectedInnPlace;
  SendRequest(2, RequestIndex);
}

void TINNFNpcForm::Deposit() {
  if (SelectedTeam == 0) return skill_talk::Box("請在右側選擇一位要儲存的武將", 2000);
  // The general may have gone since he was selected, hence the null tests on g below.
  const TFollowNpc* g = TeamGeneral(SelectedTeam);
  if (g && g->Retired) return skill_talk::Box("武將已下野", 1200);
  if (SelectedInnPlace != 0) {
    TakeExchangeCopy();
    return SendRequest(4, 0);
  }
  RequestIndex = SelectedTeam;
  // The maximum HP is noted under the first free place before the request goes. Without a free
  // place nothing is noted, but the request is still sent and the server decides.
  const int32_t place = INNManage ? INNManage->FindFreePlace(CurrentInn) : 0;
  if (g && INNManage && place != 0) INNManage->HpMaxOf(CurrentInn, place) = uint16_t(g->MaxHP);
  SendRequest(3, RequestIndex);
}

void TINNFNpcForm::CloseWindow() {
  Hide();
  // Tells the event manager that the request which kept this window open is over.
  if (EventManage) EventManage->EndRequest = true;
}

void TINNFNpcForm::DropEmptySelections() {
  if (SelectedTeam != 0 && !TeamGeneral(SelectedTeam)) SelectedTeam = 0;
  if (SelectedInnPlace != 0 && !StoredAt(CurrentInn, SelectedInnPlace)) SelectedInnPlace = 0;
}

void TINNFNpcForm::Paint() {
  // Has to come first: the covers below trust the selections and would otherwise mark an empty
  // cell.
  DropEmptySelections();
  TSe_FixedForm::Paint();
  for (int32_t i = 1; i <= 4; ++i) {
    DrawTeam(i);
    DrawPlace(i);
  }
  // One figure serves the four places, so its pose is stepped once per paint, after the last place
  // is drawn; a restart or stop then begins with the next paint for all of them.
  StepPose();
  const uint8_t carry = Player ? Player->GeneralCarryLimit : 0;
  for (int32_t i = 1; i <= 4; ++i) {
    // Covers come after the cell contents so that they lie over them. With a carry limit of 2,
    // team cells 3 and 4 are shaded.
    Cover(*TeamButtons[size_t(i)], SelectedTeam == i, i > carry);
    Cover(*InnButtons[size_t(i)], SelectedInnPlace == i, i > InnCapacity(CurrentInn));
  }
}

void TINNFNpcForm::DrawCellTexts(const TSe_panel& Cell, const std::string& GeneralName, int32_t Level,
                                 int32_t Vitality, int32_t VitalityMax, int32_t Hp, int32_t HpMax) {
  if (!DrawFont) return;
  const TPoint at = Cell.GetAbsolutePos();
  DrawFont->TextOut16(at.X + 72, at.Y + 24, GeneralName, kNameColour, kOutline, 1, false);
  DrawPictureNumber(at.X + 25, at.Y + 6, Level, kLevelDigits, 1, false, false);
  const auto pair = [&](int32_t y, int32_t a, int32_t b) {
    const std::string first = std::to_string(a);
    // Each digit takes 10 pixels: for 85 the slash stands at 95 + 20 = 115 and the maximum at 125.
    const int32_t slashX = at.X + 95 + 10 * int32_t(first.size());
    DrawFont->TextOut12(at.X + 95, at.Y + y, first, kNameColour, kOutline, 1, false);
    DrawFont->TextOut12(slashX, at.Y + y, "/", kSlashColour, kOutline, 1, false);
    DrawFont->TextOut12(slashX + 10, at.Y + y, std::to_string(b), kNameColour, kOutline, 1, false);
  };
  pair(44, Vitality, VitalityMax);
  pair(61, Hp, HpMax);
}

void TINNFNpcForm::DrawTeam(int32_t I) {
  const size_t k = size_t(I);
  const TFollowNpc* g = TeamGeneral(I);
  TLH_HumHead& portrait = *Portraits[k];
  // These controls are children that would keep showing the last general, so an empty cell has to
  // hide them. Forgetting the number makes the next general here load his portrait again.
  if (!g) {
    StarLights[k]->Hide();
    BindIcons[k]->Hide();
    portrait.Hide();
    portraitNpc_[k] = 0;
    return;
  }
  // The look is read again just when the general's number changes, not at each paint. A change of
  // look under the same number does not refresh the portrait.
  if (portraitNpc_[k] != g->Id) {
    THumanLook look(0);
    ReadLook(*g, look);
    portrait.SetHuman(&look);
    portraitNpc_[k] = uint16_t(g->Id);
  }
  portrait.Show();
  StarLights[k]->TargetLevel = g->UpgradeStar;
  StarLights[k]->Show();
  TSe_panel& bind = *BindIcons[k];
  bind.Picture = g->BindIconPicture();
  std::string hint;
  g->BindStateText(hint);
  bind.SetHintText(hint);
  bind.Show();
  const TPoint b = bind.GetAbsolutePos();
  // The badge is placed from the bind icon's position, so moving that icon moves the badge too.
  TFNpcManage::DrawStarBadge(g->StrengthenLevel, b.X - 9, b.Y - 34);
  DrawCellTexts(*TeamButtons[k], g->Name, g->Level, g->Vitality, g->MaxVitality, g->HP, g->MaxHP);
}

void TINNFNpcForm::DrawPlace(int32_t I) {
  const size_t k = size_t(I + 4);
  const rInnGeneral* r = StoredAt(CurrentInn, I);
  if (!r) {
    StarLights[k]->Hide();
    BindIcons[k]->Hide();
    return;
  }
  // The figure is painted directly rather than as a child, so it comes before the texts and badge
  // that share the cell.
  DrawFigure(I, r->NpcNo);
  StarLights[k]->TargetLevel = r->StarLevel;
  StarLights[k]->Show();
  // Both bind fields must be set before the icon and text are asked for, since scratch_ still
  // holds those of the place drawn before.
  scratch_->BindState = r->BindFlags;
  scratch_->UnbindAt = r->UnbindTime;
  TSe_panel& bind = *BindIcons[k];
  bind.Picture = scratch_->BindIconPicture();
  std::string hint;
  scratch_->BindStateText(hint);
  bind.SetHintText(hint);
  bind.Show();
  const TPoint b = bind.GetAbsolutePos();
  TFNpcManage::DrawStarBadge(r->Breakthrough[0], b.X - 9, b.Y - 34);
  // The stored record has no maximum HP; the manager keeps it by inn and place.
  const uint16_t hpMax = INNManage ? INNManage->HpMaxOf(CurrentInn, I) : 0;
  DrawCellTexts(*InnButtons[size_t(I)], InnGeneralName(*r), r->Level, r->Vitality, r->VitalityMax, r->Hp, hpMax);
}

void TINNFNpcForm::DrawFigure(int32_t I, uint16_t Npc) {
  std::unique_ptr<THumanLook>& look = previewLook_[size_t(I)];
  // One look is cached per cell, not per inn: another inn with a different NPC in the same cell
  // makes it load again, the same NPC reuses it.
  if (!look || previewNpc_[size_t(I)] != Npc) {
    // This character exists just long enough to load the NPC's look; the copy in previewLook_ is
    // what the figure uses on later paints.
    THuman npc(-1);
    npc.LoadNpcLook(Npc);
    look = std::make_unique<THumanLook>(0);
    ReadLook(npc, *look);
    previewNpc_[size_t(I)] = Npc;
  }
  TLH_RoleImage& figure = *FigurePreview;
  figure.SetHuman(look.get());
  // The still pose faces the viewer: its row is the pose itself.
  figure.Figure().ActionCode = figure.Figure().SpriteRow = kStillPose;
  const TSe_panel& cell = *InnButtons[size_t(I)];
  // The shared figure is moved to each occupied cell in turn and painted there at once.
  figure.SetPosition(cell.X, cell.Y);
  figure.Paint();
}

void TINNFNpcForm::StepPose() {
  TLH_RoleImage& figure = *FigurePreview;
  const double now = double(character_seams::Ticks());
  // With BlinkStart at 5000, the pose restarts at the first paint from tick 15000 on.
  if (now - BlinkStart >= kPoseRestartMs) {
    BlinkStart = now;
    figure.FrameValue = 255;
  } else if (figure.FrameValue == 255 && figure.AnimationFinished()) {
    figure.FrameValue = 0;
  }
}

void TINNFNpcForm::Cover(const TSe_panel& Cell, bool Selected, bool Shaded) {
  const TPoint at = Cell.GetAbsolutePos();
  const rSurface16* target = UITargets.Main;
  // The selection colour is blended straight into the 16-bit target, so it needs that surface and
  // its pixels. A cell both selected and shaded gets the shade on top.
  if (Selected && target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X, at.Y, kCellWidth,
                     kCellHeight, kSelectionCover, false);
  if (Shaded && shadePicture_ >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(shadePicture_, at.X, at.Y);
}
