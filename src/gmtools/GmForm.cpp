/*
 * Lays out the six-page console and wires the few buttons that act. The constructor creates the
 * tabs and panels, fills the panels through the Build methods, and only then runs FormCreate and
 * SetPage, which need the finished widgets. Clicks either change the form itself or pass a
 * permission check and send a family-16 message by number alone, the text staying in StrEdit. The
 * two helpers at the top level read and clear memos and are shared with the reply handlers.
 */
#include "gmtools/GmForm.h"

#include <string_view>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "gmtools/GmSeams.h"
#include "gmtools/GmWidgets.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kYellow = 0x0000FFFF;
constexpr int32_t kPageTop = 50;
// The order is the page index: the constructor uses it for the tabs, the panels and the matching
// Build calls, so a new caption goes in with all of them.
constexpr const char* kPageCaptions[TGmForm::kPageCount] = {"TabSheet1", "留言板", "線上玩家",
                                                            "組織",      "Function", "瞬移"};
// The buttons of the "Function" page whose handlers do nothing, in their order; those of kHidden are
// hidden at creation.
constexpr const char* kFunctionButtons[] = {
    "禁言",       "解禁言",     "密頻",         "全頻",         "禁名單",       "列玩家",     "姓名",
    "姓名數",     "外掛場",     "列留言",       "更換團徽",     "解禁團徽",     "鎖帳號",     "解帳號",
    "鎖名單",     "關人",       "放人",         "關名單",       "查ID",         "查分流",     "查位置",
    "查玩家",     "抓玩家",     "到玩家",       "出生地",       "觀戰",         "問問題",     "改名",
    "斷線",       "強斷線",     "IP 禁言",      "IP 禁登入",    "解IP",         "禁IP名單",   "廣播",
    "黑名單",     "鎖定密頻",   "解鎖定密頻",   "改軍團名稱",   "解除IP防盜鎖", "鎖裝備流水號",
    "解裝備流水號", "刪裝備流水號", "查詢流水號", "Lock FNpc",   "Unlock FNpc"};
// Each text has to equal its entry in kFunctionButtons exactly. The list is used twice, for the
// grid in BuildFunctionPage and for hiding in FormCreate.
constexpr const char* kHidden[] = {"列玩家", "姓名", "姓名數", "外掛場", "列留言", "更換團徽", "解禁團徽"};
// Same texts in the same order as the table that RevGmLockList in GmReplies.cpp indexes by reason
// code, so a change here belongs there too.
constexpr const char* kLockReasons[] = {"帳號爭議", "宣傳外掛", "賣幣", "利用BUG進行遊戲", "違反ＧＭ 準則"};

// Account 0 stands for no player, so callers can hand the result on without a null check of their
// own.
int32_t OwnAccount() {
  return Player ? Player->Id : 0;
}

TCL_ComboBox* MakeCombo(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W) {
  auto* c = new TCL_ComboBox(Parent);
  c->SetupPicture("", X, Y, W, 20, false);
  c->SetMargins(3, 3, 3, 3);
  c->ReadOnly = true;
  return c;
}

}  // namespace

// Splits at carriage returns. Empty lines inside the text are kept, while an empty remainder after
// the last return is dropped: "a\r\rb" gives "a", "" and "b", and "a\r" gives just "a".
std::vector<std::string> MemoLinesOf(const TSe_Memo& Memo) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : Memo.MemoText) {
    if (c == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ClearMemo(TSe_Memo& Memo) {
  Memo.Clear();
  Memo.ResetLines();
}

TGmForm::TGmForm() {
  Name = "TGmForm";
  SetupPicture("form_module", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, true, 0,
               0, 242, 242);
  SetMargins(55, 55, 55, 55);
  for (int32_t i = 0; i < kPageCount; ++i) {
    // The sixth tab starts at 20 + 92 * 5 = 480 and ends at 570, inside the width of 600; a
    // seventh would not fit.
    Tabs[size_t(i)] = gm_widgets::Button(this, kPageCaptions[i], 20 + 92 * i, 18, 90, 25);
    // The index is captured by value, since the loop variable is gone by the time a tab is
    // clicked.
    Tabs[size_t(i)]->OnLeftUp = [this, i] { SetPage(i); };
    auto* page = new TSe_panel(this);
    page->SetPosition(0, kPageTop);
    page->SetSize(kWidth, kHeight - kPageTop);
    Pages[size_t(i)] = page;
  }
  Memo1 = gm_widgets::Memo(Pages[0], 20, 10, kWidth - 40, kHeight - kPageTop - 30);
  BuildBoardPage(*Pages[1]);
  BuildOnlinePage(*Pages[2]);
  BuildArmyPage(*Pages[3]);
  BuildFunctionPage(*Pages[4]);
  BuildJumpPage(*Pages[5]);
  // Runs after BuildFunctionPage, because it walks FunctionButtons and fills ComboBox2.
  FormCreate();
  SetPage(0);
  Visible = false;
}

TGmForm::~TGmForm() = default;

void TGmForm::BuildBoardPage(TSe_panel& Page) {
  Memo2 = gm_widgets::Memo(&Page, 20, 10, 360, 200);
  Memo2->AddLine("Memo2");
  gm_widgets::Label(&Page, "ID:", 400, 10, 30);
  Edit1 = gm_widgets::Edit(&Page, "0", 430, 10, 100);
  int32_t y = 40;
  for (const char* text : {"Refresh", "Delete", "禁水桶", "解禁水桶", "Filter ID", "KeyWord"}) {
    gm_widgets::Button(&Page, text, 400, y, 90, 25);
    y += 30;
  }
}

void TGmForm::BuildOnlinePage(TSe_panel& Page) {
  gm_widgets::Label(&Page, "ID:", 20, 10, 30);
  Edit2 = gm_widgets::Edit(&Page, "0", 50, 10, 100);
  gm_widgets::Label(&Page, "None        ", 170, 10, 100);
  CheckBox1 = new TLH_CheckBox(&Page);
  CheckBox1->SetPosition(20, 40);
  CheckBox1->SetLabel(B5("Photo"), kYellow, 0, 1);
  int32_t x = 20;
  for (const char* text : {"連續觀戰", "連續跟蹤", "拍照目錄"}) {
    gm_widgets::Button(&Page, text, x, 70, 90, 25);
    x += 100;
  }
}

void TGmForm::BuildArmyPage(TSe_panel& Page) {
  gm_widgets::Label(&Page, "ID:", 20, 10, 30);
  Edit3 = gm_widgets::Edit(&Page, "", 50, 10, 100);
  gm_widgets::Button(&Page, "Search", 170, 8, 80, 25);
  Memo3 = gm_widgets::Memo(&Page, 20, 40, 270, 300);
  Memo4 = gm_widgets::Memo(&Page, 300, 40, 270, 300);
}

void TGmForm::BuildFunctionPage(TSe_panel& Page) {
  gm_widgets::Label(&Page, "ID:", 20, 5, 30);
  IDEdit = gm_widgets::Edit(&Page, "0", 50, 5, 80);
  gm_widgets::Label(&Page, "Str:", 140, 5, 40);
  StrEdit = gm_widgets::Edit(&Page, "", 180, 5, 200);
  gm_widgets::Label(&Page, "SerID:", 388, 5, 60);
  Edit4 = gm_widgets::Edit(&Page, "0", 450, 5, 34);
  Edit4->SetMaxLength(3);
  gm_widgets::Label(&Page, "SerialNo:", 20, 30, 80);
  Edit5 = gm_widgets::Edit(&Page, "0", 100, 30, 80);
  ComboBox1 = MakeCombo(&Page, 190, 30, 50);
  for (const char* item : {"1", "3", "5"}) ComboBox1->AddItem(item);
  ComboBox2 = MakeCombo(&Page, 250, 30, 150);
  CheckBox2 = new TLH_CheckBox(&Page);
  CheckBox2->SetPosition(408, 32);
  CheckBox2->SetLabel(B5("戴耳機"), kYellow, 0, 1);
  Button47 = gm_widgets::Button(&Page, "世頻廣播", 490, 3, 90, 25);
  Button47->OnLeftUp = [this] { Button47Click(); };
  Button59 = gm_widgets::Button(&Page, "文字指令", 490, 30, 90, 25);
  Button59->OnLeftUp = [this] { Button59Click(); };
  // The buttons FormCreate hides take no place in the grid.
  int32_t n = 0;
  for (const char* text : kFunctionButtons) {
    bool hidden = false;
    // The string_view makes this a comparison of characters; comparing the two char pointers would
    // test addresses.
    for (const char* h : kHidden) hidden |= std::string_view(text) == h;
    // Only visible buttons advance n, so the grid has no gaps. With 46 captions and 7 hidden, 39
    // remain in seven rows of six; the last row starts at 58 + 24 * 6 = 202 and ends at 224, just
    // above the memos at 230. The eighth visible button has index 7 and lands at x 113, y 82.
    const int32_t at = hidden ? 0 : n++;
    FunctionButtons.push_back(gm_widgets::Button(&Page, text, 20 + 93 * (at % 6), 58 + 24 * (at / 6), 90, 22));
  }
  Memo5 = gm_widgets::Memo(&Page, 20, 230, 380, 150);
  Memo6 = gm_widgets::Memo(&Page, 410, 230, 170, 120);
  Button37 = gm_widgets::Button(&Page, "Clear", 410, 355, 80, 25);
  Button37->OnLeftUp = [this] { Button37Click(); };
}

void TGmForm::BuildJumpPage(TSe_panel& Page) {
  auto* tree = new TSe_panel(&Page);
  tree->SetupPicture("memo1", 20, 10, 300, 320, true, 0, 0, 50, 50);
  tree->SetMargins(10, 10, 10, 10);
  gm_widgets::Label(&Page, "SceneNum:", 340, 10, 80);
  Edit6 = gm_widgets::Edit(&Page, "Edit6", 430, 10, 100);
  gm_widgets::Label(&Page, "X:", 340, 40, 80);
  Edit7 = gm_widgets::Edit(&Page, "Edit7", 430, 40, 100);
  gm_widgets::Label(&Page, "Y:", 340, 70, 80);
  Edit8 = gm_widgets::Edit(&Page, "Edit8", 430, 70, 100);
  gm_widgets::Button(&Page, "OK", 340, 110, 90, 25);
  Button36 = gm_widgets::Button(&Page, "Close Form", 440, 110, 100, 25);
  Button36->OnLeftUp = [this] { Button36Click(); };
}

void TGmForm::FormCreate() {
  // Captions are matched against the B5 form of each name, unlike the layout loop, which compares
  // the raw literals.
  for (TSe_Button* b : FunctionButtons)
    for (const char* hidden : kHidden)
      if (b->Caption == B5(hidden)) b->Visible = false;
  ComboBox2->ClearItems();
  for (const char* reason : kLockReasons) ComboBox2->AddItem(B5(reason));
  // Set after the items are filled; the prompt is not one of the list's entries.
  ComboBox2->SetText(B5("請選擇鎖帳種類"));
}

void TGmForm::SetPage(int32_t Index) {
  // An index out of range leaves the current page showing and PageIndex unchanged.
  if (Index < 0 || Index >= kPageCount) return;
  PageIndex = Index;
  for (int32_t i = 0; i < kPageCount; ++i) Pages[size_t(i)]->Visible = i == Index;
}

std::string TGmForm::CommandText() const {
  return StrEdit ? StrEdit->GetText() : std::string();
}

void TGmForm::Log(const std::string& Line) {
  // Needs Memo5, so nothing may log before BuildFunctionPage has run.
  Memo5->AddLine(Line);
  Memo5->ScrollToEnd();
}

// Permission is tested at the click and again when Yes is pressed, since the player or the rights
// can change while the dialog is open. The check captures nothing, so its copy in the dialog's
// callback stays valid after this method returns. An unset FeatureAllowed hook counts as a
// refusal.
void TGmForm::Button47Click() {
  const auto allowed = [] {
    return gm_seams::ShellHooks.FeatureAllowed && gm_seams::ShellHooks.FeatureAllowed(OwnAccount(), 25);
  };
  if (!allowed() || !DialogBox) return;
  DialogBox->ShowConfirm(
      B5("你確定要世頻廣播嗎?"), true,
      [allowed] {
        if (allowed() && FConnect) FConnect->SedMsg(16, 34);
      },
      [] {}, false);
}

void TGmForm::Button59Click() {
  // Empty text or an account of kind 0 ends the click without a message; with no player the kind
  // of account 0 is asked.
  if (CommandText().empty() || character_seams::GmKind(OwnAccount()) == 0) return;
  if (FConnect) FConnect->SedMsg(16, 100);
}

void TGmForm::Button37Click() {
  ClearMemo(*Memo5);
}

void TGmForm::Button36Click() {
  Hide();
}

void TGmForm::TreeView1Click() {
  // A negative index means no selection, and one past the last node is ignored as well.
  if (TreeSelected < 0 || size_t(TreeSelected) >= TreeNodes.size()) return;
  const auto& v = TreeNodes[size_t(TreeSelected)].Values;
  Edit6->SetText(std::to_string(v[0]));
  Edit7->SetText(std::to_string(v[4]));
  Edit8->SetText(std::to_string(v[5]));
}
