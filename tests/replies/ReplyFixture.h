/*
 * Puts a TFConnect between scripted surroundings and a log, so a test can feed it a message and
 * compare what it did. Receive passes the message to RevMsg, and the handlers reach the game
 * through the global seams that WireAll fills. Most action seams append their name and arguments
 * to calls, queries answer from the fields below, and outgoing payloads land in sent. Because the
 * seams outlive a single test, they are reset both before and after each one.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "runtime/Big5Text.h"

// A protocol object whose every seam records its call as "Name(arg,arg)", in order; queries answer
// from plain fields the tests set.
class ReplyFixture : public ::testing::Test {
 protected:
  // The order matters: the reset clears what an earlier test left in the seams, and connect must
  // exist before WireAll, which registers a route on it. A derived fixture that overrides SetUp
  // has to call this one before it uses connect.
  void SetUp() override {
    reply_seams::ResetAll();
    SendGate = 1;
    connect = std::make_unique<TFConnect>();
    connect->SendQueue = [this](const std::string& payload) { sent.push_back(payload); };
    // The value is kept in pause and also logged, so a test can check where the pause falls among
    // the other calls, as in "BeginInnRest" followed by "Pause(6)".
    connect->SetReceivePause = [this](uint8_t value) {
      pause = value;
      calls.push_back("Pause(" + std::to_string(value) + ")");
    };
    connect->Game.LocalPlayerId = [this] { return localId; };
    connect->Game.LocalSceneNumber = [this] { return localScene; };
    WireAll();
  }

  // The seams hold lambdas that capture this fixture, so they are reset before its members go
  // away. SendGate is set back to 0 because it too outlives the fixture.
  void TearDown() override {
    reply_seams::ResetAll();
    connect.reset();
    SendGate = 0;
  }

  // Dispatches one message given with its family byte.
  void Receive(const std::string& message) {
    // The first byte is the family and the rest is passed on without it. The message needs at
    // least that byte, since substr(1) throws on an empty string.
    connect->RevMsg(static_cast<uint8_t>(message[0]), message.substr(1));
  }

  // Compares the whole entry, arguments included: "Pause(6)" is counted, while "Pause" alone
  // matches nothing.
  size_t Count(std::string_view call) const {
    size_t n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
  // Matches by prefix, so arguments can be left out, but longer names match too:
  // "FreePlayerFigure" is also found in "FreePlayerFigures". Add the opening bracket to tell them
  // apart.
  bool Called(std::string_view prefix) const {
    for (const std::string& c : calls) {
      if (c.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // The calls whose names begin with one of the prefixes, in order.
  std::vector<std::string> Only(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
      for (std::string_view p : prefixes) {
        if (c.rfind(p, 0) == 0) {
          // Stopping at the first match keeps a call from being listed twice when two prefixes fit
          // it.
          out.push_back(c);
          break;
        }
      }
    }
    return out;
  }

  std::unique_ptr<TFConnect> connect;
  std::vector<std::string> calls;
  std::vector<std::string> sent;
  uint8_t pause = 0;

  // Query answers.
  int32_t localId = 1000;
  uint16_t localScene = 0;
  bool inWorld = false;
  uint8_t movieState = 0;
  std::string playerFolder;
  std::string accountText;
  uint8_t partyState = 0;
  std::vector<int32_t> partyMembers;
  int32_t partyLeader = 0;
  bool posing = false;
  uint16_t localSceneSet = 0;
  uint16_t localMapNo = 0;
  uint8_t localMapKind = 1;
  std::vector<int32_t> onMap;         // figure ids by map slot - 1
  std::vector<int32_t> inWorldTable;  // player ids by world slot - 1
  // These are looked up by a zero-based index, unlike the slot tables above, which count from 1.
  // Zero is also the answer for an index outside the list.
  std::vector<int32_t> npcIds = std::vector<int32_t>(8, 0);
  std::vector<int32_t> extraNpcIds = std::vector<int32_t>(8, 0);
  bool allyLeader = false;
  bool allyListShown = false;
  bool countdownRunning = false;
  bool uiHidden = false;
  bool sceneChanging = false;  // the event engine's scene-change flag
  std::string sceneSetName;

 private:
  template <typename T>
  static std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "1" : "0";
    } else if constexpr (std::is_arithmetic_v<T>) {
      // A uint8_t of 6 becomes "6", and a double gets six decimals, so 45000.5 is logged as
      // "45000.500000".
      return std::to_string(+value);
    } else {
      return std::string(value);
    }
  }

  // Builds a logging seam that takes arguments of differing number and type, so one helper suits
  // many signatures. Without arguments the entry is the bare name, with no brackets. The lambda
  // returns nothing, so a seam whose answer is used needs its own lambda.
  auto Note(std::string name) {
    return [this, name](const auto&... args) {
      std::string call = name;
      if constexpr (sizeof...(args) > 0) {
        call += "(";
        // The separator starts empty and turns into a comma after the first argument, so 30 and 0
        // give "(30,0)".
        std::string sep;
        ((call += sep + Text(args), sep = ","), ...);
        call += ")";
      }
      calls.push_back(call);
    };
  }

  // Returns a slot counted from 1, leaving 0 for "not found". In {5,7} the id 7 gives 2, and a
  // repeated id gives its first slot.
  static int SlotIn(const std::vector<int32_t>& ids, int32_t id) {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == id) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  void WireAll();
};

// The queries capture this and read the fields when called, so a test may change an answer between
// two messages without wiring again.
inline void ReplyFixture::WireAll() {
  using namespace reply_seams;
  Shell.InWorld = [this] { return inWorld; };
  Shell.SetInWorld = Note("SetInWorld");
  Shell.AcceptLogin = Note("AcceptLogin");
  Shell.SetSafeLock = Note("SetSafeLock");
  Shell.SetDisconnectText = Note("SetDisconnectText");
  Shell.MovieState = [this] { return movieState; };
  Shell.SetMovieState = Note("SetMovieState");
  Shell.PlayerFolder = [this] { return playerFolder; };
  Shell.ClearPlayerFolder = Note("ClearPlayerFolder");
  Shell.DeleteToRecycleBin = Note("DeleteToRecycleBin");
  Shell.ResetClientToLogin = Note("ResetClientToLogin");
  Shell.StartTransition = Note("StartTransition");
  // A fixed range, both ends included: 201 and 350 give kind 3, while 200 and 351 give 0.
  Shell.GmKindOf = [](int32_t id) -> uint8_t { return id >= 201 && id <= 350 ? 3 : 0; };
  MessageBox.ShowText = Note("ShowText");
  Widgets.ShowSystemNotice = Note("ShowSystemNotice");
  Widgets.UiHidden = [this] { return uiHidden; };
  Widgets.ToggleUIHidden = Note("ToggleUIHidden");
  Login.ShowServerList = Note("ShowServerList");
  Login.ShowLoginWindow = Note("ShowLoginWindow");
  Login.ClearLoginFields = Note("ClearLoginFields");
  Login.AccountText = [this] { return accountText; };
  Hud.SetNoticeCode = Note("SetNoticeCode");
  Hud.ClearNoticeMemo = Note("ClearNoticeMemo");
  Hud.AddNoticeLine = Note("AddNoticeLine");
  Hud.SetNoticeButtons = Note("SetNoticeButtons");
  Hud.LayoutReconnectNotice = Note("LayoutReconnectNotice");
  Hud.ShowNotice = Note("ShowNotice");
  Hud.ShowIpHint = Note("ShowIpHint");
  Hud.ShowRegisterNotice = Note("ShowRegisterNotice");
  Hud.SetEmoteSlot = Note("SetEmoteSlot");
  Hud.SetInputBarMovieFlag = Note("SetInputBarMovieFlag");
  Hud.SetStatusPanelValue = Note("SetStatusPanelValue");

  CharacterServices& c = Characters;
  c.SetLocalPlayerId = Note("SetLocalPlayerId");
  c.ClearLineSwitch = Note("ClearLineSwitch");
  c.PartyState = [this] { return partyState; };
  c.PartyListsMember = [this](int32_t id) { return SlotIn(partyMembers, id) != 0; };
  c.PartyLeaderId = [this] { return partyLeader; };
  c.Posing = [this] { return posing; };
  c.EndPose = Note("EndPose");
  c.ClearLocalPath = Note("ClearLocalPath");
  c.SetLocalMapNo = Note("SetLocalMapNo");
  c.PlaceLocal = Note("PlaceLocal");
  c.LocalSceneSet = [this] { return localSceneSet; };
  c.LocalMapNo = [this] { return localMapNo; };
  c.LocalMapKind = [this] { return localMapKind; };
  c.SetPlayerAttr = Note("SetPlayerAttr");
  c.SetGeneralAttr = Note("SetGeneralAttr");
  c.FindHumanSlot = [this](int32_t id) { return SlotIn(onMap, id); };
  c.FindWorldSlot = [this](int32_t id) { return SlotIn(inWorldTable, id); };
  // Any slot but 0 counts as present. RemoveFigure only logs and leaves onMap as it was, so a
  // removed figure is still found afterwards.
  c.FigurePresent = [](int slot) { return slot != 0; };
  // Besides logging, this changes state: the player's id is added to onMap, so FindHumanSlot finds
  // it from then on. The slot counts from 1 and must lie within inWorldTable; with {7,9}, slot 2
  // adds 9.
  c.EnsureFigure = [this](int worldSlot) {
    calls.push_back("EnsureFigure(" + std::to_string(worldSlot) + ")");
    onMap.push_back(inWorldTable[static_cast<size_t>(worldSlot) - 1]);
  };
  c.RemoveFigure = Note("RemoveFigure");
  c.FreePlayerFigure = Note("FreePlayerFigure");
  c.CopyWorldLook = Note("CopyWorldLook");
  c.ClearPath = Note("ClearPath");
  c.PlaceFigure = Note("PlaceFigure");
  c.SetBodyLook = Note("SetBodyLook");
  c.StartWalk = Note("StartWalk");
  c.SetFigureAttr = Note("SetFigureAttr");
  c.SetWorldPlayerAttr = Note("SetWorldPlayerAttr");
  c.SetPlayerAttrEverywhere = Note("SetPlayerAttrEverywhere");
  c.RemoveWorldPlayer = Note("RemoveWorldPlayer");
  c.SetWorldScene = Note("SetWorldScene");
  c.RemovePartyMember = Note("RemovePartyMember");
  c.NpcId = [this](bool extra, int index) {
    const auto& ids = extra ? extraNpcIds : npcIds;
    return index >= 0 && static_cast<size_t>(index) < ids.size() ? ids[static_cast<size_t>(index)] : 0;
  };
  c.NpcWalkTo = Note("NpcWalkTo");
  c.NpcPlaceAt = Note("NpcPlaceAt");
  c.NpcHide = Note("NpcHide");
  c.StartRespawnLightAtNpc = Note("StartRespawnLightAtNpc");
  c.NpcSetState = Note("NpcSetState");
  c.NpcSetDisplayFlag = Note("NpcSetDisplayFlag");
  c.ClearSceneReady = Note("ClearSceneReady");
  c.ResetSiegeSlots = Note("ResetSiegeSlots");
  c.KeepSceneName = Note("KeepSceneName");
  c.FreePlayerFigures = Note("FreePlayerFigures");
  c.ResetParty = Note("ResetParty");
  c.FreeGarNpcs = Note("FreeGarNpcs");
  c.FreeForeignNpcs = Note("FreeForeignNpcs");
  c.ResetSceneObjects = Note("ResetSceneObjects");
  c.KeepSceneNumber = Note("KeepSceneNumber");
  c.ClearSceneFlags = Note("ClearSceneFlags");
  c.SetCityOfScene = Note("SetCityOfScene");
  c.ClearTempObjects = Note("ClearTempObjects");
  c.CloseSceneWindows = Note("CloseSceneWindows");

  Map.CentreViewOn = Note("CentreViewOn");
  Map.ClearWarMarkers = Note("ClearWarMarkers");
  Map.TakePendingScene = Note("TakePendingScene");
  Map.MoveToPendingScene = Note("MoveToPendingScene");
  Map.ShowSceneName = Note("ShowSceneName");
  Map.ClearEventRunning = Note("ClearEventRunning");
  // This setter is not logged. It stores the flag that SceneChanging reads back, so tests check
  // the sceneChanging field instead of calls.
  Map.SetSceneChanging = [this](bool on) { sceneChanging = on; };
  Map.SceneChanging = [this] { return sceneChanging; };
  Map.StopAllEffects = Note("StopAllEffects");
  Map.LayoutClouds = Note("LayoutClouds");
  Map.SetMinimapMap = Note("SetMinimapMap");
  Map.CountdownRunning = [this] { return countdownRunning; };
  Map.ClearCountdown = Note("ClearCountdown");
  Map.PlayOpeningMovie = Note("PlayOpeningMovie");
  Tables.SceneSetName = [this](uint16_t) { return sceneSetName; };
  Fight.ResetAutoPlay = Note("ResetAutoPlay");
  Items.ClearGroundItems = Note("ClearGroundItems");
  Social.ClearRelationData = Note("ClearRelationData");
  Army.IsAllyLeader = [this](int32_t) { return allyLeader; };
  Army.AllyListShown = [this] { return allyListShown; };
  Army.RefreshAllyList = Note("RefreshAllyList");
  // The made-up result shows both arguments: scene 23 with kind 1 gives 3 + 100 = 103.
  Army.CityOfScene = [](uint32_t scene, int kind) { return static_cast<int>(scene % 10 + kind * 100); };
  Army.IsWarScene = [](uint16_t sceneSet) { return sceneSet == 9; };
  MiniGames.ShowRenameWindow = Note("ShowRenameWindow");
  // This call arrives through connect's route table and not through a seam, so it is registered
  // anew for each connect. The handler reads Values[0], so the caller has to pass at least one
  // value.
  connect->Routes().Register("TFT_EffectManage.SetSceneWeather", [this](const TRouteCall& call) {
    calls.push_back("SetSceneWeather(" + std::to_string(call.Values[0]) + ")");
  });
}
