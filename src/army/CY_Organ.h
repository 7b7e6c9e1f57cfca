#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A short string of at most 14 bytes kept inside a packed record.
struct TShortName14 {
  uint8_t Length = 0;
  std::array<char, 14> Bytes{};

  std::string Str() const { return std::string(Bytes.data(), Length); }
  void Set(std::string_view Text);
};

#pragma pack(push, 1)
// One entry of the army member table.
struct rOrgMember {
  int32_t PlayerId = 0;  // 0 = free entry
  uint8_t Duty = 0;
  uint8_t FaceId = 0;
  TShortName14 Name;
  uint16_t Level = 0;
  uint8_t Job = 0;
  uint8_t BodySet = 0;
  uint8_t LookByte = 0;
  uint8_t HairId = 0;
  int32_t DyeCode1 = 0;
  int32_t DyeCode2 = 0;
  int32_t Contribution = 0;
  uint8_t Presence = 0;  // 1 online, 2 busy, others offline
  uint16_t Line = 0;
  std::array<uint8_t, 6> Commands{};  // 1..5
  double OfflineSince = 0;
};
#pragma pack(pop)

// The member table, entries 1..253, and the highest index in use.
inline constexpr int kOrgMembers = 253;
inline std::array<rOrgMember, kOrgMembers + 1> OrgMembers{};
inline int32_t OrgMemberCount = 0;

struct rAmryBoardRd {
  int32_t Index = 0;
  int32_t PosterId = 0;
  std::string PosterName;
  double PostedAt = 0;
  std::string Text;  // at most 60 bytes
};

struct rAllyInfo {
  uint32_t ArmyId = 0;
  uint8_t Relation = 0;  // 0 peace, 1 alliance, 2 hostility
  uint8_t ArmyScale = 0;
  std::string ArmyName;  // at most 14 bytes
  std::string LeaderName;
};

struct TSe_OrgData {
  uint32_t AllianceId = 0;
  uint32_t ArmyId = 0;
  int32_t LeaderId = 0;
  std::string LeaderName;
  std::string ArmyName;
  uint8_t Rank = 0;
};

struct rEnsign {
  int32_t ArmyId = 0;
  std::array<uint8_t, 288> Pixels{};
  uint8_t Version = 0;
};

struct TWarDeclaration {
  uint8_t DeclState = 0;  // 0 none, 1 the own army was declared on, 2 the own army declared
  uint32_t RivalArmyId = 0;
  uint16_t WarLine = 0;
  uint8_t DeclPhase = 0;
  uint8_t RivalScale = 0;
  std::string RivalArmyName;
};

// What the army manager asks of the army window; the window implements it and registers itself.
class TArmyWindowView {
 public:
  virtual ~TArmyWindowView() = default;
  virtual bool IsShown() const = 0;
  virtual uint8_t ShownTab() const = 0;
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  virtual void RefreshPage() = 0;
  virtual void RefreshMemberList() = 0;
  virtual void RefreshOffices() = 0;
  virtual void SetCharterText(const std::string& Text) = 0;
  // The recommendation notice flag the window keeps with the recommendation.
  virtual void ClearRecommendShown() = 0;
  // The siege reward: the reward list's lines and the badge's hint.
  virtual void SetSiegeReward(int32_t Bonus) = 0;
  // The army's own emblem changed: the emblem page's sample strip is rebuilt.
  virtual void RefreshEnsigns() {}
};

// The army manager: everything the client knows about the local player's army. The server fills
// it through family 39; the army windows, the chat and the figures read it.
class TCY_OrganManage {
 public:
  static constexpr int kBoardSlots = 20;

  TCY_OrganManage();
  ~TCY_OrganManage();

  // ---- Queries ----
  int32_t MemberIndexOf(int32_t PlayerId) const;
  std::string MemberNameOf(int32_t PlayerId) const;
  uint8_t MemberDuty(int32_t PlayerId) const;
  int32_t MemberContribution(int32_t PlayerId) const;
  const TSe_OrgData* ArmyById(uint32_t ArmyId) const;
  uint32_t RelationArmyIdByName(const std::string& Name) const;
  std::string RelationArmyName(uint32_t ArmyId) const;
  uint8_t RelationKindOf(uint32_t ArmyId) const;
  uint8_t ScaleOf(uint32_t ArmyId) const;
  uint8_t PolicyValue(int K) const;
  int32_t ResourceCap(int Resource) const;
  uint8_t FacilityLevelCap() const;
  bool CanScaleUp() const;
  int32_t TroopTotal() const;
  int32_t WeaponTotal() const;
  int32_t OwnedCityCount() const;
  int32_t PartyArmyMates() const;
  bool PartyAllInArmies() const;
  bool PartyAllSameArmy() const;

  // ---- Local updates ----
  void SetLeader(int32_t PlayerId);
  void SetMemberDuty(int32_t PlayerId, uint8_t Duty);
  void AddMemberContribution(int32_t PlayerId, int32_t Delta);
  void SetMemberPresence(int32_t PlayerId, uint8_t State);
  void SetMemberLine(int32_t PlayerId, uint16_t Line);
  void AdjustAttribute(int Kind, int32_t Delta);
  void RenameMember(int32_t PlayerId, const std::string& Name);
  void SortMembers();
  void SortBoard();
  void RefreshMemberLook(int32_t PlayerId);
  void Reset();
  void Tick();
  void ShowDissolveWarning();
  void MarkDeclarationNotice();

  // ---- Requests ----
  void InviteClickedPlayer();
  void RequestRemoveMember(int32_t PlayerId);
  void RequestHandOver(int32_t PlayerId);
  void RequestMute(int32_t PlayerId);

  // ---- Membership and offices (family 39), each given the payload from the sub-code on ----
  void ReceiveFoundResult(std::string_view Payload);
  void ReceiveArmyInfo(std::string_view Payload);
  void ReceiveInvitation(std::string_view Payload);
  void ReceiveInviteResult(std::string_view Payload);
  void RemoveMember(int32_t PlayerId);
  void ReceiveLeaveResult(std::string_view Payload);
  void ReceiveArmyTags(std::string_view Payload);
  void ReceiveDissolveResult(std::string_view Payload);
  void ReceiveViceAppointed(int32_t PlayerId);
  void ReceiveViceDismissed(int32_t PlayerId);
  void ReceiveDissolveDate(std::string_view Payload);
  void ReceiveCharterCleared();
  void ReceiveViceOffer(std::string_view Payload);
  void ReceiveLeaderOffer(std::string_view Payload);
  void ReceiveLeaderOfferAnswer(std::string_view Payload);
  void ReceiveArmyRename(std::string_view Payload);
  void ReceiveNewMember(std::string_view Payload);
  void ReceiveRecommendation(std::string_view Payload);
  void ReceiveCamp(std::string_view Payload);
  static void ShowSiegeRefusal(std::string_view Payload);

  // ---- Alliances and the army list (family 43, 39/28) ----
  // Armies of the own alliance first, then by rank (highest first).
  bool CompareArmies(const TSe_OrgData& A, const TSe_OrgData& B) const;
  void SortArmies();
  void ReceiveAllianceQuestion(std::string_view Payload);
  // The answer to the pending alliance question: 1 accept, 2 decline, 3 no answer.
  void AnswerAlliance(uint8_t Answer);
  void ReceiveAllianceAnswer(std::string_view Payload);
  void ReceiveAllianceBreak(std::string_view Payload);
  void ReceiveArmyList(std::string_view Payload);
  void ReceiveArmyLeftAlliance(std::string_view Payload);
  void ReceiveAllianceSwitch(std::string_view Payload);
  static void ShowAllianceRefusal(std::string_view Payload);

  // ---- Emblems (family 39) ----
  const rEnsign* EnsignOf(int32_t ArmyId) const;
  int32_t EnsignIndexOf(int32_t ArmyId) const;
  const rEnsign* EnsignAt(int32_t Index) const;  // null outside the list
  void RefreshEnsignIndices();
  void LoadEnsignFile();
  void SaveEnsignFile();
  void ClearEnsigns();
  void ReceiveOwnEnsign(std::string_view Payload);
  void ReceiveEnsignIndex(std::string_view Payload);
  void ReceiveEnsigns(std::string_view Payload);
  void ReceiveForcedEnsign(std::string_view Payload);
  // The cache file and a sample emblem, as paths below the program folder.
  static std::string EnsignCachePath();
  static std::string SampleEnsignPath(uint8_t Number);

  // ---- Economy, board and war declaration (family 39) ----
  void ReceiveActionResult(std::string_view Payload);
  void ReceiveResources(std::string_view Payload);
  void ReceiveDonateResult(std::string_view Payload);
  void ReceiveContribution(std::string_view Payload);
  void ReceiveCommandDuty(std::string_view Payload);
  void ReceiveSpareValue(std::string_view Payload);
  void ReceiveBankWeapon(std::string_view Payload);
  void ReceiveProductionState(std::string_view Payload);
  void ReceiveProductionWork(std::string_view Payload);
  void ReceiveFacilityLevel(std::string_view Payload);
  void ReceivePolicy(std::string_view Payload);
  void ReceiveAttribute(std::string_view Payload);
  void ReceiveBuildProgress(std::string_view Payload);
  void ReceiveBoardPost(std::string_view Payload);
  void ReceiveBoardDelete(std::string_view Payload);
  void ReceiveScale(std::string_view Payload);
  void ReceiveSkillLevel(std::string_view Payload);
  void ReceiveResearch(std::string_view Payload);
  void ReceiveRelations(std::string_view Payload);
  void ReceiveWarDeclaration(std::string_view Payload);
  void ReceiveBoardClear();
  void ReceiveTroops(std::string_view Payload);
  void ReceiveWeapons(std::string_view Payload);
  void ReceiveSiegeReward(std::string_view Payload);

  // The default charter help text.
  static const std::string& CharterHelp();
  static const std::string& ResourceName(int K);  // 1..6
  static const std::string& PolicyName(int K);    // 1..6

  int32_t TargetId = 0;
  std::string ArmyName;
  std::array<int32_t, 5> OfficerIds{};  // 1..4
  uint8_t ViceCount = 0;
  std::string Charter;
  double DissolveDate = 0;
  double FoundedAt = 0;
  uint8_t ReplyCode = 0;
  std::array<int32_t, 7> Resources{};    // 1..6
  std::array<int32_t, 5> SpareValues{};  // 1..4
  std::array<int32_t, 8> BankWeapons{};  // 1..7
  std::array<int32_t, 16> Troops{};      // 1..15
  std::array<int32_t, 11> Weapons{};     // 1..10
  int32_t SiegeExpBonus = 0;
  uint8_t OwnDuty = 0;
  uint8_t AllianceSwitch = 0;
  uint8_t Scale = 0;
  std::array<uint8_t, 7> Facilities{};  // 1..6
  uint8_t BuildingFacility = 0;
  int32_t BuildRemaining = 0;
  uint32_t BuildTick = 0;
  std::array<uint8_t, 7> Policies{};     // 1..6
  std::array<uint16_t, 7> Attributes{};  // 1..6
  std::array<uint8_t, 21> Skills{};      // 1..20
  uint8_t ResearchingSkill = 0;
  int32_t ResearchRemaining = 0;
  uint32_t ResearchTick = 0;
  std::array<rAmryBoardRd, kBoardSlots + 1> Board{};        // 1..20
  std::array<rAmryBoardRd, kBoardSlots + 1> BoardByTime{};  // 1..20
  std::vector<rAllyInfo> Relations;
  TWarDeclaration WarDeclaration;
  TSe_OrgData OwnOrgData;
  std::vector<TSe_OrgData> Armies;
  std::vector<rEnsign> Ensigns;
  std::vector<rEnsign> EnsignVersions;
  std::string MissingEnsigns;
  uint32_t PendingAllyArmy = 0;
  int32_t RecommendId = 0;
  double RecommendTime = 0;
  uint8_t RecommendPending = 0;
  uint8_t Camp = 0;
  double CampLeftAt = 0;
  // The local player's production work (39/50, 39/51; its kind is the player's ProductionJob):
  // per kind 1..5 the progress and level, the start tick and the work pose's length.
  std::array<uint32_t, 6> ProductionProgress{};
  std::array<uint8_t, 6> ProductionLevel{};
  uint32_t ProductionStartTick = 0;
  int32_t ProductionPoseMs = 0;

  // The army window, when it exists.
  TArmyWindowView* Window = nullptr;

 private:
  // Stores a member record into the table; true when it took a free entry.
  bool StoreMember(const rOrgMember& Record);
  // Reads one member record at At (family byte counted as 0); false when it does not fit.
  static bool ReadMember(class TWorldPayload& Reader, size_t& At, bool WithOfflineTime, rOrgMember& Out);
  void SendAnswer(uint8_t Sub, uint8_t Answer);
  void SendTarget(uint8_t Sub, int32_t PlayerId);
  void DropOfficer(int32_t PlayerId);
  bool WindowShown() const { return Window && Window->IsShown(); }
  bool TabShown(uint8_t Tab) const { return WindowShown() && Window->ShownTab() == Tab; }
  void RefreshShownPage() {
    if (WindowShown()) Window->RefreshPage();
  }
  void ArmyLine(const std::string& Text) const;
  void StoreEnsign(int32_t ArmyId, uint8_t Version, std::string_view Pixels);
  // Sends 39/19 with MissingEnsigns as it stands and empties it.
  void RequestMissingEnsigns();
};

inline std::unique_ptr<TCY_OrganManage> CY_OrganManage;

// Duty codes.
enum : uint8_t {
  kDutyNone = 0,
  kDutyLeader = 1,
  kDutyVice = 2,
  kDutyGuard = 3,
  kDutyAdviser = 4,
  kDutyMerchant = 5,
  kDutyMember = 6,
};
