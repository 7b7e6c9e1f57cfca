/*
 * Builds, refills and draws the roster window that lists the player's generals and the party. The
 * constructor creates the child widgets once and ties their clicks to the action methods;
 * RefreshRoster then hides the row widgets and shows again those that Player's data fills, while
 * Render writes the changing numbers over them from live data. Row buttons share one numbering: 0
 * leaves the party, 1 to 4 send generals to fight, 5 to 8 stand for party members and 9 to 12
 * dismiss generals. ShownMembers, filled during a refresh, ties each party row to a player id for
 * drawing and for clicks.
 */
#include "hud/Se_TeamForm.h"

#include "characters/FNpcManage.h"
#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "hud/JobNames.h"
#include "hud/SM_SysTemBar.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/CL_StarLight.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kOutline = 0x1E2F40, kWhite = 0xF6F6F6, kSmall = 0x91E8F4;
// The order matters: DrawHoverHint picks a text by area index modulo 4, so life, level, skill
// power and vitality must stay in these places.
constexpr const char* kHoverTexts[4] = {"生命力", "等級", "特技力",
                                        "活力值 每戰鬥一場武將活力下降，當活力為0時武將攻防減半"};

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

// The height is fixed at 25 because LayOutActions stacks its buttons below a row in steps of 25.
// Tag is what the click handler receives, and its meaning depends on the caller.
TSe_TeamBtn* MakeRow(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t Tag) {
  auto* b = new TSe_TeamBtn(Parent);
  b->SetupPicture(Picture, X, Y, W, 25, false);
  b->Tag = Tag;
  return b;
}

// The left and top edges count as inside, the right and bottom ones do not, so touching areas
// never both match: X 80 with W 32 covers 80 to 111.
bool MouseIn(const TSe_HInputDevice& Input, int32_t X, int32_t Y, int32_t W, int32_t H) {
  const TPoint m = Input.GetMousePos();
  return m.X >= X && m.X < X + W && m.Y >= Y && m.Y < Y + H;
}

void Text(int32_t X, int32_t Y, const std::string& S, uint32_t Colour, int Style) {
  if (DrawFont) DrawFont->TextOut16(X, Y, S, Colour, kOutline, Style, false);
}

void Small(int32_t X, int32_t Y, const std::string& S) {
  if (DrawFont) DrawFont->TextOut12(X, Y, S, kSmall, kOutline, 1, false);
}

void Hint(const std::string& S, int32_t X, int32_t Y) {
  if (WidgetHooks.ShowRowHint) WidgetHooks.ShowRowHint(S, X, Y);
}

}  // namespace

// Clicks are dropped while input is off, which is how an ordinary member sees the party rows
// without being able to select in them.
void TSe_TeamBtn::LeftMouseDown(uint32_t Shift, int32_t X, int32_t Y) {
  if (InputEnabled) TSe_FixedButton::LeftMouseDown(Shift, X, Y);
}

void TSe_TeamBtn::LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) {
  if (InputEnabled) TSe_FixedButton::LeftMouseUp(Shift, X, Y);
}

// With input off the base Render is bypassed: the button shows state 2 when latched and 0
// otherwise, whatever the mouse does. MarkHit still runs, and Armed is cleared so that no
// half-finished press remains.
void TSe_TeamBtn::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  if (InputEnabled) return TSe_FixedButton::Render(Input);
  MarkHit(Input);
  ButtonState = Latched ? 2 : 0;
  Armed = false;
  Paint();
}

// Passes the current position and size back in, so a row can change its picture without moving.
void TSe_TeamBtn::SetPictureName(const std::string& Name) {
  SetupPicture(Name, X, Y, Width, Height, false);
}

TSe_TeamForm::TSe_TeamForm() {
  Name = "TSe_TeamForm";
  SetupPicture("form_Team", 0, 0, kWidth, kHeight, false);
  SetCloseButtonPos(kWidth - 25, 14);
  CanMinimise = false;
  // A click on the form itself ends an open rename, just as Enter does in the editor.
  OnLeftUp = [this] { CommitRename(); };
  // Editors are placed through their picture set-up, which lays out where their text goes.
  PlayerName = new TSe_Editor(this);
  PlayerName->SetupPicture("", 136, 60, 140, 18, false);
  PlayerName->ReadOnly = true;
  PlayerName->SetAlignment(1);
  PlayerName->SetTextColor(kWhite);
  PlayerName->OutlineColor = kOutline;
  auto* close = MakeButton(this, "btn_Close", 171, 501, 72, 25);
  close->SetHintText("[ESC]");
  close->OnLeftUp = [this] { Hide(); };
  // Rows are 54 pixels apart. The array index runs from 1 while Tag runs from 0, because
  // StartRename takes rows 0 to 3: editor 3 sits at y 228 with tag 2.
  for (int i = 1; i <= 4; ++i) {
    auto* e = new TSe_Editor(this);
    e->SetupPicture("", 80, 120 + 54 * (i - 1), 125, 20, false);
    e->SetTextColor(kWhite);
    e->OutlineColor = kOutline;
    e->ReadOnly = true;
    e->SetMaxLength(14);
    e->SetInputFilter(3);
    e->Tag = i - 1;
    e->OnLeftUpTag = [this](int32_t tag) { StartRename(tag); };
    e->OnEnter = [this] { CommitRename(); };
    NameEditors[size_t(i)] = e;
  }
  RowButtons[0] = MakeRow(this, "btn_leaveTeam", 300, 56, 72, 0);
  RowButtons[0]->OnLeftUp = [this] { LeaveParty(); };
  // Tags differ by group. Fight and dismiss buttons carry the general's position 1 to 4, member
  // buttons their own index 5 to 8, from which SelectMember subtracts 5 to reach ShownMembers.
  for (int j = 1; j <= 4; ++j) {
    RowButtons[size_t(j)] = MakeRow(this, "btn_AssignRest", 30, 133 + 54 * (j - 1), 46, j);
    RowButtons[size_t(j)]->OnLeftUpTag = [this](int32_t tag) { ToggleFighting(tag); };
    RowButtons[size_t(j + 4)] = MakeRow(this, "btn_AssignTeamMate", 30, 313 + 36 * j, 46, j + 4);
    RowButtons[size_t(j + 4)]->OnLeftUpTag = [this](int32_t tag) { SelectMember(tag); };
    RowButtons[size_t(j + 8)] = MakeRow(this, "btn_AssignLeave", 338, 125 + 54 * (j - 1), 46, j);
    RowButtons[size_t(j + 8)]->OnLeftUpTag = [this](int32_t tag) { DismissGeneral(tag); };
  }
  // Decorations of both halves share this loop: stars and bind icons follow the 54-pixel general
  // rows, kick buttons the 36-pixel party rows. Bind icons are stored at j + 4, so the icon of
  // general 1 is entry 5.
  for (int j = 1; j <= 4; ++j) {
    Stars[size_t(j)] = new TCL_StarLight(this);
    Stars[size_t(j)]->SetPosition(213, 98 + 54 * j);
    auto* icon = new TSe_panel(this);
    icon->SetupPicture("Icon_BLock", 316, 68 + 54 * j, 13, 14, false);
    icon->StateRows = false;
    icon->Hide();
    BindIcons[size_t(j + 4)] = icon;
    KickButtons[size_t(j)] = MakeButton(this, "btn_Kick", 338, 310 + 36 * j, 46, 25);
    KickButtons[size_t(j)]->Tag = j;
    KickButtons[size_t(j)]->OnLeftUpTag = [this](int32_t tag) { KickMember(tag); };
    KickButtons[size_t(j)]->Hide();
  }
  Stars[0] = new TCL_StarLight(this);
  Stars[0]->Hide();
  Foster = MakeButton(this, "Btn_Foster", 36, 84, 41, 21);
  Foster->OnLeftUp = [this] { FosterButton(); };
  Story = MakeButton(this, "Btn_Story", 36, 56, 41, 21);
  Story->OnLeftUp = [] {
    if (TeamFormHooks.ShowMemoir) TeamFormHooks.ShowMemoir();
  };
  // These three have no place of their own yet; they stay hidden at 0, 0 until LayOutActions puts
  // them under the selected member's row.
  LeaderButton = MakeButton(this, "btn_Leader", 0, 0, 46, 25);
  LeaderButton->SetHintText(B5("更換隊長"));
  LeaderButton->OnLeftUp = [this] { HandOverLeader(); };
  StrategistButton = MakeButton(this, "btn_AssignConsole", 0, 0, 46, 25);
  StrategistButton->SetHintText(B5("設為軍師"));
  StrategistButton->OnLeftUpTag = [this](int32_t tag) { ToggleStrategist(tag); };
  MemberButton = MakeButton(this, "btn_AssignTeamMate", 0, 0, 46, 25);
  MemberButton->SetHintText(B5("設為隊員"));
  MemberButton->OnLeftUpTag = [this](int32_t tag) { ToggleStrategist(tag); };
  for (TSe_Button* b : {LeaderButton, StrategistButton, MemberButton}) b->Hide();
  // Without the picture cache the handles keep their -1, which Paint and DrawPartyRows test before
  // using the shade and the occupation strip.
  if (Se_CachePicDB) {
    occupation_ = Se_CachePicDB->FindPicture("icon_Occupation");
    fan_ = Se_CachePicDB->FindPicture("icon_fan");
    leader_ = Se_CachePicDB->FindPicture("icon_Leader");
    shade_ = Se_CachePicDB->FindPicture("PanelShadeTeam");
  }
  Visible = false;
}

TSe_TeamForm::~TSe_TeamForm() = default;

// The window has four general rows, so a carry limit of 6 still gives 4. Without a player the
// result is 0.
int32_t TSe_TeamForm::Capacity() {
  return Player ? std::min<int32_t>(Player->GeneralCarryLimit, 4) : 0;
}

// Order is the row position, while the slot is the number Player->General takes. Slot is written
// even when the result is null, and a slot of 1 or more implies that Player exists.
TFollowNpc* TSe_TeamForm::GeneralOfOrder(int32_t Order, int32_t* Slot) const {
  const int32_t slot = Player ? Player->FindGeneralByOrder(Order) : 0;
  if (Slot) *Slot = slot;
  return slot >= 1 ? Player->General(slot) : nullptr;
}

void TSe_TeamForm::Show() {
  if (Player) PlayerName->SetText(Player->Name);
  for (int j = 1; j <= 4; ++j) Stars[size_t(j)]->TargetLevel = 0;
  TLH_Form::Show();
  // The selection is cleared before the refresh, since RefreshParty would otherwise lay out the
  // action buttons for a member chosen the last time the window was open.
  SelectedMember = 0;
  RefreshRoster();
  if (SM_SysTemBar) SM_SysTemBar->Attention[6] = 0;
}

// Closing the window commits an open rename instead of discarding it; without one, CommitRename
// returns at once.
void TSe_TeamForm::Hide() {
  TLH_Form::Hide();
  CommitRename();
}

// Everything is hidden first and only rows with data are shown again, so a general or member who
// has gone leaves no stale button. Name hints are cleared too, because just one general state sets
// them again.
void TSe_TeamForm::RefreshRoster() {
  for (TSe_TeamBtn* b : RowButtons) b->Hide();
  for (int i = 1; i <= 4; ++i) {
    NameEditors[size_t(i)]->Hide();
    NameEditors[size_t(i)]->SetHintText("");
  }
  if (!Player) return;
  TargetId = Player->FightingGeneralId;
  RefreshGenerals();
  RefreshParty();
}

// Relies on RefreshRoster having checked Player. A row whose general cannot be found keeps only
// its dismiss button, and DismissGeneral returns when that lookup fails.
void TSe_TeamForm::RefreshGenerals() {
  for (int j = 1; j <= Player->GeneralCount && j <= 4; ++j) {
    TSe_TeamBtn& dismiss = *RowButtons[size_t(j + 8)];
    dismiss.SetPictureName("btn_AssignLeave");
    dismiss.Show();
    int32_t slot = 0;
    const TFollowNpc* g = GeneralOfOrder(j, &slot);
    if (!g) continue;
    if (g->Retired) dismiss.SetPictureName("btn_AssignForgo");
    TSe_TeamBtn& fight = *RowButtons[size_t(j)];
    TSe_Editor& name = *NameEditors[size_t(j)];
    // State 0 gets no fight button, and only state 1 gets the rename hint, matching the check in
    // StartRename.
    const uint8_t cls = g->GeneralState;
    name.SetTextColor(cls == 0 ? 0x6666FF : cls == 1 ? 0x00FFE0 : 0xFF7BFF);
    if (cls == 1) name.SetHintText(B5("可改名字"));
    if (cls != 0) fight.Show();
    // The test against 0 matters when nobody is fighting: FightingGeneralId is then 0 and would
    // equal an unset id.
    const bool fighting = g->Id == Player->FightingGeneralId && g->Id != 0;
    const bool fallen = TeamFormHooks.FallenInCityWar && TeamFormHooks.FallenInCityWar(slot);
    fight.SetPictureName(fighting ? "btn_AssignFight" : fallen ? "btn_Dead" : "btn_AssignRest");
    // ToggleFighting reads this latch to decide between sending out and calling back, so it has to
    // agree with the picture shown.
    RowLatches[size_t(j)] = fighting ? 1 : 0;
    fight.Latched = fighting;
    // Set last so that retirement overrides the fighting, fallen and resting pictures.
    if (g->Retired) fight.SetPictureName("btn_AssignRetire");
    name.ReadOnly = true;
    name.SetText(g->Name);
    name.Show();
  }
}

// The leader gets clickable rows for the members; anyone else gets rows without input, the
// leader's first. With no party the method stops early, leaving ShownMembers all zero, so nothing
// is drawn or selectable there.
void TSe_TeamForm::RefreshParty() {
  ShownMembers.fill(0);
  const bool leader = Player->TeamLeaderId != 0 && Player->TeamLeaderId == Player->Id;
  if (SelectedMember == 0 || !leader)
    for (TSe_Button* b : {LeaderButton, StrategistButton, MemberButton}) b->Hide();
  if (Player->TeamLeaderId == 0) return;
  MemberId = Player->MarkedMemberId;
  RowButtons[0]->Show();
  // Takes a row from 0 to 3 and fills button 5 + row along with its latch: row 2 uses button 7.
  // The latch marks the strategist and later tells ToggleStrategist which way to switch.
  const auto setRow = [this](int32_t row, int32_t id, bool input) {
    TSe_TeamBtn& b = *RowButtons[size_t(5 + row)];
    ShownMembers[size_t(row)] = id;
    b.InputEnabled = input ? 1 : 0;
    b.Latched = false;
    const bool strategist = id == Player->MarkedMemberId;
    b.SetPictureName(strategist ? "btn_AssignConsole" : "btn_AssignTeamMate");
    RowLatches[size_t(5 + row)] = strategist ? 1 : 0;
    b.Show();
  };
  if (leader) {
    RowButtons[0]->SetPictureName("btn_dismiss");
    int32_t row = 0;
    // Row advances only for filled places, so gaps close up: members in places 1 and 3 appear in
    // rows 0 and 1.
    for (int k = 1; k <= 4 && row < 4; ++k) {
      const int32_t id = Player->TeamMembers[size_t(k)].first;
      if (id == 0) continue;
      setRow(row, id, true);
      // Must follow setRow, which stores the id that LayOutActions compares and clears the Latched
      // flag that it sets.
      if (id == SelectedMember) LayOutActions(row);
      ++row;
    }
    return;
  }
  SelectedMember = 0;
  RowButtons[0]->SetPictureName("btn_LeaveTeam");
  // setRow may choose the strategist's picture for the leader, so the picture and latch of row 0
  // are overwritten right after it.
  setRow(0, Player->TeamLeaderId, false);
  RowButtons[5]->SetPictureName("btn_Leader");
  RowLatches[5] = 0;
  int32_t row = 1;
  for (int k = 1; k <= 4 && row < 4; ++k) {
    const int32_t id = Player->TeamMembers[size_t(k)].first;
    // The leader already holds row 0 and the player's own line is at the top of the window. With
    // leader 7, player 9 and members 7, 9 and 12, the rows show 7 and 12.
    if (id == 0 || id == Player->Id || id == Player->TeamLeaderId) continue;
    setRow(row++, id, false);
  }
}

// A member who is already strategist is offered the change back to plain member, others the
// appointment. The action button takes over the row's tag so that ToggleStrategist knows the row.
// For row 1 at y 385 the buttons land at 410 and 435.
void TSe_TeamForm::LayOutActions(int32_t Row) {
  TSe_TeamBtn& b = *RowButtons[size_t(5 + Row)];
  b.Latched = true;
  TSe_Button* action = ShownMembers[size_t(Row)] == Player->MarkedMemberId ? MemberButton : StrategistButton;
  action->SetPosition(b.X, b.Y + 25);
  action->Tag = b.Tag;
  action->Show();
  LeaderButton->SetPosition(b.X, b.Y + 50);
  LeaderButton->Show();
}

// Shades the general rows the player cannot use yet. A capacity of 2 starts the shade at 120 + 108
// = 228, the top of the third row; a capacity of 4 needs none.
void TSe_TeamForm::Paint() {
  TLH_Form::Paint();
  const int32_t capacity = Capacity();
  if (capacity > 3 || shade_ < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  const TRect dest{at.X + 28, at.Y + 120 + 54 * capacity, at.X + 386, at.Y + 335};
  Se_CachePicDB->StretchDraw(shade_, dest, TRect{0, 0, 358, 53}, nullptr, 255);
}

void TSe_TeamForm::Render(TSe_HInputDevice& Input) {
  TLH_Form::Render(Input);
  if (!Visible || !Player) return;
  const TPoint at = GetAbsolutePos();
  const bool leader = Player->TeamLeaderId != 0 && Player->TeamLeaderId == Player->Id;
  const bool strategist = Player->MarkedMemberId != 0 && Player->MarkedMemberId == Player->Id;
  // Gates the badge hint and the hover texts: they appear only if the object the mouse hit belongs
  // to this form.
  const bool under = Input.FStopObject && Input.FStopObject->IsWithin(this);
  if ((leader || strategist) && Se_CachePicDB) {
    Se_CachePicDB->Draw(leader ? leader_ : fan_, at.X + 80, at.Y + 54);
    if (under && MouseIn(Input, at.X + 80, at.Y + 54, 32, 32))
      Hint(B5(leader ? "隊長" : "軍師"), at.X + 80, at.Y + 54);
  }
  Text(at.X + 103, at.Y + 91, std::to_string(Player->Level), kWhite, 2);
  Text(at.X + 195, at.Y + 91, rtl::Format("%d/%d", Player->HP, Player->MaxHP), kWhite, 2);
  DrawGeneralRows(at.X, at.Y);
  DrawPartyRows(at.X, at.Y, Input);
  if (under) DrawHoverHint(Input);
}

// Reads the generals anew on every Render, so points, stars and bind state change without a
// RefreshRoster. An empty row drops its star level to 0 and hides its icon.
void TSe_TeamForm::DrawGeneralRows(int32_t AX, int32_t AY) {
  for (int i = 1; i <= 4; ++i) {
    const int32_t dy = 54 * (i - 1);
    const TFollowNpc* g = GeneralOfOrder(i);
    TSe_panel& bind = *BindIcons[size_t(i + 4)];
    if (!g) {
      Stars[size_t(i)]->TargetLevel = 0;
      bind.Hide();
      continue;
    }
    Small(AX + 105, AY + 140 + dy, rtl::Format("%d/%d", g->HP, g->MaxHP));
    Small(AX + 105, AY + 158 + dy, rtl::Format("%d/%d", g->Vitality, g->MaxVitality));
    Small(AX + 248, AY + 123 + dy, std::to_string(g->Level));
    Small(AX + 248, AY + 140 + dy, rtl::Format("%d/%d", g->SP, g->MaxSP));
    Stars[size_t(i)]->TargetLevel = g->UpgradeStar;
    bind.Picture = g->BindIconPicture();
    std::string hint;
    g->BindStateText(hint);
    bind.SetHintText(hint);
    bind.Show();
    const TPoint b = bind.GetAbsolutePos();
    TFNpcManage::DrawStarBadge(g->StrengthenLevel, b.X - 37, b.Y - 12);
  }
}

void TSe_TeamForm::DrawPartyRows(int32_t AX, int32_t AY, TSe_HInputDevice& Input) {
  // Hidden each time and shown again only for the leader and for rows whose player is found, so a
  // kick button cannot outlast its member.
  for (int j = 1; j <= 4; ++j) KickButtons[size_t(j)]->Hide();
  const bool leader = Player->TeamLeaderId != 0 && Player->TeamLeaderId == Player->Id;
  for (int i = 0; i < 4; ++i) {
    const int32_t id = ShownMembers[size_t(i)];
    const TWorldPlayer* w = id != 0 && WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
    if (!w) continue;
    const int32_t dy = 36 * i;
    if (leader) KickButtons[size_t(i + 1)]->Show();
    Text(AX + 82, AY + 345 + dy, w->Name, kWhite, 2);
    Text(AX + 105, AY + 363 + dy, rtl::Format("%d/%d", w->HP, w->MaxHP), kSmall, 1);
    Text(AX + 248, AY + 346 + dy, std::to_string(w->Level), kSmall, 1);
    Text(AX + 248, AY + 363 + dy, rtl::Format("%d/%d", w->SP, w->MaxSP), kSmall, 1);
    // A job byte outside the strip draws nothing.
    if (occupation_ >= 0 && Se_CachePicDB && w->Profession <= 4) {
      // The strip stacks 29-pixel icons by profession: 3 takes the part from 87 to 116.
      const int32_t top = 29 * w->Profession;
      Se_CachePicDB->DrawPart(occupation_, AX + 196, AY + 347 + dy, TRect{0, top, 29, top + 29});
    }
    if (MouseIn(Input, AX + 196, AY + 346 + dy, 29, 29))
      Hint(JobName(w->Profession), AX + 229, AY + 346 + dy);
  }
}

void TSe_TeamForm::DrawHoverHint(TSe_HInputDevice& Input) {
  const TPoint at = GetAbsolutePos();
  struct TArea {
    int32_t X, Y, W;
  };
  // Eight rows of four areas plus two for the player. Each group keeps the order of kHoverTexts,
  // as the index modulo 4 selects the text.
  std::array<TArea, 34> areas{};
  for (int i = 0; i < 4; ++i) {
    areas[size_t(4 * i)] = {81, 138 + 54 * i, 110};
    areas[size_t(4 * i + 1)] = {224, 121 + 54 * i, 50};
    areas[size_t(4 * i + 2)] = {224, 138 + 54 * i, 110};
    areas[size_t(4 * i + 3)] = {81, 158 + 54 * i, 110};
  }
  for (int i = 4; i < 8; ++i) {
    areas[size_t(4 * i)] = {81, 220 + 36 * i, 110};
    areas[size_t(4 * i + 1)] = {224, 203 + 36 * i, 50};
    areas[size_t(4 * i + 2)] = {224, 220 + 36 * i, 110};
    // Party rows show no vitality; the zero width makes the search skip this place while keeping
    // the groups at four.
    areas[size_t(4 * i + 3)] = {0, 0, 0};
  }
  // 32 and 33 give 0 and 1 modulo 4, so the player's areas get the life and level texts.
  areas[32] = {172, 91, 110};
  areas[33] = {81, 91, 50};
  for (size_t n = 0; n < areas.size(); ++n) {
    const TArea& a = areas[n];
    if (a.W == 0 || !MouseIn(Input, at.X + a.X, at.Y + a.Y, a.W, 16)) continue;
    Hint(B5(kHoverTexts[n % 4]), at.X + a.X + a.W, at.Y + a.Y);
    return;
  }
}
