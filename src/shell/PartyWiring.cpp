#include "shell/PartyWiring.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/PartySeams.h"
#include "characters/Player.h"
#include "characters/PromptSeams.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"

namespace cs = character_seams;

namespace {

template <class T>
void On(TDispatcher& routes, const char* name, void (T::*op)(std::string_view), std::unique_ptr<T>& owner) {
  routes.Register(name, [op, &owner](const TRouteCall& call) {
    if (owner) (owner.get()->*op)(call.Text);
  });
}

void WirePartyQuestions() {
  auto& p = event_seams::Player;
  p.RevPartyTalk = [](const std::string& payload) {
    if (Player) Player->RevPartyQuestion(payload);
  };
  p.RevPartyTalkEnd = [] {
    if (Player) Player->RevPartyQuestionEnd();
  };
  p.RevGroupTalk = [](const std::string& payload) {
    if (Player) Player->RevPartyNpcQuestion(payload);
  };
  p.RevGroupTalkEnd = [] {
    if (Player) Player->RevPartyNpcQuestionEnd();
  };
}

// The army ids of the local player's known party members (the member table, entries 1..count).
std::vector<int32_t> MemberArmies() {
  std::vector<int32_t> armies;
  if (!Player || !HumManage) return armies;
  const int count = std::min<int>(Player->TeamMemberCount, 4);
  for (int k = 1; k <= count; ++k)
    if (const TBasePlayer* m = HumManage->PlayerById(Player->TeamMembers[size_t(k)].first))
      armies.push_back(m->ArmyId);
  return armies;
}

// The quest prompts' party-and-army facts, read from the figures the client knows.
void WirePromptArmyFacts() {
  auto& h = cs::PromptHooks;
  h.MembersInMyArmy = [] {
    const int32_t mine = Player ? Player->ArmyId : 0;
    const std::vector<int32_t> armies = MemberArmies();
    return mine == 0 ? 0 : int32_t(std::count(armies.begin(), armies.end(), mine));
  };
  h.AllMembersInSomeArmy = [] {
    const std::vector<int32_t> armies = MemberArmies();
    return std::none_of(armies.begin(), armies.end(), [](int32_t a) { return a == 0; });
  };
  h.AllMembersInMyArmy = [] {
    const int32_t mine = Player ? Player->ArmyId : 0;
    const std::vector<int32_t> armies = MemberArmies();
    return mine != 0 && std::all_of(armies.begin(), armies.end(), [mine](int32_t a) { return a == mine; });
  };
}

}  // namespace

void WireParty(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  On(routes, "TPlayer.RevMentorBlock", &TPlayer::RevMentorBlock, Player);
  On(routes, "THumManage.RevPlayerTitles", &THumManage::RevPlayerTitles, HumManage);
  On(routes, "TPlayer.RevMentorMade", &TPlayer::RevMentorMade, Player);
  On(routes, "TPlayer.RevMasterAndApprentices", &TPlayer::RevMasterAndApprentices, Player);
  On(routes, "TPlayer.RevEscortItems", &TPlayer::RevEscortItems, Player);
  On(routes, "TPlayer.RevEscortCollected", &TPlayer::RevEscortCollected, Player);
  On(routes, "TPlayer.RevEscortAnswer", &TPlayer::RevEscortAnswer, Player);
  On(routes, "THumManage.PlaceMapFigures", &THumManage::PlaceMapFigures, HumManage);
  On(routes, "THumManage.PlaceKindMapFigures", &THumManage::PlaceKindMapFigures, HumManage);
  WirePartyQuestions();
  WirePromptArmyFacts();
  cs::PartyHooks.StageAnswer = [&connect](uint8_t answer) { connect.State.Player.PromptAnswer = answer; };
  cs::SceneHooks.Monster = [](int32_t slot) -> THuman* {
    if (!HumManage || slot < 1 || slot > THumManage::kPlaced) return nullptr;
    return HumManage->PlacedFigures[size_t(slot)].get();
  };
}
