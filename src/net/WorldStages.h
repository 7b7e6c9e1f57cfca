#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// State the world messages read, staged by their owners (map and event engine, characters and
// parties, the HUD). Owners keep these current or fill them just before asking for a message.

// A map position in pixels.
struct TMapPoint {
  uint16_t X = 0;
  uint16_t Y = 0;
  bool operator==(const TMapPoint&) const = default;
};

// The event manager's request values (map events, zones, dialogue options) and its NPC figures.
struct TEventManageStage {
  uint8_t RequestKind = 0;  // 1 NPC click, 3 other event start
  uint16_t EventRoleIndex = 0;
  uint8_t ZoneKind = 4;  // 4, or 8 for the second zone list
  uint16_t ZoneIndex = 0;
  uint8_t DialogueOption = 0;  // 20, 21 and up
  bool Waiting = false;        // set by the builder after 20/1, 20/3, 20/4 and 20/6
  struct Figure {
    bool Exists = false;
    int32_t Id = 0;
    uint8_t State = 0;
  };
  std::vector<Figure> Figures;  // slot n is Figures[n - 1]
  int FigureCount = 0;
};

// The local player object.
struct TLocalPlayerStage {
  int32_t Id = 0;
  uint8_t Level = 0;
  uint8_t StateByte = 0;  // 2: busy, map-event requests are not sent
  uint8_t GmKind = 0;     // 0 an ordinary account
  uint8_t Facing = 0;
  // The movement report: what goes out next, and what went out last (the builder updates it).
  TMapPoint Report;
  uint8_t ReportFacing = 0;
  std::optional<TMapPoint> LastReported;
  uint8_t PromptAnswer = 0;  // 21/x: 1 yes, 2 no
  int32_t PartyFirstValue = 0;
  uint8_t TradeRequestValue = 0;  // 25/41
  // The army workshop record (39/20) and army-stock record (39/52, 39/53).
  uint16_t WorkshopValue = 0;
  uint8_t WorkshopByte1 = 0;
  uint8_t WorkshopByte2 = 0;
  uint8_t StockValue1 = 0;
  uint8_t StockValue2 = 0;
};

// The party manager, its answer menus and the team window.
struct TTeamStage {
  int32_t ClickedId = 0;  // 13/1, 13/7
  uint8_t JoinAnswer = 0;
  int32_t AskingId = 0;
  uint8_t InviteAnswer = 0;  // 1 accept, 2 refuse, 3 no answer in time
  int32_t InvitingId = 0;
  int32_t ChosenGeneralId = 0;   // general at the chosen roster place (13/5, 13/6, 13/9)
  int32_t SecondGeneralId = 0;   // 13/10
  uint8_t RosterPlace = 0;       // 15/2, 15/6
  std::string NewName;           // 15/6
  int32_t RequestGeneralId = 0;  // 19/1
  int32_t RidingGeneralId = 0;   // 15/4
};

// HUD windows: transformation, attribute points, emotes, the hot-key bar, the pick index.
struct THudStage {
  uint16_t BodyValue1 = 0;  // 5/1
  uint16_t BodyValue2 = 0;
  std::array<uint16_t, 6> PlayerAttributes{};  // 8/3
  uint16_t GeneralSlot = 0;                    // 8/4: roster slot 1 to 4
  std::array<uint16_t, 6> GeneralAttributes{};
  uint8_t EmoteNumber = 0;
  // 40/1: the changed hot-key slot.
  uint8_t HotKeySlot = 0;
  uint16_t HotKeyContent = 0;
  uint8_t HotKeyContentKind = 0;
  // 23/20: a hot-key entry used on a target.
  uint8_t UseKind = 0;
  uint16_t UseNumber = 0;
  uint8_t UseTargetKind = 0;  // 2 self, 4 a general
  uint8_t UseTargetIndex = 0;
  int32_t UseTargetId = 0;
  int32_t PickedFigureId = 0;  // 49/1
};
