#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/PartyRoomManager.h"
#include "widgets/LH_Form.h"
#include "widgets/Se_FixedButton.h"

class TLH_HumHead;
class TLH_ItemImage;
class TLH_RoleImage;
class TSe_Button;
class TSe_ScrollButton;
struct TStageActInfo;
struct TStageData;
class TPartyRoomForm;

// A fixed button that may keep its normal look (NoStates) and may click even while disabled
// (ClickAlways: a release over it calls its tagged handler at once).
class TLockPicBtn : public TSe_FixedButton {
 public:
  explicit TLockPicBtn(TSe_GrBasic* Parent = nullptr) : TSe_FixedButton(Parent) {}
  void Paint() override;
  void LeftMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;

  bool NoStates = false;
  bool ClickAlways = false;
};

// The activity choice: eight cards of the running activities of a tab, pages, two tabs.
class TChooseStageUI {
 public:
  static constexpr size_t kCards = 8;
  explicit TChooseStageUI(TPartyRoomForm& Form);
  void Open();  // fills from tab 1 (or the first tab with activities)
  void Fill();
  void ChooseTab(uint8_t Tab);
  void PageBack();
  void PageOn();
  void Choose(size_t Card);
  int32_t Pages() const;
  void SetVisible(bool On);
  void Paint(int32_t X, int32_t Y);

  TPartyRoomForm& Form;
  bool Visible = false;
  uint8_t Tab = 1;
  int32_t Page = 1;
  std::array<const TStageActInfo*, kCards> Cards{};
  std::array<TSe_FixedButton*, kCards> CardButtons{};
  std::array<TSe_FixedButton*, 2> TabButtons{};
  TSe_FixedButton* BackArrow = nullptr;
  TSe_FixedButton* ForwardArrow = nullptr;
};

// The stage list of one activity: four rows with join, award icons, take-out and the ticket.
class TSubStageUI {
 public:
  static constexpr size_t kRows = 4;
  explicit TSubStageUI(TPartyRoomForm& Form);
  void SetAct(uint16_t Act);
  void RefreshRows();
  void Join(size_t Row);
  void TakeOut(size_t Row, uint8_t Kind);
  void ShowAward(size_t Row, uint8_t Kind);
  void SetVisible(bool On);
  void Paint(int32_t X, int32_t Y);
  const TStageData* RowStage(size_t Row) const;
  // The days a stage's counter is reset, as shown (Big5).
  static std::string RefreshDayText(uint8_t Days);

  TPartyRoomForm& Form;
  bool Visible = false;
  uint16_t ActId = 0;
  uint16_t AskedAct = 0, AskedStage = 0;
  std::array<TLockPicBtn*, kRows> JoinButtons{};
  std::array<TLockPicBtn*, kRows> FirstAwards{}, RepeatAwards{};
  std::array<TLH_ItemImage*, kRows> Tickets{};
  std::array<TSe_FixedButton*, kRows> FirstTakeOut{}, RepeatTakeOut{};
  TSe_ScrollButton* Scroll = nullptr;
  std::array<TSe_FixedButton*, 2> StepButtons{};
  TSe_FixedButton* BackButton = nullptr;
};

// The room list of one stage.
class TSubRoomUI {
 public:
  static constexpr size_t kRows = 5;
  explicit TSubRoomUI(TPartyRoomForm& Form);
  void SetStage(uint16_t Act, uint16_t Stage);
  void SetEntries(std::vector<TRoomListData> List);
  void ShowList();
  void Clear();
  void MarkAdvertised(int32_t PlayerId);
  void FillRows();
  void SetVisible(bool On);
  void Paint(int32_t X, int32_t Y);

  TPartyRoomForm& Form;
  bool Visible = false;
  uint16_t ActId = 0, StageNo = 0;
  std::vector<TRoomListData> Entries;
  std::array<TSe_FixedButton*, kRows> JoinButtons{};
  std::array<TLH_HumHead*, kRows> Heads{};
  TSe_ScrollButton* Scroll = nullptr;
  std::array<TSe_FixedButton*, 2> StepButtons{};  // up, down
  TSe_FixedButton *CreateButton = nullptr, *QuickJoinButton = nullptr, *RefreshButton = nullptr;
};

// The room page: five positions, the leader's and the members' buttons, kick and reorder modes.
class TRoomUI {
 public:
  static constexpr size_t kSlots = TPartyRoomManager::kSlots;
  explicit TRoomUI(TPartyRoomForm& Form);
  void Open();
  void ShowSlots(const std::array<TRoomMember, kSlots>& Source);
  void Refresh();
  void UpdateStartButton();
  void AddWorkingMember(const TRoomMember& Member);
  void DropWorkingMember(int32_t PlayerId);
  void EndMode();
  void ToggleMark(size_t Position);
  void StartOrReady();
  void AskLeave();
  void Advertise();
  void BeginKick();
  void BeginReorder();
  void Confirm();
  void RefreshFrames();
  void UpdateButtons();
  void SetVisible(bool On);
  void Paint(int32_t X, int32_t Y);
  void PaintReadyMarks(int32_t X, int32_t Y);
  const std::array<TRoomMember, kSlots>& Source() const;

  TPartyRoomForm& Form;
  bool Visible = false;
  uint8_t Mode = 1;  // 1 normal, 2 kick selection, 3 reordering
  std::array<uint8_t, kSlots> Marks{};
  std::array<TRoomMember, kSlots> WorkingSlots{};
  std::array<TLH_RoleImage*, kSlots> Previews{}, GeneralPreviews{};
  std::array<TLockPicBtn*, kSlots> Frames{}, Jobs{}, GeneralJobs{};
  std::array<TSe_FixedButton*, kSlots> Invite{}, MarkBoxes{}, Equipment{};
  TLH_ItemImage* Ticket = nullptr;
  TSe_FixedButton *StartButton = nullptr, *LeaveButton = nullptr, *ChatInviteButton = nullptr,
                  *KickButton = nullptr, *ChangePosButton = nullptr, *OkButton = nullptr,
                  *CancelButton = nullptr;
  std::string StartPicture;
};

// The stage-challenge window ("Form_NewBoss"): the activity choice, the stage list, the room list
// and the room page in one frame. It hides only while CloseAllowed is set.
class TPartyRoomForm : public TLH_Form {
 public:
  TPartyRoomForm();
  ~TPartyRoomForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void AskClose();
  void ShowChoice();
  void SetStageAct(uint16_t Act);
  void ShowStageList();
  void ShowRoom();
  void SetRoomList(std::vector<TRoomListData> List);
  void ShowRoomList();
  void MarkAdvertised(int32_t LeaderId);
  void RefreshMembers();
  void Background(const char* Picture);

  uint8_t CloseAllowed = 0;
  TSe_Button* SmallClose = nullptr;
  TChooseStageUI Choice;
  TSubStageUI Stages;
  TSubRoomUI Rooms;
  TRoomUI Room;
};

inline std::unique_ptr<TPartyRoomForm> PartyRoomForm;
