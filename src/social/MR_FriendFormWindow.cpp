// The relationship window: its controls, tabs, list lines and the actions of its buttons. The data
// it shows is the model of MR_FriendForm.cpp and the mail store.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "hud/SM_SysTemBar.h"
#include "hud/Se_InputBar.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/LH_MailManage.h"
#include "social/LH_MailSelectList.h"
#include "social/LH_ReadMail.h"
#include "social/LH_WriteMail.h"
#include "social/MR_FriendForm.h"
#include "social/SocialSeams.h"
#include "social/TalkMsgForm.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_panel.h"

namespace {

namespace ss = social_seams;

constexpr uint32_t kListText = 0x91E8F4, kBlacklistText = 0x2C1BFF, kOutline = 0x1E2F40;
constexpr int32_t kFriendsButton = 4;  // the system bar's button of this window
constexpr int32_t kEditorRight = 30 + 133;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                        std::function<void()> Action) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->OnLeftUp = std::move(Action);
  return b;
}

TSe_ScrollButton* ListBar(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W) {
  auto* bar = new TSe_ScrollButton(Parent);
  bar->SetupPicture("rail_H6", X, Y, W, 173, true, 0, 0, 13, 101);
  bar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  bar->SetCapSizes(18, 50);
  return bar;
}

void Notice(const std::string& Text, int32_t Ms) {
  ShowNotice(Text, Ms);
}

bool IsGmKind(uint8_t Kind) {
  return Kind == 2 || Kind == 3 || Kind == 4 || Kind == 6;
}

// Channel 0 means offline and gives a fixed text. Otherwise the caller's pattern sets the column
// width: "%4d" turns channel 7 into three spaces and a 7.
std::string ChannelText(uint16_t Channel, const char* Pattern) {
  return Channel == 0 ? B5("未上線") : rtl::Format(Pattern, int32_t{Channel});
}

const std::string& ClassWord(uint8_t Class) {
  static const char* const kWords[] = {"百姓", "猛將", "豪傑", "鬼謀", "醫者"};
  static const std::string kNone;
  return Class < 5 ? B5(kWords[Class]) : kNone;
}

}  // namespace

// Creates the controls of both tabs, partly on the same spots; SelectTab and SelectRelationTab
// decide later which are seen. Order matters: both scroll bars take their place from List, and the
// mail controls need MailPanel as parent. The Select and Refresh methods return early while their
// list is null, so calling them before this does nothing.
void TMR_FriendForm::BuildControls() {
  SetupPicture("form_Relationship", (ScreenWidth - 389) / 2, (ScreenHeight - 400) / 2, 392, 399, false);
  Button(this, "btn_close_s", Width - 23, 15, 17, 17, [this] { Hide(); });
  auto* close = Button(this, "btn_close", 160, 364, 72, 25, [this] { Hide(); });
  close->SetHintText("[ESC]");
  for (uint8_t i = 0; i < 2; ++i) {
    TabButtons[i] = Button(this, i == 0 ? "btn_RelationshipTab1" : "btn_RelationshipTab2", 223 + 76 * i, 37,
                           76, 29, [this, i] { SelectTab(i); });
    TabButtons[i]->Tag = i;
  }
  for (uint8_t i = 0; i < 3; ++i) {
    const char* pictures[3] = {"btn_RPTab1-0", "btn_RPTab1-1", "btn_RPTab1-2"};
    RelationTabs[i] =
        i < 2 ? Button(this, pictures[i], 313 - 52 * i, 70, 52, 28, [this, i] { SelectRelationTab(i); })
              : Button(this, pictures[i], 187, 70, 74, 28, [this] { SelectRelationTab(2); });
    RelationTabs[i]->Tag = i;
  }
  List = new TBK_BiImgList(this);
  List->SetBounds(32, 126, 319, 173);
  List->SetTextColor(kListText);
  List->OutlineColor = kOutline;
  List->OnLineClick = [this](int32_t line) { MarkLine(line); };
  List->OnLineDblClick = [this](int32_t line) { WhisperToSelected(line); };
  ListBar = ::ListBar(this, List->GetRight() + 1, List->Y - 5, 9);
  List->SetScrollButton(ListBar);
  NameEditor = new TSe_Editor(this);
  NameEditor->SetupPicture("Editor", 30, 300, 133, 24, true, 0, 0, 132, 24);
  NameEditor->SetMargins(5, 5, 5, 5);
  NameEditor->SetMaxLength(14);
  NameEditor->OnEnter = [this] { AddByName(); };
  // The friend and blacklist buttons share places: both Add buttons stand at x 219 and both Delete
  // buttons at 269. SelectRelationTab shows one pair at a time, and both Add buttons can run
  // AddByName because it branches on SubTab.
  BlockAdd = Button(this, "btn_Add", kEditorRight + 56, 300, 70, 25, [this] { AddByName(); });
  BlockDelete = Button(this, "btn_Delete", kEditorRight + 106, 300, 46, 25, [this] { UnblockSelected(); });
  FriendAdd = Button(this, "btn_Add", kEditorRight + 56, 300, 46, 25, [this] { AddByName(); });
  FriendDelete =
      Button(this, "btn_Delete", kEditorRight + 106, 300, 46, 25, [this] { DeleteSelectedFriend(); });
  MailTo = Button(this, "btn_MailWrite", kEditorRight + 156, 300, 46, 25, [this] { MailToSelected(); });
  RoomInvite =
      Button(this, "Btn_FriendInvite", kEditorRight + 56, 325, 46, 25, [this] { InviteSelectedToRoom(); });
  // The mail controls are children of this panel, so its Visible flag switches them together. It
  // covers the whole window from 0, 0, which lets its children use the window's own coordinates.
  MailPanel = new TSe_panel(this);
  MailPanel->SetPosition(0, 0);
  MailPanel->SetSize(Width, Height);
  MailPanel->PixelHit = false;
  for (uint8_t i = 0; i < 2; ++i) {
    MailBoxes[i] = Button(MailPanel, i == 0 ? "btn_MailBox1" : "btn_MailBox2", 291 - 74 * i, 70, 74, 28,
                          [this, i] { SelectMailBox(i); });
    MailBoxes[i]->SetHintText(B5(i == 0 ? "已收信件" : "寄信備份"));
    MailBoxes[i]->Tag = i;
  }
  WriteMail = Button(MailPanel, "btn_MailWrite", 262, 310, 46, 25, [] {
    if (LH_WriteMail) LH_WriteMail->Show();
  });
  DeleteMail = Button(MailPanel, "btn_Delete", 319, 310, 46, 25, [this] { DeleteSelectedMail(); });
  MailList = new TLH_MailSelectList(MailPanel);
  MailList->SetBounds(35, 127, 314, 168);
  MailList->SetRowHeight(21);
  MailList->FrameOn = false;
  MailList->HoverBarOn = false;
  MailList->ReadText = 0xF6F6F6;
  MailList->ReadOutline = kOutline;
  MailBar = ::ListBar(MailPanel, List->GetRight() + 1, List->Y - 5, 13);
  MailList->SetScrollButton(MailBar);
  MailList->OnLineClick = [this](int32_t) { MailBar->Focused = true; };
  MailList->OnLineDblClick = [this](int32_t line) { OpenMailLine(line); };
}

// Callers run this first and then show their own controls. A control added to one view must also
// go in this list, or it stays visible on the others. The two main tab buttons are left out
// because they belong to both tabs.
void TMR_FriendForm::HideRelationControls() {
  for (TSe_GrBasic* c : std::initializer_list<TSe_GrBasic*>{
           RelationTabs[0], RelationTabs[1], RelationTabs[2], List, ListBar, NameEditor, BlockAdd,
           BlockDelete, FriendAdd, FriendDelete, MailTo, RoomInvite, MailPanel})
    c->Visible = false;
}

// A Tab above 1 counts as 1. The meaning of SubTab depends on MainTab: relation view 0 to 2 in tab
// 0, mailbox 0 or 1 in tab 1. MainTab is therefore set before the sub view is chosen, since
// RefreshList reads both.
void TMR_FriendForm::SelectTab(uint8_t Tab) {
  if (!List) return;
  MainTab = Tab > 1 ? 1 : Tab;
  HideRelationControls();
  for (uint8_t i = 0; i < 2; ++i) TabButtons[i]->Latched = i == MainTab;
  NameEditor->Clear();
  if (MainTab == 0) {
    SelectRelationTab(0);
  } else {
    MailPanel->Visible = true;
    // SelectMailBox returns at once for a latched box. Without this reset, coming back from the
    // relation tab with box 0 still latched would leave SubTab at the relation view's number and
    // the mail list unrefreshed.
    MailBoxes[0]->Latched = MailBoxes[1]->Latched = false;
    SelectMailBox(0);
  }
  RefreshList();
}

void TMR_FriendForm::SelectRelationTab(uint8_t Index) {
  if (!List || Index > 2) return;
  HideRelationControls();
  for (uint8_t i = 0; i < 3; ++i) {
    RelationTabs[i]->Visible = true;
    RelationTabs[i]->Latched = i == Index;
  }
  List->Visible = ListBar->Visible = true;
  SubTab = Index;
  if (Index == 0) {
    FriendAdd->Visible = FriendDelete->Visible = MailTo->Visible = NameEditor->Visible = true;
    RoomInvite->Visible = ss::Ask(ss::NeighbourHooks.PartyRoomWindowShown, false);
    List->SetTextColor(kListText);
  } else if (Index == 1) {
    BlockAdd->Visible = BlockDelete->Visible = NameEditor->Visible = true;
    List->SetTextColor(kBlacklistText);
  } else {
    MailTo->Visible = true;
    List->SetTextColor(kListText);
  }
  RefreshList();
}

void TMR_FriendForm::SelectMailBox(uint8_t Index) {
  if (!MailList || Index > 1 || MailBoxes[Index]->Latched) return;
  for (uint8_t i = 0; i < 2; ++i) MailBoxes[i]->Latched = i == Index;
  SubTab = Index;
  RefreshMailList();
}

void TMR_FriendForm::RefreshList() {
  if (!List) return;
  List->ClearAll();
  LineNames.clear();
  if (MainTab != 0) return;
  if (SubTab == 0 && RelationTabs[0]->Latched) AddFriendLines();
  if (SubTab == 1) AddBlacklistLines();
  if (SubTab == 2 && RelationTabs[2]->Latched) AddOtherLines();
}

// Walks slots 1 to FriendTop and skips those with Id 0. Because f is a reference, a friend found
// in the world has the stored record refreshed too, not just the printed line.
void TMR_FriendForm::AddFriendLines() {
  for (int i = 1; i <= FriendTop; ++i) {
    rMR_FriendNumber& f = Friends[size_t(i)];
    if (f.Id == 0) continue;
    if (WHumManage && WHumManage->WorldPlayerById(f.Id)) {
      // FillFromWorld gets the whole record, so the points are saved and put back; the friendship
      // value stays as it was whatever that call writes.
      const int32_t points = f.Points;
      FillFromWorld(f);
      f.Points = points;
    }
    List->AddImageLine(rtl::Format("%-14s %4s %3d %7s %s", f.Name, ClassWord(f.Class), int32_t{f.Level},
                                   FriendshipLevel(f.Points), ChannelText(f.Channel, "%4d")),
                       "");
    LineNames.push_back(f.Name);
  }
  if (LH_WriteMail && LH_WriteMail->Visible) LH_WriteMail->FillFriendNames();
}

// Recounts BlacklistShown from zero for the total that Paint prints. Each line is the bare name,
// so AddByName can find a duplicate here with IndexOfLine; friend lines hold several columns and
// are looked up through LineNames instead.
void TMR_FriendForm::AddBlacklistLines() {
  BlacklistShown = 0;
  for (int i = 1; i <= kBlacklist; ++i) {
    if (Blacklist[size_t(i)].Id == 0) continue;
    List->AddImageLine(Blacklist[size_t(i)].Name, "");
    ++BlacklistShown;
  }
}

void TMR_FriendForm::AddOtherLines() {
  auto line = [this](const std::string& Name, const char* Label, uint16_t Channel) {
    List->AddImageLine(rtl::Format("%-14s %-10s       %s", Name, B5(Label), ChannelText(Channel, "%-5d")),
                       "");
    LineNames.push_back(Name);
  };
  for (int k = 1; k <= kSworn; ++k)
    if (Sworn[size_t(k)].Id != 0) line(Sworn[size_t(k)].Name, "結拜之交", Sworn[size_t(k)].Channel);
  if (Player) {
    const TPlayer& p = *Player;
    const uint8_t kind = p.MentorBlock[0];
    const int32_t linkId = MasterLinkId();
    // The stored master is skipped when it is the same person as the current link; otherwise a
    // link of kind 1 would list that master twice.
    if (p.MasterRecord.Id != 0 && p.MasterRecord.Id != linkId)
      line(p.MasterRecord.Name, "師從", p.MasterRecord.Line);
    if (kind == 1 || kind == 2) {
      const TWorldPlayer* other = WHumManage ? WHumManage->WorldPlayerById(linkId) : nullptr;
      line(other ? other->Name : std::string(), kind == 1 ? "師父" : "徒兒", uint16_t(p.MentorStatus));
    }
    // Entry 0 is passed over, and the first later record with Id 0 ends the walk: with Ids 0, 12,
    // 15, 0, 9 just 12 and 15 are listed.
    for (size_t i = 1; i < p.ApprenticeRecords.size() && p.ApprenticeRecords[i].Id != 0; ++i)
      line(p.ApprenticeRecords[i].Name, "出師徒弟", p.ApprenticeRecords[i].Line);
  }
  uint8_t status = 0;
  std::string partner;
  uint16_t channel = 0;
  // Lines are added only if the hook is set and returns true. Status 1 and 4 share the label for a
  // couple, 2 gets the one for a married pair, and another value adds no line.
  if (ss::NeighbourHooks.Partner && ss::NeighbourHooks.Partner(status, partner, channel)) {
    if (status == 1 || status == 4) line(partner, "情侶", channel);
    if (status == 2) line(partner, "夫妻", channel);
  }
}

// Walks the box from its end to its start and keeps unread mail ahead of read mail: unread records
// 3 and 1 with read records 2 and 0 come out as 3, 1, 2, 0. Each line is given its record's index
// in the box, since the line number no longer tells which mail it is.
void TMR_FriendForm::RefreshMailList() {
  if (!MailList) return;
  MailList->Clear();
  if (LH_MailManage) {
    const std::vector<rMailRecord>& box = LH_MailManage->Box(SubTab);
    int32_t unread = 0;
    for (int32_t i = int32_t(box.size()) - 1; i >= 0; --i) {
      const rMailRecord& r = box[size_t(i)];
      if (r.Read == 0) {
        // The insertion point moves by the number of lines really added, so it stays right behind
        // the unread ones even if a mail adds more or fewer than one line.
        const int32_t before = MailList->LineCount();
        MailList->InsertUnreadLine(unread, r.Subject, i, r.Name, r.Date);
        unread += MailList->LineCount() - before;
      } else {
        MailList->AddReadLine(r.Subject, i, r.Name, r.Date, true);
      }
    }
  }
  MailBar->SetRange(MailList->LineCount(), MailList->VisibleRows);
}

void TMR_FriendForm::Show() {
  TSe_FixedForm::Show();
  if (SM_SysTemBar) SM_SysTemBar->Attention[kFriendsButton] = 0;
}

// The base call comes first, so Visible is already the new state: opening with unread mail goes to
// the mail tab, while closing changes no tab.
void TMR_FriendForm::ToggleVisible() {
  TSe_FixedForm::ToggleVisible();
  if (Visible && LH_MailManage && LH_MailManage->UnreadCount() > 0) SelectTab(1);
}

void TMR_FriendForm::Paint() {
  TSe_FixedForm::Paint();
  if (!Se_CachePicDB || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const char* view = MainTab == 1  ? (SubTab == 0 ? "icon_Relationship2_1" : "icon_Relationship2_2")
                     : SubTab == 0 ? "icon_Relationship1_3"
                     : SubTab == 1 ? "icon_Relationship1_2"
                                   : "icon_Relationship1";
  if (const int32_t picture = Se_CachePicDB->FindPicture(view); picture >= 0)
    Se_CachePicDB->Draw(picture, at.X + 35, at.Y + 99);
  if (MainTab == 1) {
    const char* label = SubTab == 0 ? "已收信件 %4d 封" : "寄信備份 %4d 封";
    DrawFont->TextOut16(at.X + 30, at.Y + 300, rtl::Format(B5(label), MailList->LineCount()), 0x11233B,
                        0x79BCCA, 1, false);
  } else if (SubTab == 0) {
    DrawFont->TextOut16(at.X + 86, at.Y + 103, rtl::Format("(%3d/%3d)", int32_t{FriendCount}, kFriends),
                        0x91EBF4, kOutline, 2, false);
  } else if (SubTab == 1) {
    DrawFont->TextOut16(at.X + 135, at.Y + 103, rtl::Format("(%3d/%3d)", int32_t{BlacklistShown}, kBlacklist),
                        0x91EBF4, kOutline, 2, false);
  }
}

int32_t TMR_FriendForm::SelectedLine() const {
  return List ? List->MarkedLine : -1;
}

std::string TMR_FriendForm::SelectedFriendName() const {
  const int32_t line = SelectedLine();
  if (MainTab != 0 || SubTab != 0 || line < 0 || line >= int32_t(LineNames.size())) return {};
  return LineNames[size_t(line)];
}

void TMR_FriendForm::MarkLine(int32_t Line) {
  if (List) List->SetMarkedLine(Line);
}

// The name must be new to the shown list and belong to a player WHumManage can find, and that
// player must not be of a GM kind. The own name leaves the text in place, while a refusal clears
// it. In view 0 a confirmation follows; in view 1 the player is blocked without asking.
void TMR_FriendForm::AddByName() {
  if (!NameEditor) return;
  const std::string name = NameEditor->GetText();
  if (name.empty()) return;
  const auto refuse = [this](const char* Text) {
    Notice(B5(Text), 2000);
    NameEditor->Clear();
  };
  if (Player && name == Player->Name) return;  // the own character: nothing, the text stays
  if (List->IndexOfLine(name) >= 0 || std::find(LineNames.begin(), LineNames.end(), name) != LineNames.end())
    return refuse("此人已在名單裡");
  const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr;
  if (!p) return refuse("查無此人在此分流或該玩家未上線");
  if (IsGmKind(character_seams::GmKind(p->Id))) return refuse("不可拒聽天神");
  if (SubTab == 0) {
    // Kept in a member because the answer callbacks carry no Id of their own; declining sets it
    // back to 0.
    InviteTarget = p->Id;
    if (DialogBox)
      DialogBox->ShowConfirm(
          B5("確定要邀請") + name + B5("加入好友"), true, [this] { SendInvite(); },
          [this] { InviteTarget = 0; }, false);
  } else if (SubTab == 1) {
    AddToBlacklist(p->Id, {});
  }
  NameEditor->Clear();
}

void TMR_FriendForm::DeleteSelectedFriend() {
  const int32_t line = SelectedLine();
  if (line < 0 || line >= kFriends || Friends[size_t(line + 1)].Id == 0) return;
  FriendToDelete = Friends[size_t(line + 1)].Id;
  if (DialogBox)
    DialogBox->ShowConfirm(
        B5("你確定要刪除此好友?"), true, [this] { SendDelete(); }, [] {}, false);
}

void TMR_FriendForm::UnblockSelected() {
  const int32_t line = SelectedLine();
  if (line < 0 || line >= kBlacklist || Blacklist[size_t(line + 1)].Id == 0) return;
  UnblockPending = Blacklist[size_t(line + 1)].Id;
  if (DialogBox)
    DialogBox->ShowConfirm(
        B5("是否解除此人禁聽"), true, [this] { ConfirmUnblock(); }, [this] { UnblockPending = 0; }, false);
}

void TMR_FriendForm::WhisperToSelected(int32_t Line) {
  if (MainTab != 0 || SubTab != 0 || Line < 0 || Line >= kFriends) return;
  const rMR_FriendNumber& f = Friends[size_t(Line + 1)];
  if (f.Id != 0 && Se_InputBar) Se_InputBar->WhisperToName(f.Id, f.Name);
}

// Works for friends and for the other relations. In the blacklist view LineNames is empty, so the
// range test turns the call away.
void TMR_FriendForm::MailToSelected() {
  const int32_t line = SelectedLine();
  if (MainTab != 0 || line < 0 || line >= int32_t(LineNames.size())) return;
  if (LH_WriteMail) LH_WriteMail->WriteTo(LineNames[size_t(line)]);
}

void TMR_FriendForm::InviteSelectedToRoom() {
  const int32_t line = SelectedLine();
  if (line < 0 || line >= kFriends || Friends[size_t(line + 1)].Id == 0)
    return Notice(GetGameText(4647), 3000);
  const rMR_FriendNumber& f = Friends[size_t(line + 1)];
  if (f.Channel == 0) return Notice(GetGameText(4648), 3000);
  ss::Run(ss::NeighbourHooks.InviteToRoom, f.Id);
}

void TMR_FriendForm::OpenMailLine(int32_t Line) {
  if (!MailList || Line < 0 || Line >= MailList->LineCount()) return;
  MailList->MarkLineRead(Line);
  TLH_ReadMail* window = SubTab == 0 ? LH_ReadMail.get() : LH_ReadSendMail.get();
  if (window) window->Open(MailList->ItemTag(Line));
}

void TMR_FriendForm::DeleteSelectedMail() {
  if (!MailList || !LH_MailManage) return;
  const int32_t line = MailList->SelectedItem;
  if (line < 0 || line >= MailList->LineCount()) return;
  // The list is rebuilt straight after, so the lines and the box indexes they carry match the box
  // as it is now.
  LH_MailManage->DeleteMail(SubTab, MailList->ItemTag(line));
  RefreshMailList();
}
