#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The developers' debug form: builds numbered server test commands from typed fields, lists the
// local player's flag bits and role counters, and fills a test entry into a new-boss stage. No code
// shows it, and its family-200 requests never leave the client (the builder knows families up to
// 199). The controls are kept as their values.
class TDebugForm {
 public:
  // A command's template: empty when it refuses, nullopt when a field is no number (the click ends).
  using TTemplate = std::optional<std::string>;

  TDebugForm();
  void FormCreate();
  void btnSendClick();
  void SendCommand(int32_t Page, int32_t Number);
  void cbb1Change();
  void Log(const std::string& Line);
  void grp1_Btn1Click() { SendCommand(2, 1); }
  void grp1_Chk1Click() { SendCommand(2, 2); }
  void grp1_Btn3Click() { SendCommand(2, 3); }
  void grp1_Btn2Click();
  void grp1_Btn4Click() { grp1_mmo1.clear(); }
  // The status dump of command 13.
  void DumpStatus();

  // Page "基本".
  std::vector<std::string> cbb1Items;
  int32_t cbb1ItemIndex = -1;
  std::array<std::string, 4> edt{};  // edt1..edt4
  std::string lbl2;
  bool PickersVisible = false;
  uint16_t Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0;  // DataPicker, TimePicker
  std::vector<std::string> mmo1;
  // Page "戰鬥".
  std::string grp1_edtM;
  std::array<std::string, 10> NpcEdits{};       // grp1_edt1..9, grp1_edtA
  std::array<std::string, 10> PositionEdits{};  // grp1_edtB..grp1_edtK
  std::string grp1_edtL = "0";                  // the boss level
  std::string grp1_edtN;                        // the talk id
  bool grp1_Chk1 = true;
  std::vector<std::string> grp1_mmo1;
  // The last request: the command number and its template.
  std::string Payload;

 private:
  std::array<std::vector<std::function<TTemplate()>>, 3> commands_;
  TTemplate StageEntry() const;
};

inline std::unique_ptr<TDebugForm> DebugForm;
