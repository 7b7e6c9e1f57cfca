#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "missions/HelpFile.h"
#include "widgets/Se_Form.h"

class TLH_TabButton;
class TSM_Memo;
class TSe_Button;
class TSe_ScrollButton;
class TSe_SelectText;

// The online help window: four tabs — the pending mission prompts, beginner help, system help and
// game descriptions — read from the text files of "txt\Help" each time it opens. Chapters lead to
// sections and sections to their text (the descriptions go from chapter straight to text). Other
// windows open it at fixed pages; a window it was opened for comes back when it closes.
class TSM_OnLineTip : public TSe_Form {
 public:
  // The eight files, in the order of the tabs: chapter, section and text files of tabs 2 and 3,
  // then the chapter and text files of tab 4.
  enum FileId { kNewBieA, kNewBieB, kNewBieC, kSystemA, kSystemB, kSystemC, kDescA, kDescB, kFileCount };

  explicit TSM_OnLineTip(std::string ProgramFolder);
  ~TSM_OnLineTip() override;

  void Show() override;
  void Hide() override;

  void SelectTab(int32_t Tab);
  void SelectChapter(int32_t Index);
  void ShowSection(int32_t Index);
  void Back();
  // Chapter and section from 1.
  void ShowPage(int32_t Tab, int32_t Chapter, int32_t Section);
  // Shows the window (reloaded) at a page.
  void ShowHelpPage(int32_t Tab, int32_t Chapter, int32_t Section);
  // The legal-name help; Form comes back when the help closes.
  void ShowUndeviatingHelp(TSe_GrBasic* Form);
  // Topics 1 and 2 open their page the first time only; topic 0 just shows the window.
  void ShowHelpOnce(int32_t Topic);
  void ReloadFiles();
  // A line of the prompt tab (the prompt window adds them while the files reload).
  void AddPromptTitle(const std::string& Title) { PromptTitles.push_back(Title); }

  const THelpFile& File(FileId Id) const { return Files[Id]; }

  uint8_t Tab = 1;
  int32_t ChapterOffset = 0;
  std::vector<std::string> PromptTitles;
  std::array<THelpFile, kFileCount> Files;
  TSe_GrBasic* ReturnForm = nullptr;

  std::array<TLH_TabButton*, 4> Tabs{};
  TSe_SelectText* ChapterList = nullptr;
  TSe_SelectText* SectionList = nullptr;
  TSM_Memo* Memo = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* BackButton = nullptr;
  TSe_Button* CloseButton = nullptr;

  // The pending prompts: FillPrompts refills the prompt tab (through AddPromptTitle), ShowPrompt
  // opens one; the help-once flags live in the settings. Set by the wiring.
  std::function<void()> FillPrompts;
  std::function<void(int32_t Index)> ShowPrompt;
  std::function<bool(int32_t Topic)> HelpOnceDone;
  std::function<void(int32_t Topic)> MarkHelpOnce;

 private:
  void ShowMemo(const THelpFile& Index, int32_t Entry, const THelpFile& Text);
  void ShowChapterList();

  std::string programFolder_;
};

inline std::unique_ptr<TSM_OnLineTip> SM_OnLineTip;
