#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Clock.h"

class THuman;
class TFollowNpc;
class TVenderItem;

// What the figures ask of the world and of subsystems built elsewhere. The start-up wires each to
// its owner; an empty hook behaves as if that part did not exist (the clocks fall back to the
// platform's).
namespace character_seams {

// Clocks and chance, injected so tests run on fake time.
struct Clock {
  std::function<uint32_t()> Ticks;         // millisecond tick counter
  std::function<double()> Now;             // date-time clock in days
  std::function<int32_t(int32_t)> Random;  // 0 .. n - 1
};

// Client shell and main loop.
struct Shell {
  std::function<uint8_t(int32_t)> GmKindOf;
  std::function<bool()> InWorld;
  std::function<bool()> ConnectionLost;
};

// Pictures the registry looks up by name in the picture cache (-1 when missing).
struct Pictures {
  std::function<int32_t(const std::string&)> Find;
  // Loads "pic\<Name>.bmp" of the program folder into the cache first.
  std::function<int32_t(const std::string&)> LoadFromPic;
};

// HUD and character windows.
struct Hud {
  std::function<void()> UseOnSelf;
  std::function<void(int32_t)> UseOnGeneral;
  std::function<void()> UseOnClickedPlayer;
  std::function<void()> RefreshOwnPortraits;
  std::function<void()> RefreshAfterLevel;
  std::function<void(const std::string&, uint32_t)> MessageBox;  // text, milliseconds
  std::function<uint8_t()> CursorMode;
  std::function<void()> RefreshSkillWindows;
  // The emote window offers the special action of what the local player now wears.
  std::function<void()> RefreshSpecialAction;
  // The local player learnt the trading skill: the status panel's money-hub light.
  std::function<void()> TradingSkillLearned;
};

// Turn-based fight. Each handler checks its own cursor mode.
struct Fight {
  std::function<void()> PkClickedPlayer;
  std::function<void()> JoinClickedFight;
  std::function<void()> WatchClickedFight;
  // The rival attacks on a clicked player: organisation battle (two), city, preparation area, camp.
  std::function<void()> AttackClickedOrganRival;
  std::function<void()> AttackClickedOrganRival2;
  std::function<void()> AttackClickedCityRival;
  std::function<void()> AttackClickedPrepRival;
  std::function<void()> AttackClickedCampRival;
  std::function<void()> PkClickedNpc;
  std::function<void()> JoinClickedNpcFight;
};

// Party, items, chat, armies, game-master tools: their handlers on a clicked other player.
struct Others {
  std::function<void()> JoinClickedTeam;
  std::function<void()> InviteClickedPlayer;
  std::function<void()> TradeClickedPlayer;
  std::function<void()> GeneralTradeClickedPlayer;
  std::function<void()> PlusTradeClickedPlayer;
  std::function<void()> FriendClickedPlayer;
  std::function<void()> GmAskClickedPlayer;
  std::function<void()> GmMuteClickedPlayer;
  std::function<void()> GmUnmuteClickedPlayer;
  std::function<void()> ArmyClickedPlayer;
  std::function<void()> ShowArmyWindow;
  std::function<std::string(int32_t)> SkillName;
};

// What a figure is drawn with. The start-up leaves these empty and the figures draw through the
// sprite archives, the picture cache and the font; tests record the calls instead.
struct Drawing {
  // One layer: archive set ("002m"), figure id, sprite row, forced frame (255 none), blit mode,
  // level, colour, layer kind (6 for weapons); frame counter and position are the figure's.
  std::function<void(const char* Set, int32_t Id, uint8_t Row, THuman& Figure, uint8_t Force, int Mode,
                     uint8_t Alpha, uint32_t Colour, int LayerKind)>
      Layer;
  // A picture of the cache, or the band SrcY..SrcY + SrcHeight of it (SrcHeight 0: whole);
  // Blend 0 colour-keyed, 1 half-blended.
  std::function<void(int32_t Picture, int32_t X, int32_t Y, int Blend, int32_t SrcY, int32_t SrcHeight,
                     int32_t SrcWidth)>
      Picture;
  // The rectangle (SrcLeft, SrcTop, Width, Height) of a picture, colour-keyed.
  std::function<void(int32_t Picture, int32_t X, int32_t Y, int32_t SrcLeft, int32_t SrcTop, int32_t Width,
                     int32_t Height)>
      Piece;
  // Outlined 16-pixel text with its left edge at X.
  std::function<void(int32_t X, int32_t Y, const std::string& Text, uint32_t Colour)> Text;
  std::function<void(int32_t& Width, int32_t& Height)> ScreenSize;
};

// Parts of the scene built elsewhere: weather, the HUD's display filters and options, items, the
// map's ground objects, door lights and monsters, auras, horses and seats.
struct Scene {
  std::function<uint8_t()> WeatherBits;
  std::function<bool()> SceneHidden;  // a sport mini-game runs, or the head mark is on
  std::function<bool()> TopDialogShown;
  std::function<uint8_t()> FilterA;  // other players' names
  std::function<uint8_t()> FilterB;  // generals
  std::function<uint8_t()> ArenaOption;
  std::function<bool()> CompactOverlay;
  // The figure id of an item in body set 1 or 2 (1000: no graphic, also for unknown items).
  std::function<int32_t(uint16_t ItemId, uint8_t Set)> ItemFigure;
  std::function<std::string(uint16_t NpcNo)> NpcTitle;
  std::function<void()> DrawFlatThings;  // ground objects below state 3, then ground items
  std::function<void()> DrawTopThings;   // ground objects above state 3, banners, fireworks
  std::function<int32_t()> GroundObjectCount;
  // Ground object i (1-based): whether it stands in state 3, and its sort y.
  std::function<bool(int32_t, int32_t&)> StandingGroundObject;
  std::function<void(int32_t)> DrawGroundObject;
  // Door light i (1..30): whether there is one, and its screen point.
  std::function<bool(int32_t, int32_t&, int32_t&)> DoorLight;
  std::function<void(int32_t)> DrawDoorLight;
  std::function<THuman*(int32_t)> Monster;  // 1..100 of the map monster list
  std::function<bool()> AuraShown;          // the options' aura switch
  // The one-piece figure has the sprite row.
  std::function<bool(int32_t Figure, uint8_t Row)> HasRow;
  std::function<void(THuman&, bool Front)> Horse;
  std::function<void(THuman&)> Seat;  // the engine a seated figure sits on
};

// What the player's own records reach, in the order of the own record's steps: the item table, the
// world-player table, the connection controller's world entry and the per-user settings.
struct Records {
  std::function<int32_t(uint16_t ItemId)> EquipSlot;  // -1 for an unknown item
  std::function<int32_t(uint16_t ItemId)> ItemPicture;
  std::function<void(std::string_view Payload)> WorldPlayerRecord;  // another player's record
  std::function<void()> FirstEntry;                                 // remembers the account, saves config.ini
  std::function<void()> ResetBroadcast;            // the broadcast window, at the first entry
  std::function<bool(uint16_t Scene)> IsWarScene;  // an army battlefield
  std::function<void(uint16_t Scene)> SetSceneWeather;
  std::function<std::string(uint16_t Scene)> SceneName;  // the scene-set table's name
  std::function<void(uint8_t BodySet, uint16_t Body)> OwnWorldEntry;
  std::function<void(int32_t Code, uint32_t Group1, uint32_t Group2)> UnpackDye;
  std::function<void()> EnterWorld;
  std::function<void()> LayOutClouds;  // on the world map: laid out, drift 32, speeds 3
  std::function<void()> AskServerTime;
  std::function<void()> ClearForumLists;
  std::function<void()> MarkStatusPanel;
  std::function<void()> AfterEntry;  // the user folder and its settings, block list and mail
  std::function<void()> ClearChessFlag;
  std::function<void()> SendEntryMessages;  // 95/4 with a one-byte zero text, then 20/6
  std::function<void(const std::string&)> ModalMessage;
  std::function<void()> RecalcBonusAttrs;
};

// The map event engine and the walking code.
struct World {
  std::function<void(int32_t)> ClickNpc;  // map NPC number
  std::function<void()> WalkToMouse;
  std::function<void()> ClickEngine;  // the siege-engine handlers on a clicked engine
  std::function<void()> ClickForeignNpc;
  std::function<bool()> EventRunning;
  std::function<bool()> CanMoveNow;  // gathering, stalls, digging, windows
  // A message without fields of its own (39/50 leaving the production job).
  std::function<void(uint8_t Family, uint8_t SubCode)> SendMessage;
  // Sends 6/1 or 6/2 of the local player: facing row, target, id and level.
  std::function<void(uint8_t SubCode, uint8_t Row, int32_t X, int32_t Y, int32_t Id, uint16_t Level)>
      SendMove;
  // The server placed the local player: the connection forgets the position it reported last.
  std::function<void()> ForgetSentMove;
  // 32/2 (a pose started, with the facing row) and 32/3 (it ended) of the local player.
  std::function<void(uint8_t SubCode, uint8_t Row)> SendPose;
};

// What player figures reach of the general manager, the party, chat, titles, armies, sounds and
// the connection.
struct Players {
  // Rebuilds a general's bonus block, with or without the owner-only sources.
  std::function<void(TFollowNpc&, bool NoExtras)> RecalcGeneralBonus;
  // The stat calculator and a visible attribute window, for the local player's general.
  std::function<void(TFollowNpc&)> GeneralStatsChanged;
  // The status window shows this general id: refresh it (true) or clear it (false).
  std::function<void(int32_t GeneralId, bool StillThere)> StatusGeneralLeft;
  std::function<void(const std::string&)> PlaySound;
  std::function<void()> RefreshPartyWindow;
  std::function<void(const std::string& Name)> WhisperTo;
  // Message 3/0 with the presence reply byte, before entering the world.
  std::function<void(uint8_t Value)> SendPresence;
  std::function<bool()> BeforeWorldEntry;  // connected and not yet in the world
  // The title table: record of a title id (0 none), and a record's name.
  std::function<uint16_t(int16_t TitleId)> TitleRecord;
  std::function<std::string(uint16_t Record)> TitleName;
  std::function<bool()> TitleSwitch;  // the server shows titles
  // Message 67/3 with new costume flags (leaving costume mode).
  std::function<void(uint8_t Flags)> SendCostumeFlags;
  // The chat input's ban: 1, 2 chat, 3 the GM channel, 4 flooding.
  std::function<void(uint8_t Kind)> ChatBan;
  std::function<uint8_t()> ActivityType;  // the local player's activity (2 hides army emblems)
  // The emblem image of an army record at a screen point.
  std::function<void(int32_t ArmyRecord, int32_t X, int32_t Y)> DrawArmyEmblem;
  // A stall board (item or general stall) at its place, through the input device.
  std::function<void(TVenderItem&)> RenderBoard;
};

// The city manager and the shell's city-war boundary lines.
struct City {
  std::function<uint8_t(uint8_t CampByte, int32_t ArmyId)> WarSideOf;  // 1 defenders, 2 attackers
  std::function<uint8_t(uint16_t Scene, uint8_t Kind)> CityOfScene;    // city 1..5, 0 none
  std::function<uint8_t(uint8_t City)> GateByte;
  // Whether a map point lies past boundary line 1..4 of a city.
  std::function<bool(int32_t X, int32_t Y, int32_t City, int32_t Line)> BeyondLine;
};

// What the companion generals read of the options, the local player's state and the items.
struct General {
  std::function<bool()> OtherPlayersShown;  // the options' other-player display switch
  // The local player's collection and buff state that its fighting general shares.
  struct OwnerFacts {
    bool CollectionsOn = false;
    uint16_t CollectionEffectId = 0;
    int32_t CompletedCollections = 0;
    uint16_t CollectedStyleId = 0;
    int32_t CollectedItems = 0;
    const std::array<int32_t, 256>* BuffBlock = nullptr;
  };
  std::function<OwnerFacts()> Owner;
  // The fight-soul effects and set skills (1..3: id, level) of a general's fight-soul items.
  std::function<void(const THuman&, std::array<int32_t, 256>& Block,
                     std::array<std::pair<uint16_t, uint8_t>, 4>& Skills)>
      FightSoul;
};

inline Clock Clocks;
inline Players PlayerHooks;
inline General GeneralHooks;
inline City CityHooks;
inline Shell ShellHooks;
inline Pictures PictureHooks;
inline Hud HudHooks;
inline Fight FightHooks;
inline Others OtherHooks;
inline World WorldHooks;
inline Drawing DrawHooks;
inline Records RecordHooks;
inline Scene SceneHooks;

inline uint32_t Ticks() {
  return Clocks.Ticks ? Clocks.Ticks() : platform::GetTickCount();
}
inline double Now() {
  return Clocks.Now ? Clocks.Now() : platform::Now();
}
inline int32_t Random(int32_t n) {
  if (n <= 0) return 0;
  return Clocks.Random ? Clocks.Random(n) : std::rand() % n;
}
inline uint8_t GmKind(int32_t Id) {
  return ShellHooks.GmKindOf ? ShellHooks.GmKindOf(Id) : 0;
}
inline bool IsGmBody(int32_t Id) {
  const uint8_t k = GmKind(Id);
  return k == 2 || k == 3 || k == 4 || k == 6;
}
template <class R, class F, class... A>
R Ask(const F& f, R Default, A&&... a) {
  return f ? f(std::forward<A>(a)...) : Default;
}
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace character_seams
