#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class TForm1;
class TSe_Component;

// Set-up a row needs beyond its constructor and registration.
enum class FormSetUp : uint8_t {
  None,
  SkinList,               // the skin window: the skin list is read and skin 0 applied first of all
  MarqueeWidth,           // after registration: the drawing surface's width - 275 by 20
  NoticeBox,              // before registration: the "panel4-1" look, the interface stays drawn
  ShowServerList,         // after registration: the server list is shown
  NoClickPick,            // the clicked pick is set to none
  AfterPartyRoomManager,  // registered only once the party room manager exists
  RegistersDeferred,      // the party room manager: registers the rows waiting for it
};

// Builds one row's single instance into its global; returns the window to register, or nullptr
// for an object that is no window (yet).
using TFormBuild = TSe_Component* (*)(TForm1& Form);

struct TFormRow {
  uint8_t Group;  // 1..8; 9: after the groups
  const char* ClassName;
  bool Registered;
  FormSetUp SetUp;
  TFormBuild Build;  // nullptr: the class is not built yet and the row is skipped
};

// The windows and objects the loading thread builds, in creation order.
std::span<const TFormRow> GameFormTable();

// Builds the rows of one group in order and registers their windows. Throws what a constructor
// throws.
void BuildFormGroup(TForm1& Form, uint8_t Group);
// Builds the one row of Group named ClassName (the rows after the groups go one by one).
void BuildFormRow(TForm1& Form, uint8_t Group, const char* ClassName);

// The 100 archive names of picture family 0..4 (interface, item, NPC, map, menu), in order.
std::vector<std::string> PicturePackFamily(int family);

// Frees the windows the table built (before the registry goes).
void FreeGameForms();

// Calls into the login windows the table builds, set once they exist (LoginWiring, GateWiring).
struct TGameFormSeams {
  std::function<void()> ShowServerList;
  std::function<void()> ShowAgreement;            // the user agreement window
  std::function<void()> StartServerListDownload;  // the server-choice stage's download
};
inline TGameFormSeams GameFormSeams;
