#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"

class TCL_ComboBox;
class TLH_CheckBox;
class TSe_Button;
class TSe_Editor;
class TSe_Memo;
class TSe_panel;

// The game master's console: six pages whose edits supply the arguments of the GM commands and
// whose memos take the server's answers. Created hidden; only the name-search answers show it.
class TGmForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 600, kHeight = 440, kPageCount = 6;

  TGmForm();
  ~TGmForm() override;

  void FormCreate();
  void SetPage(int32_t Index);
  // "世頻廣播": the world broadcast, for accounts allowed feature 25, after a Yes.
  void Button47Click();
  // "文字指令": the free text command, for game-master accounts only.
  void Button59Click();
  void Button37Click();  // clears the GM log
  void Button36Click();  // closes the form
  void TreeView1Click();

  // The text of StrEdit, which 16/34 and 16/100 carry.
  std::string CommandText() const;
  // Appends a line to the GM log (Memo5) and keeps its end in view.
  void Log(const std::string& Line);

  int32_t PageIndex = 0;
  std::array<TSe_panel*, kPageCount> Pages{};
  std::array<TSe_Button*, kPageCount> Tabs{};
  TSe_Memo* Memo1 = nullptr;  // name-search results
  TSe_Memo* Memo2 = nullptr;
  TSe_Memo* Memo3 = nullptr;  // army look-up
  TSe_Memo* Memo4 = nullptr;
  TSe_Memo* Memo5 = nullptr;  // the GM log
  TSe_Memo* Memo6 = nullptr;  // board lines
  TSe_Editor* Edit1 = nullptr;
  TSe_Editor* Edit2 = nullptr;
  TSe_Editor* Edit3 = nullptr;
  TSe_Editor* IDEdit = nullptr;
  TSe_Editor* StrEdit = nullptr;
  TSe_Editor* Edit4 = nullptr;
  TSe_Editor* Edit5 = nullptr;
  TSe_Editor* Edit6 = nullptr;
  TSe_Editor* Edit7 = nullptr;
  TSe_Editor* Edit8 = nullptr;
  TCL_ComboBox* ComboBox1 = nullptr;
  TCL_ComboBox* ComboBox2 = nullptr;
  TLH_CheckBox* CheckBox1 = nullptr;  // "Photo"
  TLH_CheckBox* CheckBox2 = nullptr;  // "戴耳機": a game master sees shouts only while it is checked
  TSe_Button* Button47 = nullptr;
  TSe_Button* Button59 = nullptr;
  TSe_Button* Button37 = nullptr;
  TSe_Button* Button36 = nullptr;
  std::vector<TSe_Button*> FunctionButtons;  // the buttons with empty handlers, in their order
  // 16/3 sends it; nothing sets it.
  uint32_t MuteArgument = 0;
  // The tree of places holds no nodes: a click finds none selected.
  struct TPlaceNode {
    std::array<int32_t, 6> Values{};
  };
  std::vector<TPlaceNode> TreeNodes;
  int32_t TreeSelected = -1;

 private:
  void BuildBoardPage(TSe_panel& Page);
  void BuildOnlinePage(TSe_panel& Page);
  void BuildArmyPage(TSe_panel& Page);
  void BuildFunctionPage(TSe_panel& Page);
  void BuildJumpPage(TSe_panel& Page);
};

inline std::unique_ptr<TGmForm> GmForm;

// The lines of a memo as added (its text split at the line ends).
std::vector<std::string> MemoLinesOf(const TSe_Memo& Memo);
void ClearMemo(TSe_Memo& Memo);
