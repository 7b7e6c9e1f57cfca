/*
 * Keeps the settings of two ini files in memory: the constructor reads config.ini, and
 * LoadPlayerSettings reads the character's file once the controller holds a user folder. Loading
 * replaces missing or out-of-range values by defaults or limits, so most fields can be used
 * without further checks. Saving writes the fields back under the same sections, after asking the
 * windows for their current values. A load that meets an unreadable file records this, and the
 * matching save then refuses to write.
 */
#include "shell/ConfigManage.h"

#include <filesystem>
#include <system_error>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "shell/FCtrl.h"
#include "shell/SharedUtils.h"

std::unique_ptr<TConfigManage> ConfigManage;

const char* const FileNameForbiddenChars[10] = {"", "/", "\\", ":", "*", "?", "\"", "<", ">", "|"};

int ClampInt(int value, int low, int high) {
  if (value < low) value = low;
  if (value > high) value = high;
  return value;
}

namespace {

// Removes the forbidden characters (single-byte characters only) and every "..".
std::string CleanFolderName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // A Big5 pair is copied whole and untested, because its second byte can have the code of a
    // forbidden character such as the backslash or the bar. A lead byte at the very end has no
    // partner and is tested like a single character.
    if (rtl::IsBig5Lead(c) && i + 1 < name.size()) {
      out += name[i];
      out += name[++i];
      continue;
    }
    bool forbidden = false;
    for (int k = 1; k <= 9; ++k)
      if (c == static_cast<unsigned char>(FileNameForbiddenChars[k][0])) forbidden = true;
    if (!forbidden) out += name[i];
  }
  // This must follow the filter, since dropping a character can bring two dots together: "a.:.b"
  // first becomes "a..b" and then "ab". The search starts again from the front after each cut, so
  // "...." disappears in two steps.
  for (size_t at; (at = out.find("..")) != std::string::npos;) out.erase(at, 2);
  // An odd run such as "..." is cut to a single dot, which as a path part would mean the current
  // folder.
  if (out == ".") out.clear();
  return out;
}

std::string Numbered(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

}  // namespace

// Each name is cleaned by itself before the separators are added, so the only single-byte
// backslashes in the result are the two written here: "A:1" and "B?" give "User\A1\B".
std::string BuildPlayerFolder(const std::string& serverName, const std::string& characterName) {
  return "User\\" + CleanFolderName(serverName) + "\\" + CleanFolderName(characterName);
}

// ---- config.ini ------------------------------------------------------------------------------

TConfigManage::TConfigManage() : programFolder_(ProgramFolder()) {
  LoadConfig();
}

// The player's file is saved only while the controller still exists and reports being in the
// world, so this object has to be destroyed before the controller is cleared.
TConfigManage::~TConfigManage() {
  SaveConfig();
  if (FCtrl && FCtrl->InWorld) SavePlayerSettings();
}

// An existing file is used under the path the resolver reports; the plain path serves only when
// none is found, so that a save has somewhere to write.
std::string TConfigManage::ConfigPath() const {
  if (auto found = platform::ResolveExisting(programFolder_, "config.ini")) return *found;
  return programFolder_ + "config.ini";
}

// Clears the fields and then reads them all again, so a second call drops changes that were not
// saved.
void TConfigManage::LoadConfig() {
  Chinese_type = FullScreen = GpsVer = 0;
  ScreenWidth = ScreenHeight = 0;
  ReadAgree = Ser_DBIdx = Ser_DBTopLineOnlist = Ser_SerIdx = Ser_SerTopLineOnlist = 0;
  for (auto& id : SaveID) id.clear();

  const platform::IniFile ini(ConfigPath());
  configUnreadable_ = ini.Unreadable();
  if (configUnreadable_) Memo1.Add("config.ini could not be read; defaults are used and it is kept as it is");
  // The number is cut to one byte before the test, so -1 in the file arrives as 255 and -2 as 254,
  // and both turn into 1.
  Chinese_type = static_cast<uint8_t>(ini.ReadInteger("System", "Chinese_type", 1));
  if (Chinese_type == 254 || Chinese_type == 255) Chinese_type = 1;
  FullScreen = static_cast<uint8_t>(ini.ReadInteger("System", "FullScreen", 2));
  if (FullScreen != 1 && FullScreen != 2) FullScreen = 2;
  // Only a stored 1 selects 800 by 600; any other number, or none, gives 1024 by 768.
  const bool small = ini.ReadInteger("System", "ScreenSize", 0) == 1;
  ScreenWidth = small ? 800 : 1024;
  ScreenHeight = small ? 600 : 768;
  // A missing entry reads as 0, which counts as another version, so the map cache is dropped in
  // that case too.
  GpsVer = static_cast<uint8_t>(ini.ReadInteger("System", "GpsVer", 0));
  if (GpsVer != 2) {
    // The map cache of another version is dropped; the file keeps the old number until saved.
    DeleteFolderInside("Public", "Public\\Map");
    GpsVer = 2;
  }
  ReadAgree = ini.ReadInteger("System", "ReadAgree", 0);
  Ser_DBIdx = ini.ReadInteger("Login", "Ser_DBIdx", 0);
  Ser_DBTopLineOnlist = ini.ReadInteger("Login", "Ser_DBTopLineOnlist", 0);
  Ser_SerIdx = ini.ReadInteger("Login", "Ser_SerIdx", 0);
  Ser_SerTopLineOnlist = ini.ReadInteger("Login", "Ser_SerTopLineOnlist", 0);
  for (int n = 1; n <= 10; ++n) SaveID[n] = ini.ReadString("SaveID", Numbered("ID", n), "");
}

// Returns false without touching the file when the last load could not read it, and also when the
// write itself fails.
bool TConfigManage::SaveConfig() {
  if (configUnreadable_) return false;
  platform::IniFile ini(ConfigPath());
  ini.WriteInteger("System", "Chinese_type", Chinese_type);
  ini.WriteInteger("System", "FullScreen", FullScreen);
  // The exact pair 1024 by 768 is stored as 0; any other size is stored as 1 and comes back as 800
  // by 600.
  ini.WriteInteger("System", "ScreenSize", ScreenWidth == 1024 && ScreenHeight == 768 ? 0 : 1);
  ini.WriteInteger("System", "GpsVer", GpsVer);
  ini.WriteInteger("System", "ReadAgree", ReadAgree);
  for (int n = 1; n <= 10; ++n) ini.WriteString("SaveID", Numbered("ID", n), SaveID[n]);
  ini.WriteInteger("Login", "Ser_DBIdx", Ser_DBIdx);
  ini.WriteInteger("Login", "Ser_DBTopLineOnlist", Ser_DBTopLineOnlist);
  ini.WriteInteger("Login", "Ser_SerIdx", Ser_SerIdx);
  ini.WriteInteger("Login", "Ser_SerTopLineOnlist", Ser_SerTopLineOnlist);
  if (ini.Save()) return true;
  Memo1.Add("config.ini could not be saved");
  return false;
}

// Converts on the way out as well, because LoadConfig keeps the entries in the letter case found
// in the file.
std::string TConfigManage::GetSavedId(int n) const {
  if (n < 1 || n > 10) return {};
  return rtl::AnsiUpperCase(SaveID[n]);
}

// Puts the account in front and lets the others move down without a second copy of it: with A, B,
// C stored, remembering "b" gives B, A, C. An empty account changes nothing.
void TConfigManage::RememberId(const std::string& account) {
  if (account.empty()) return;
  const std::string name = rtl::AnsiUpperCase(account);
  // One place more than is kept: the new name and ten old ones can all be gathered, and the copy
  // back then leaves out the oldest.
  std::string list[11];
  int count = 0;
  list[count++] = name;
  for (int n = 1; n <= 10 && count < 11; ++n)
    if (SaveID[n] != name) list[count++] = SaveID[n];
  // Places beyond count are emptied; this happens when the name stood in the old list more than
  // once, which leaves fewer than ten entries.
  for (int n = 1; n <= 10; ++n) SaveID[n] = n - 1 < count ? list[n - 1] : std::string();
}

// ---- PlayerSetInfo.ini -----------------------------------------------------------------------

namespace {
constexpr int kScreenHeightMargin = 150;
constexpr int kHotBarMargin = 44;

// Positions 1..7 with qualities 1..3 fill entries 0..20 of QuickSell; position 2 with quality 3
// gives 3 * 1 + 2 = 5. The three index functions must keep to separate ranges that end below
// QuickSellCount.
int QuickSellEquipIndex(int position, int quality) {
  return 3 * (position - 1) + (quality - 1);
}
// Follows the equipment block: kinds 1..5 fill entries 21..35, and kind 5 with quality 3 gives 21
// + 12 + 2 = 35.
int QuickSellAccIndex(int kind, int quality) {
  return 21 + 3 * (kind - 1) + (quality - 1);
}
// Groups 1..3 take entries 36..38, the last of the 39.
int QuickSellItemIndex(int group) {
  return 36 + group - 1;
}
// Joins the numbers with an underscore, as in "QuickSellEquic2_3"; load and save both build their
// keys here, so a changed format would lose the stored choices.
std::string QuickSellKey(const char* prefix, int n, int m) {
  return prefix + std::to_string(n) + "_" + std::to_string(m);
}
}  // namespace

// An empty result means that there is no user folder yet or that the resolver gave no path. For
// reading, the file must already exist; for writing, it need not.
std::string TConfigManage::PlayerSettingsPath(bool forWrite) const {
  if (!FCtrl || FCtrl->UserFolder.empty()) return {};
  const std::string windowsPath = FCtrl->UserFolder + "\\PlayerSetInfo.ini";
  const auto path = forWrite ? platform::ResolveForWrite(programFolder_, windowsPath)
                             : platform::ResolveExisting(programFolder_, windowsPath);
  return path.value_or(std::string());
}

// The controller's user folder must be set before this call; without it, or without a file, every
// value takes its default. All fields are reset first so that nothing of a previous character
// remains, and the mission count below relies on starting from 0.
void TConfigManage::LoadPlayerSettings() {
  ConfirmTeam = ConfirmFriend = ConfirmArmy = ConfirmTrade = false;
  MinimapScale = 0;
  for (auto& h : HelpOnce) h = 0;
  for (auto& q : QuickSell) q = 0;
  WindowSettings = TPlayerWindowSettings{};

  const std::string path = PlayerSettingsPath(false);
  platform::IniFile ini = path.empty() ? platform::IniFile() : platform::IniFile(path);
  // The path is kept instead of a plain flag, so that one character's unreadable file does not
  // block saving in another character's folder.
  unreadablePlayerSettings_ = ini.Unreadable() ? path : std::string();
  if (ini.Unreadable()) Memo1.Add("PlayerSetInfo.ini could not be read; defaults are used and it is kept");
  TPlayerWindowSettings& w = WindowSettings;

  for (int n = 1; n <= 9; ++n) {
    if (n == 7) continue;
    w.ChannelListen[n] = ini.ReadBool("Channel", Numbered("Channel_isListen", n), true);
    // A channel's default colour is its own number, except that channel 9 gets 10.
    w.ChannelColor[n] =
        static_cast<uint8_t>(ini.ReadInteger("Channel", Numbered("Channel_Color", n), n == 9 ? 10 : n));
  }
  w.InfoDisplayA = ClampInt(ini.ReadInteger("Set", "infoDisPlayA", 1), 1, 6);
  w.InfoDisplayB = ClampInt(ini.ReadInteger("Set", "infoDisplayB", 1), 1, 6);
  w.MusicVolume = ClampInt(ini.ReadInteger("Set", "MusicVolume", 5), 0, 10);
  w.SoundVolume = ClampInt(ini.ReadInteger("Set", "SoundVolume", 5), 0, 10);
  w.AutoConnect = ini.ReadBool("Set", "AutoConnect", false);
  w.ShowBodyLight = ini.ReadBool("Set", "ShowBodyLight", true);
  for (int n = 0; n <= 9; ++n) {
    const int v = ini.ReadInteger("Emotion", Numbered("emotion", n), -1);
    // 99 is a value of its own and passes unchanged; anything else is held to -1..49, so 60
    // becomes 49.
    w.Emotion[n] = v == 99 ? 99 : ClampInt(v, -1, 49);
  }
  w.MsgWidth = ClampInt(ini.ReadInteger("MsgSize", "MsgWidth", 300), 100, 700);
  w.MsgHeight = ClampInt(ini.ReadInteger("MsgSize", "MsgHeight", 150), 100, 500);
  w.MsgLeft = ClampInt(ini.ReadInteger("MsgSize", "MsgLeft", 0), 0, 700);
  // The default depends on the screen height that LoadConfig has set: 600 - 150 gives 450, while
  // 768 - 150 gives 618 and is held at 500.
  w.MsgTop = ClampInt(ini.ReadInteger("MsgSize", "MsgTop", ScreenHeight - kScreenHeightMargin), 0, 500);
  w.FormMode = ClampInt(ini.ReadInteger("MsgSize", "FormMode", 0), 0, 2);
  w.SysMsgHeight = ClampInt(ini.ReadInteger("MsgSize", "sysMsgHeight", 150), 100, 500);
  w.AddWarMsg = ini.ReadBool("MsgSize", "AddWarMsg", true);
  // By default the bar starts 44 pixels in from the right edge: 980 on the wide screen, 756 on the
  // small one.
  w.HotPosX = ini.ReadInteger("HotPos", "HotPosX", ScreenWidth - kHotBarMargin);
  w.HotPosY = ini.ReadInteger("HotPos", "HotPosY", 75);
  w.HotKind = ini.ReadBool("HotPos", "HotKind", false);
  w.HotMini = ini.ReadBool("HotPos", "HotMini", false);
  ConfirmTeam = ini.ReadBool("Confirmed", "Team", true);
  ConfirmFriend = ini.ReadBool("Confirmed", "Friend", true);
  ConfirmArmy = ini.ReadBool("Confirmed", "Army", true);
  ConfirmTrade = ini.ReadBool("Confirmed", "Trade", true);
  w.CreditTrade = ini.ReadBool("Confirmed", "CreditTrade", true);
  w.Slot = ini.ReadBool("Confirmed", "Slot", true);
  w.TradeMenu = ini.ReadBool("Confirmed", "TradeMenu", true);
  MinimapScale = ini.ReadInteger("Gps", "Ratio", 4);
  HelpOnce[1] = ini.ReadBool("IsReadHelp", "TrashCan", false);
  HelpOnce[2] = ini.ReadBool("IsReadHelp", "Alchemy", false);
  for (int n = 1; n <= 5; ++n) {
    const auto raw = static_cast<uint16_t>(ini.ReadInteger("MsnISP", Numbered("MsnID", n), 0));
    // A raw 0 means that no entry was stored. It has to be caught before the mask is applied, or
    // the mask itself would be taken for a mission number.
    if (raw == 0) continue;
    const auto mission = static_cast<uint16_t>(raw ^ (n % 2 ? MissionMasks.OddMask : MissionMasks.EvenMask));
    // An empty slot is stored as the bare mask and becomes 0 here. A stored 23097 (0x5A39) in slot
    // 1 gives 0x5A39 ^ 0x5A3C = 5.
    if (mission == 0) continue;
    // Missions keep their slot numbers, so there may be gaps; the count tells how many slots are
    // filled, not which is the last.
    w.TrackedMissions[n] = mission;
    ++w.TrackedMissionCount;
  }
  for (int n = 1; n <= 7; ++n)
    for (int m = 1; m <= 3; ++m)
      QuickSell[QuickSellEquipIndex(n, m)] =
          ini.ReadBool("QuickSellEquic", QuickSellKey("QuickSellEquic", n, m), false);
  for (int n = 1; n <= 5; ++n)
    for (int m = 1; m <= 3; ++m)
      QuickSell[QuickSellAccIndex(n, m)] =
          ini.ReadBool("QuickSellAcc", QuickSellKey("QuickSellAcc", n, m), false);
  for (int n = 1; n <= 3; ++n)
    QuickSell[QuickSellItemIndex(n)] = ini.ReadBool("QuickSellItem", Numbered("QuickSellItem", n), false);
}

// Returns false without writing when there is no user folder, when the resolver refuses the path,
// or when this same file could not be read at the last load. Otherwise it creates the folder,
// collects the windows' values and writes everything.
bool TConfigManage::SavePlayerSettings() {
  if (!FCtrl || FCtrl->UserFolder.empty()) return false;
  const auto folder = platform::ResolveForWrite(programFolder_, FCtrl->UserFolder);
  const std::string path = PlayerSettingsPath(true);
  if (!folder || path.empty()) {
    Memo1.Add("Player folder refused: " + FCtrl->UserFolder);
    return false;
  }
  if (!unreadablePlayerSettings_.empty() && unreadablePlayerSettings_ == path) return false;
  std::error_code ec;
  // The form with an error code does not throw, so a folder that cannot be created does not end
  // the program here.
  std::filesystem::create_directories(*folder, ec);
  // Cached path results may date from before the folders were created, so they are dropped.
  platform::InvalidatePathCache(programFolder_);

  // Has to run before any window value is written; with no gatherer set, the values last held in
  // WindowSettings are saved.
  if (GatherWindowSettings) GatherWindowSettings(WindowSettings);
  TPlayerWindowSettings& w = WindowSettings;
  platform::IniFile ini(path);
  for (int n = 1; n <= 9; ++n) {
    if (n == 7) continue;
    ini.WriteBool("Channel", Numbered("Channel_isListen", n), w.ChannelListen[n]);
    ini.WriteInteger("Channel", Numbered("Channel_Color", n), w.ChannelColor[n]);
  }
  ini.WriteInteger("Set", "infoDisplayA", w.InfoDisplayA);
  ini.WriteInteger("Set", "infoDisplayB", w.InfoDisplayB);
  ini.WriteInteger("Set", "musicVolume", w.MusicVolume);
  ini.WriteInteger("Set", "soundVolume", w.SoundVolume);
  // Stored as false whatever the field holds, so a true value in the file lasts only until the
  // next save.
  ini.WriteBool("Set", "AutoConnect", false);
  ini.WriteBool("Set", "ShowBodyLight", w.ShowBodyLight);
  for (int n = 0; n <= 9; ++n) ini.WriteInteger("Emotion", Numbered("emotion", n), w.Emotion[n]);
  // The gatherer leaves mode 3 before it reports; this only keeps a stray 3 out of the file.
  if (w.FormMode == 3) w.FormMode = 0;
  ini.WriteInteger("MsgSize", "MsgWidth", w.MsgWidth);
  ini.WriteInteger("MsgSize", "MsgHeight", w.MsgHeight);
  ini.WriteInteger("MsgSize", "MsgLeft", w.MsgLeft);
  ini.WriteInteger("MsgSize", "MsgTop", w.MsgTop);
  ini.WriteInteger("MsgSize", "FormMode", w.FormMode);
  ini.WriteInteger("MsgSize", "sysMsgHeight", w.SysMsgHeight);
  ini.WriteBool("MsgSize", "AddWarMsg", w.AddWarMsg);
  ini.WriteInteger("HotPos", "HotPosX", w.HotPosX);
  ini.WriteInteger("HotPos", "HotPosY", w.HotPosY);
  ini.WriteBool("HotPos", "HotKind", w.HotKind);
  ini.WriteBool("HotPos", "HotMini", w.HotMini);
  ini.WriteBool("Confirmed", "Team", ConfirmTeam);
  ini.WriteBool("Confirmed", "Friend", ConfirmFriend);
  ini.WriteBool("Confirmed", "Army", ConfirmArmy);
  ini.WriteBool("Confirmed", "Trade", ConfirmTrade);
  ini.WriteBool("Confirmed", "CreditTrade", w.CreditTrade);
  ini.WriteBool("Confirmed", "Slot", w.Slot);
  ini.WriteBool("Confirmed", "TradeMenu", w.TradeMenu);
  ini.WriteInteger("Gps", "Ratio", MinimapScale);
  ini.WriteBool("IsReadHelp", "TrashCan", HelpOnce[1] != 0);
  ini.WriteBool("IsReadHelp", "Alchemy", HelpOnce[2] != 0);
  // Outside the world this save leaves the mission entries alone, so an empty tracking list does
  // not replace the stored one.
  if (FCtrl->InWorld) {
    for (int n = 1; n <= 5; ++n) {
      const uint16_t mask = n % 2 ? MissionMasks.OddMask : MissionMasks.EvenMask;
      // The same XOR that loading undoes: mission 5 in slot 1 is stored as 23097, and an empty
      // slot as the mask, 23100.
      ini.WriteInteger("MsnISP", Numbered("MsnID", n), static_cast<uint16_t>(w.TrackedMissions[n] ^ mask));
    }
  }
  for (int n = 1; n <= 7; ++n)
    for (int m = 1; m <= 3; ++m)
      ini.WriteBool("QuickSellEquic", QuickSellKey("QuickSellEquic", n, m),
                    QuickSell[QuickSellEquipIndex(n, m)] != 0);
  for (int n = 1; n <= 5; ++n)
    for (int m = 1; m <= 3; ++m)
      ini.WriteBool("QuickSellAcc", QuickSellKey("QuickSellAcc", n, m),
                    QuickSell[QuickSellAccIndex(n, m)] != 0);
  for (int n = 1; n <= 3; ++n)
    ini.WriteBool("QuickSellItem", Numbered("QuickSellItem", n), QuickSell[QuickSellItemIndex(n)] != 0);
  if (ini.Save()) return true;
  Memo1.Add("PlayerSetInfo.ini could not be saved");
  return false;
}
