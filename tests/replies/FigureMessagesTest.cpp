// Figure messages: walk orders, positions, attribute changes, map NPCs and the scene change.
#include <gtest/gtest.h>

#include <limits>

#include "ReplyFixture.h"
#include "net/FigureMessages.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"

namespace {

using namespace testsupport;

// The tests describe the world through fields of the base fixture, such as onMap and inWorldTable,
// and then compare the recorded calls.
class FigureMessages : public ReplyFixture {};

TEST_F(FigureMessages, AttributeValuesIndexesAndSigns) {
  // The order of the lists fixes the indexes in the expected calls, counted from 1: 301 is figure
  // 2 on the map, and 302 is entry 3 of the world table but not on the map.
  onMap = {300, 301};
  inWorldTable = {300, 301, 302};
  // Equals 4294967301, whose low 32 bits are 5. Attribute 36 of the local player and of a general
  // keeps the full value, while the message about another player yields 5, so a mix-up of the two
  // widths shows at once.
  const int64_t wide = (int64_t{1} << 32) + 5;
  const struct {
    std::string message;
    std::string call;  // empty: nothing
  } cases[] = {
      {LocalAttr(36, 2, 5, 77), "SetPlayerAttr(36,77,-5,0,0)"},
      {LocalAttr(36, 1, wide, 77), "SetPlayerAttr(36,77," + std::to_string(wide) + ",0,0)"},
      {LocalAttr(12, 2, 40, 3), "SetPlayerAttr(12,3,-40,0,0)"},
      {LocalAttr(12, 0, -40, 3), "SetPlayerAttr(12,3,-40,0,0)"},
      {LocalAttr(110, 1, 9, 3, 1234, 6), "SetPlayerAttr(110,3,9,6,1234)"},
      {GeneralAttr(4, 2, 36, 2, wide, 8), "SetGeneralAttr(2,36,8," + std::to_string(-wide) + ",0,0)"},
      {GeneralAttr(4, 2, 7, 1, 9, 8), "SetGeneralAttr(2,7,8,9,0,0)"},
      {GeneralAttr(4, 1, 110, 1, 9, 8, 6, 1234), "SetGeneralAttr(1,110,8,9,6,1234)"},
      {GeneralAttr(3, 2, 7, 1, 9, 8), ""},
      {FigureAttr(3, 302, 36, 1, wide), "SetWorldPlayerAttr(3,36,5)"},
      {FigureAttr(3, 302, 36, 2, wide), "SetWorldPlayerAttr(3,36,-5)"},
      {FigureAttr(3, 999, 9, 1, 1), ""},
      {FigureAttr(7, 301, 9, 2, 4, 11), "SetFigureAttr(2,9,11,-4)"},
      {FigureAttr(7, 302, 9, 2, 4, 11), ""},
      {FigureAttr(8, 999, 9, 2, 4), "SetPlayerAttrEverywhere(999,9,-4)"},
  };
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    // An empty call text means that the message must cause no call at all. Operation 2 negates the
    // value (5 becomes -5), while 0 and 1 leave its sign alone, so -40 under operation 0 stays
    // -40.
    EXPECT_EQ(calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
        << "8/" << int{static_cast<uint8_t>(c.message[1])};
  }
}

TEST_F(FigureMessages, NegatingTheLowestValueWraps) {
  // The positive counterpart of this value does not fit into 64 bits, so the negation has to wrap
  // back to the same value and not overflow as signed arithmetic.
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  const std::string bytes = TPayloadCodec::WriteI64(lowest);
  EXPECT_EQ(TFigureMessages::AttrValue(bytes, 0, 2, true), lowest);
  // A 32-bit value is widened before it is negated: -2147483648 becomes 2147483648, which needs
  // the 64-bit result.
  EXPECT_EQ(
      TFigureMessages::AttrValue(TPayloadCodec::WriteI32(std::numeric_limits<int32_t>::min()), 0, 2, false),
      int64_t{1} << 31);
  EXPECT_EQ(TFigureMessages::AttrValue("\x05", 0, 1, true), 5) << "missing bytes read as 0";
}

TEST_F(FigureMessages, WalkOrders) {
  onMap = {40, 41};
  // Figure 41 is second on the map, hence index 2. The last number of StartWalk is the order's 3
  // plus 8; the order with 0 further down gives 8.
  Receive(WalkOrder(41, 3, 400, 220));
  EXPECT_EQ(calls, std::vector<std::string>{"StartWalk(2,400,220,11)"});

  calls.clear();
  partyState = 1;
  partyMembers = {41};
  Receive(WalkOrder(41, 3, 400, 220));
  EXPECT_TRUE(calls.empty()) << "a member of the local player's party follows on its own";

  // With the party state back at 0 the order counts again. The pose must end before the walk
  // starts.
  partyState = 0;
  posing = true;
  partyLeader = 40;
  Receive(WalkOrder(40, 0, 1, 2));
  EXPECT_EQ(calls, (std::vector<std::string>{"EndPose", "StartWalk(1,1,2,8)"}));

  calls.clear();
  Receive(WalkOrder(77, 0, 1, 2));
  EXPECT_TRUE(calls.empty()) << "not on the map";
}

TEST_F(FigureMessages, PositionsPlaceTheLocalPlayerOrAnotherFigure) {
  // The map number is set and the view centred before the player is placed. The local player is
  // handled without a figure entry.
  Receive(FigurePosition(localId, 12, 300, 400));
  EXPECT_EQ(calls, (std::vector<std::string>{"ClearLocalPath", "SetLocalMapNo(12)", "CentreViewOn(300,400)",
                                             "PlaceLocal(300,400)"}));
  EXPECT_FALSE(Called("EnsureFigure"));

  calls.clear();
  // 250 is put second so that the two kinds of index differ: EnsureFigure gets its place 2 in the
  // world table, the calls after it the new figure's index 1 on the map.
  inWorldTable = {5, 250};
  Receive(FigurePosition(250, 12, 30, 40));  // a game master of kind 3, not on the map yet
  EXPECT_EQ(calls, (std::vector<std::string>{"EnsureFigure(2)", "CopyWorldLook(250,1)", "ClearPath(1)",
                                             "PlaceFigure(1,30,40)", "SetBodyLook(1,0,569)"}));

  calls.clear();
  Receive(FigurePosition(999, 12, 30, 40));
  EXPECT_TRUE(calls.empty()) << "neither on the map nor in the world table";
}

TEST_F(FigureMessages, MapNpcs) {
  // The two tables show up as the first number of the walk, hide and state calls: 0 for npcIds, 1
  // for extraNpcIds. Hiding the entry with id 38010 also starts the respawn light, which the entry
  // with id 12 does not get.
  npcIds[3] = 38010;
  npcIds[4] = 12;
  extraNpcIds[2] = 99;
  const struct {
    std::string message;
    std::vector<std::string> calls;
  } cases[] = {
      {NpcMove(2, 4, 100, 200), {"NpcWalkTo(0,4,100,200)"}},
      {NpcMove(3, 4, 7), {"NpcHide(0,4,7000)"}},
      {NpcMove(3, 3, 2), {"NpcHide(0,3,2000)", "StartRespawnLightAtNpc(3)"}},
      {NpcMove(5, 4, 10, 20), {"NpcPlaceAt(4,10,20)"}},
      {NpcState(6, 4, 9), {"NpcSetState(0,4,9)"}},
      {NpcState(10, 4, 1), {"NpcSetDisplayFlag(4,1)"}},
      {NpcState(10, 4, 2), {"NpcSetDisplayFlag(4,0)"}},
      {NpcMove(12, 2, 5, 6), {"NpcWalkTo(1,2,5,6)"}},
      {NpcMove(13, 2, 1), {"NpcHide(1,2,1000)"}},
      {NpcState(14, 2, 1), {"NpcHide(1,2,60000)", "NpcSetState(1,2,1)"}},
      {NpcState(14, 2, 0), {"NpcSetState(1,2,0)"}},
      {NpcMove(2, 5, 1, 1), {}},      // an empty entry
      {NpcMove(12, 4, 1, 1), {}},     // filled in the other table only
      {NpcMove(2, 60000, 1, 1), {}},  // far outside the table
  };
  // A hide time is multiplied by 1000, so 7 becomes 7000; state 1 of message 14 hides for a fixed
  // 60000 before it sets the state. Message 10 turns 1 into flag 1 and 2 into flag 0.
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.message);
    EXPECT_EQ(calls, c.calls) << "22/" << int{static_cast<uint8_t>(c.message[1])};
  }
}

TEST_F(FigureMessages, TheLocalSceneChangeRunsItsStepsInOrderAndAnswersOnce) {
  // These five values are chosen so that the optional steps run; the second half of the test
  // changes each of them and expects those steps to stay out.
  localSceneSet = 47103;
  localMapKind = 0;
  movieState = 5;
  countdownRunning = true;
  uiHidden = true;
  // 24 characters, of which the first 20 are kept, so KLMN must be missing from both calls that
  // carry the name.
  sceneSetName = "0123456789abcdefghijKLMN";
  Receive(SceneChange(localId, 301, 400, 500, 3, 9, 66));
  // The complete list pins the order: the move to the new scene lies between Pause(1) and
  // Pause(0), and the old figures, items and NPCs are freed after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"SetStatusPanelValue(66)",
                                             "Pause(1)",
                                             "ClearSceneReady",
                                             "ClearWarMarkers",
                                             "ResetSiegeSlots",
                                             "TakePendingScene(0123456789abcdefghij,301,9,400,500,3)",
                                             "KeepSceneName(0123456789abcdefghij)",
                                             "MoveToPendingScene",
                                             "ShowSceneName",
                                             "ClearEventRunning",
                                             "Pause(0)",
                                             "FreePlayerFigures",
                                             "ClearGroundItems",
                                             "ResetParty",
                                             "FreeGarNpcs",
                                             "FreeForeignNpcs",
                                             "ResetSceneObjects",
                                             "StopAllEffects",
                                             "SetMovieState(2)",
                                             "LayoutClouds",
                                             "KeepSceneNumber(301)",
                                             "ClearSceneFlags",
                                             "SetMinimapMap",
                                             "SetCityOfScene(301,1)",
                                             "SetSceneWeather(9)",
                                             "ClearTempObjects",
                                             "ClearCountdown",
                                             "CloseSceneWindows",
                                             "ToggleUIHidden"}));
  // One answer of two bytes, sent although the change runs through many steps.
  EXPECT_EQ(sent, std::vector<std::string>{"\x0C\x01"});
  EXPECT_EQ(pause, 0);
  // The local change asks for a break of the current tick; the change of another player further
  // down does not.
  EXPECT_TRUE(connect->TakeTickBreak());

  connect->RevSceneReady();  // nothing pending any more
  EXPECT_EQ(sent.size(), 1u);

  // The optional steps stay out when their conditions do not hold.
  calls.clear();
  localSceneSet = 1;
  localMapKind = 1;
  movieState = 4;
  countdownRunning = false;
  uiHidden = false;
  sceneSetName.clear();
  Receive(SceneChange(localId, 302, 1, 2, 0, 8, 0));
  for (const char* step :
       {"ClearWarMarkers", "SetMovieState", "LayoutClouds", "ClearCountdown", "ToggleUIHidden"}) {
    EXPECT_FALSE(Called(step)) << step;
  }
  EXPECT_TRUE(Called("TakePendingScene(,302,8,1,2,0)"));
  // sent is not cleared in between, so 2 means one answer for each of the two changes.
  EXPECT_EQ(sent.size(), 2u);
}

// The limit is 20 bytes and a Big5 character takes two. After the single "a", nine characters fill
// 19 bytes and a tenth would be cut in half, so it is dropped whole; without the "a", ten
// characters fit exactly. A lone lead byte at the end goes even when the name is short.
TEST_F(FigureMessages, TheSceneNameIsCutBetweenCharacters) {
  const struct {
    std::string name;
    std::string kept;
  } cases[] = {
      {"a" + B5("涿郡廣場涿郡廣場涿郡廣場"), "a" + B5("涿郡廣場涿郡廣場涿")},  // 19 bytes: no half character
      {B5("涿郡廣場涿郡廣場涿郡廣場"), B5("涿郡廣場涿郡廣場涿郡")},
      {B5("涿郡") + "\xA4", B5("涿郡")},  // a lead byte without its trail byte
  };
  for (const auto& c : cases) {
    calls.clear();
    sceneSetName = c.name;
    Receive(SceneChange(localId, 5, 1, 1, 0, 2, 0));
    EXPECT_TRUE(Called("KeepSceneName(" + c.kept + ")")) << c.kept.size();
  }
}

// Figures go by map numbers; the local scene set (11 here) is another number.
TEST_F(FigureMessages, AnotherPlayersSceneChange) {
  // The numbers differ on purpose: a player going to 11 leaves map 10 and is removed, although 11
  // is the local scene set. A comparison with the scene set would keep the figure.
  localMapNo = 10;
  localScene = localSceneSet = 11;
  onMap = {500};
  inWorldTable = {500, 501};
  Receive(SceneChange(500, 11, 1, 2, 0, 0, 7));
  EXPECT_EQ(calls, (std::vector<std::string>{"SetStatusPanelValue(7)", "SetWorldScene(500,11)",
                                             "RemoveFigure(500)"}));

  calls.clear();
  // 501 comes to map 10, where the local player is, so a figure is made, given its look and
  // placed.
  Receive(SceneChange(501, 10, 30, 40, 0, 0, 7));
  EXPECT_EQ(calls,
            (std::vector<std::string>{"SetStatusPanelValue(7)", "SetWorldScene(501,10)", "EnsureFigure(2)",
                                      "CopyWorldLook(501,2)", "PlaceFigure(2,30,40)"}))
      << "the walk path is not cleared here";
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(connect->TakeTickBreak());
}

// 5/19: another player leaves the scene; the local player's own id and a short message do nothing.
TEST_F(FigureMessages, APlayerLeavingTheSceneIsRemoved) {
  // Set apart from the map number so that SetWorldScene(500,34) proves which of the two is
  // written.
  localSceneSet = 33;
  localMapNo = 34;
  const auto gone = [](int32_t id) {
    std::string m = "\x05\x13";
    // The id is copied as it lies in memory, so this builds the little-endian message only on a
    // little-endian machine.
    m.append(reinterpret_cast<const char*>(&id), 4);
    return m;
  };
  const struct {
    std::string Message;
    std::vector<std::string> Calls;
  } cases[] = {
      {gone(500), {"SetWorldScene(500,34)", "RemoveFigure(500)"}},
      {gone(localId), {}},
      {gone(500).substr(0, 5), {}},
  };
  // The short case keeps 5 of 6 bytes, which leaves three of the id's four; a cut id must not be
  // read as another player.
  for (const auto& c : cases) {
    calls.clear();
    Receive(c.Message);
    EXPECT_EQ(calls, c.Calls) << c.Message.size();
  }
}

}  // namespace
