#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/LH_Form.h"
#include "widgets/Se_Editor.h"

class TSe_ScrollButton;

class TSe_FixedButton;

// The create-room dialog: two options, OK creates the room with the chosen one.
class TCreateRoomAskForm : public TLH_Form {
 public:
  TCreateRoomAskForm();
  void Show() override;
  void Paint() override;
  void Choose(uint8_t Option);

  std::array<uint8_t, 2> Chosen{};
  std::array<TSe_FixedButton*, 2> Radios{};
  TSe_FixedButton *OkButton = nullptr, *CancelButton = nullptr;
};

// A question of up to three lines with an OK and a Cancel callback.
class TRoomAskForm : public TLH_Form {
 public:
  TRoomAskForm();
  void Ask(const std::string& Line1, const std::string& Line2, std::function<void()> OnOk,
           std::function<void()> OnCancel, const std::string& Line3 = {});
  void Paint() override;
  void Ok();
  void Cancel();

  std::array<std::string, 3> Lines;
  std::function<void()> OkCallback, CancelCallback;
  TSe_FixedButton *OkButton = nullptr, *CancelButton = nullptr;
};

// The room password editor: four digits at most.
class TEnterRoomPassword_Editer : public TSe_Editor {
 public:
  explicit TEnterRoomPassword_Editer(TSe_GrBasic* Parent = nullptr);
};

// The password prompt of a locked room.
class TEnterRoomAskForm : public TLH_Form {
 public:
  TEnterRoomAskForm();
  void Show() override;
  void Paint() override;
  void FocusEditor();
  void Send();

  std::string Title;
  std::string ErrorLine;
  TEnterRoomPassword_Editer* Editor = nullptr;
  TSe_FixedButton *OkButton = nullptr, *CancelButton = nullptr;
};

inline std::unique_ptr<TCreateRoomAskForm> CreateRoomAskForm;
inline std::unique_ptr<TRoomAskForm> RoomAskForm;
inline std::unique_ptr<TEnterRoomAskForm> EnterRoomAskForm;

// Draws text centred on Cx at 8 px a byte (16-px font unless Small).
void PartyRoomCentred(int32_t Cx, int32_t Y, const std::string& Text, uint32_t Colour, uint32_t Outline = 0,
                      bool Small = false);
// A fixed button of that picture at (X, Y), a child of Parent.
TSe_FixedButton* PartyRoomButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y,
                                 int32_t W = 73, int32_t H = 25);
// The up ("btn_Bar2" at UpY) and down ("btn_Bar1" at DownY) arrows of a list's scroll bar at X:
// each steps the bar one line and refills the list.
std::array<TSe_FixedButton*, 2> PartyRoomStepButtons(TSe_GrBasic* Parent, TSe_ScrollButton* Scroll, int32_t X,
                                                     int32_t UpY, int32_t DownY,
                                                     std::function<void()> Refill);
// Draws the picture of that name at (X, Y); nothing when it is missing.
void PartyRoomPicture(const std::string& Name, int32_t X, int32_t Y);
