#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct rCityState {
  uint8_t CityByte = 0;
  uint8_t SiegeState = 0;  // 1 while the city's war runs
  std::string OwnerName;
  uint32_t OwnerArmyId = 0;
  int32_t OwnerEnsignIndex = -1;
  uint8_t OwnerCamp = 0;
  int32_t CampColour = 0;  // $00BBGGRR
};

// The city war: who owns the five cities, the current siege record that decides a side, the gate
// durability, and the server's siege broadcasts, refusals and city information (family 41).
class TCityManage {
 public:
  static constexpr int kCities = 5;
  // Match kinds of CityOfScene.
  enum : uint8_t { kMainScene = 3, kWarScene = 10, kAnyScene = 250 };

  int32_t SiegeArmyId = 0;
  uint8_t SiegeCamp = 0;
  uint8_t GateDurability = 0;
  std::array<rCityState, kCities + 1> Cities{};  // 1..5

  // ---- Queries ----
  static uint8_t CityOfScene(uint16_t Scene, uint8_t Kind);
  uint8_t WarSideOf(uint8_t CampByte, int32_t ArmyId) const;
  bool CanPlaceSiegeObject(uint8_t CampByte, int32_t ArmyId) const;
  bool IsOwnCity(uint8_t City) const;
  int32_t OwnedCityCount() const;
  // The camp's name (0 東漢 .. 4 黃巾) and colour; empty and 0 outside 0..4.
  static std::string CampName(uint8_t Camp);
  static int32_t CampColourOf(uint8_t Camp);

  // ---- Family 41, each given the payload from the sub-code on ----
  void ReceiveSiegeRecord(std::string_view Payload);
  void ReceiveCityStates(std::string_view Payload);
  static void ReceiveCityRefusal(std::string_view Payload);
  static void ReceiveSiegeBroadcast(std::string_view Payload);
  static void ShowEngineBounty(std::string_view Payload);
  static void ReceiveCityInfo(std::string_view Payload);
  void ShowCityOwners() const;
  static void ReceiveCityWarPlayers(std::string_view Payload);
  static void ReceiveSiegeNews(std::string_view Payload);
  void ReceiveGateDurability(std::string_view Payload);
};

inline std::unique_ptr<TCityManage> CityManage;
