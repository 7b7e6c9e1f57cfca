#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"

class TSe_FixedButton;
class TSe_SelectText;

// The skin chooser: lists the skins of the skin list file (a display name, a text colour and a
// picture folder each) and on a choice points the picture cache at the skin's folders, gives
// every window the skin's colour and reloads the pictures.
class TSe_SkinSelectForm : public TSe_Form {
 public:
  TSe_SkinSelectForm();

  // Reads the list at Path below ProgramFolder (a missing file lists nothing). A skin whose folder
  // is missing is left out; a colour line that is no number ends the list there with a memo line.
  void LoadSkinList(const std::string& ProgramFolder, const std::string& Path);
  void ApplySkin(int32_t Index);
  void ChooseSkin(int32_t Index);
  void Layout();
  int32_t SkinCount() const { return static_cast<int32_t>(Folders.size()); }

  // The second folder of a skin: every "Skins" (exact case) becomes "Skins2".
  static std::string SecondFolderOf(const std::string& Folder);

  void Paint() override;

  TSe_SelectText* NameList = nullptr;
  std::vector<std::string> Folders;
  std::vector<uint16_t> Colors;
  int32_t CurrentSkin = 0;
  TSe_panel* Panel = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* BottomButton = nullptr;
  int32_t TitleIcon = -1;

 private:
  // Steps shared by applying and choosing: folders and colour.
  void PointAt(int32_t Index);
};

inline std::unique_ptr<TSe_SkinSelectForm> SkinChooser;
