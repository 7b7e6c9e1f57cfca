/*
 * Lets figure code send poses and presence through the connection, and answers the server's
 * presence query.
 */
#include "shell/PlayerFigureWiring.h"

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "net/FConnect.h"
#include "shell/FCtrl.h"

namespace cs = character_seams;

void WirePlayerFigures(TFConnect& connect) {
  cs::WorldHooks.SendPose = [&connect](uint8_t sub, uint8_t row) {
    // SedMsg is not given the row, so it has to be in State before the call; SendPresence keeps
    // the same order.
    connect.State.Player.Facing = row;
    connect.SedMsg(32, sub);
  };
  cs::PlayerHooks.BeforeWorldEntry = [] { return FCtrl && FCtrl->Connected && !FCtrl->InWorld; };
  cs::PlayerHooks.SendPresence = [&connect](uint8_t value) {
    connect.State.Player.StateByte = value;
    connect.SedMsg(3, 0);
  };
  connect.Routes().Register("TPlayer.RevSceneRequest", [](const TRouteCall& call) {
    // A query without values is answered as if it carried 1.
    if (Player) Player->AnswerPresenceQuery(static_cast<uint8_t>(call.ValueCount ? call.Values[0] : 1));
  });
}
