#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "login/ServerGroups.h"
#include "widgets/MR_FixedForm.h"

class TSe_SelectText;
class TSe_ScrollButton;
class TSe_Button;
class TSe_FixedButton;
class TSe_panel;

// The server list: groups on the left, the chosen group's servers with their load words on the
// right. The list is downloaded once per start; choosing a server opens the game connection.
class TSe_SelectServer : public TMR_FixedForm {
 public:
  TSe_SelectServer();

  void DownloadServerList();
  // The download's result: ok is false when the request failed.
  void ServerListReceived(bool ok, const std::string& body);
  void ParseServerList(const std::vector<std::string>& lines);
  void FillGroupList();
  void ShowGroup(int32_t Index);
  void RestoreChoice();
  void PickInGroup();
  void ChooseServer(int32_t Index);
  void SaveChoice();
  void SetServerIndex(int32_t Index) { ServerIndex = Index; }
  // The first entry of group Group whose number mod 100 is ServerNo; -1 when none.
  int32_t FindServerSlot(int32_t Group, int32_t ServerNo) const;
  // The slot of the current group's server of a line (its number mod 100); -1 when none.
  int32_t FindServerOfLine(int32_t Line) const { return FindServerSlot(GroupIndex, Line); }
  // The number (group × 100 + line) of the server chosen at login; 0 before a choice.
  uint16_t ChosenServerNo() const;
  void SetServerState(int32_t Index, uint8_t State);
  uint8_t LoadStateOf(uint16_t ServerNo) const;

  void Show() override;

  TSe_SelectText* GroupList = nullptr;
  TSe_SelectText* ServerList = nullptr;
  TSe_ScrollButton* GroupBar = nullptr;
  TSe_Button* GroupUp = nullptr;
  TSe_Button* GroupDown = nullptr;
  TSe_ScrollButton* ServerBar = nullptr;
  TSe_Button* ServerUp = nullptr;
  TSe_Button* ServerDown = nullptr;
  std::vector<std::string> Addresses;  // one per server-list line
  TSe_panel* GroupPanel = nullptr;
  TSe_panel* ServerPanel = nullptr;
  TSe_FixedButton* LeaveButton = nullptr;
  std::vector<uint8_t> ServerStates;
  int32_t GroupIndex = 0;
  int32_t ServerIndex = 0;
  std::vector<rServerGroup> Groups{1};

  // The random number in [0, 1) of PickInGroup; replaceable for tests.
  double (*Random)() = nullptr;

 private:
  void BuildList(TSe_panel*& panel, TSe_SelectText*& list, TSe_ScrollButton*& bar, TSe_Button*& up,
                 TSe_Button*& down, int32_t panelX, int32_t barX);
};

inline std::unique_ptr<TSe_SelectServer> Se_SelectServer;
