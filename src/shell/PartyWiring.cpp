/*
 * Connects server messages about parties, mentors, titles, escorts and map figures to Player and
 * HumManage by named routes and event hooks. The handlers check their object on arrival, so a
 * message that comes before it exists is dropped.
 */
#include "shell/PartyWiring.h"

#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/PartySeams.h"
#include "characters/Player.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"

namespace cs = character_seams;

namespace {

// Registers a route that passes the message text to a member function. The owner is captured by
// reference, so the route follows a replaced object, but the unique_ptr itself has to outlive the
// route.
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

}  // namespace

void WireParty(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  On(routes, "TPlayer.RevMentorBlock", &TPlayer::RevMentorBlock, Player);
  On(routes, "THumManage.RevPlayerTitles", &THumManage::RevPlayerTitles, HumManage);
  On(routes, "TPlayer.RevMentorMade", &TPlayer::RevMentorMade, Player);
  On(routes, "TPlayer.RevMasterAndApprentices", &TPlayer::RevMasterAndApprentices, Player);
  On(routes, "TPlayer.RevEscortItems", &TPlayer::RevEscortItems, Player);
  On(routes, "TPlayer.RevEscortTaken", &TPlayer::RevEscortTaken, Player);
  On(routes, "TPlayer.RevEscortAnswer", &TPlayer::RevEscortAnswer, Player);
  On(routes, "THumManage.PlaceMapFigures", &THumManage::PlaceMapFigures, HumManage);
  On(routes, "THumManage.PlaceKindMapFigures", &THumManage::PlaceKindMapFigures, HumManage);
  WirePartyQuestions();
  // Only stores the answer; nothing is sent here. The connection is held by reference and must
  // outlive the hook.
  cs::PartyHooks.StageAnswer = [&connect](uint8_t answer) { connect.State.Player.PromptAnswer = answer; };
  cs::SceneHooks.Monster = [](int32_t slot) -> THuman* {
    // Slots count from 1 and index the array unshifted, so slot 0 gives null and slot kPlaced is
    // the last accepted. The range test must precede the cast, which would turn -1 into a huge
    // index.
    if (!HumManage || slot < 1 || slot > THumManage::kPlaced) return nullptr;
    return HumManage->PlacedFigures[size_t(slot)].get();
  };
}
