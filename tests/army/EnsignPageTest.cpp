// Page 8 of the army window: strokes and shapes through the mouse steps, the palette and the
// sample strip, the sample folders, saving and uploading.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ArmyFixture.h"
#include "army/MR_EnsignPage.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

namespace {

using army_test::ArmyTest;

// The window position of a canvas cell's middle.
TPoint Cell(int x, int y) { return {36 + 10 * x + 5, 105 + 10 * y + 5}; }

class EnsignPage : public ArmyTest {
 protected:
  void SetUp() override {
    ArmyTest::SetUp();
    root = folder.root();
    army_seams::ShellHooks.ProgramFolder = [this] { return root; };
    army_seams::ShellHooks.PlayerFolder = [] { return std::string("User\\p"); };
    std::filesystem::create_directories(root + "User/p");
    page = std::make_unique<TMR_EnsignPage>(nullptr);
  }
  void TearDown() override {
    page.reset();
    ArmyTest::TearDown();
  }
  void Stroke(TPoint from, TPoint to) {
    page->PressAt(from.X, from.Y);
    page->MoveTo(to.X, to.Y);
    page->Release();
  }
  uint8_t At(int x, int y) const { return page->Editor.Canvas[size_t(24 * x + y)]; }
  int Painted() const {
    return int(std::count_if(page->Editor.Canvas.begin(), page->Editor.Canvas.end(), [](uint8_t c) { return c != 15; }));
  }
  void WriteSample(const std::string& folderName, const std::string& name, uint8_t fill, size_t size = 288) const {
    std::filesystem::create_directories(root + folderName);
    std::ofstream(root + folderName + "/" + name + ".ens", std::ios::binary) << std::string(size, char(fill));
  }

  std::string root;
  std::unique_ptr<TMR_EnsignPage> page;
};

TEST_F(EnsignPage, ThePenPaintsWhereTheMouseGoesAndEachStrokeIsOneUndoStep) {
  // Presses over the canvas reach the page, not the frame drawn around it.
  const TPoint frame = page->CanvasFrame->GetAbsolutePos();
  EXPECT_FALSE(page->CanvasFrame->HitTest(frame.X + 100, frame.Y + 100));
  EXPECT_TRUE(page->HitTest(frame.X + 100, frame.Y + 100));
  page->PressAt(154 + 2 * 15 + 5, 351 + 5);  // colour 2 on the palette
  EXPECT_EQ(page->Editor.CurrentColor, 2);
  Stroke(Cell(0, 0), Cell(3, 0));
  for (int x = 0; x <= 3; ++x) EXPECT_EQ(At(x, 0), 2) << x;
  EXPECT_EQ(Painted(), 4);
  EXPECT_EQ(page->Editor.History.size(), 2u);
  // A click without a move paints its cell.
  page->PressAt(Cell(5, 5).X, Cell(5, 5).Y);
  page->Release();
  EXPECT_EQ(At(5, 5), 2);
  page->Editor.UndoCanvas();
  EXPECT_EQ(At(5, 5), 15);
  EXPECT_EQ(At(3, 0), 2);
}

TEST_F(EnsignPage, LeavingTheCanvasEndsTheStrokeWithoutAnUndoStep) {
  page->PressAt(Cell(1, 1).X, Cell(1, 1).Y);
  page->MoveTo(Cell(1, 4).X, Cell(1, 4).Y);
  page->MoveTo(20, 20);  // off the canvas
  EXPECT_FALSE(page->Pressed);
  page->Release();
  EXPECT_EQ(page->Editor.History.size(), 1u);
  EXPECT_EQ(At(1, 3), 0);  // the painted cells stay
}

TEST_F(EnsignPage, ShapesColourTheirCellsOnReleaseAndASingleCellShapeColoursThatCell) {
  page->Editor.CurrentColor = 4;
  page->SelectTool(1);
  EXPECT_EQ(page->ToolMode, TMR_EnsignPage::kLine);
  page->PressAt(Cell(0, 0).X, Cell(0, 0).Y);
  page->MoveTo(Cell(2, 1).X, Cell(2, 1).Y);
  EXPECT_EQ(Painted(), 0);  // only a preview while pressed
  page->Release();
  EXPECT_EQ(At(0, 0), 4);
  EXPECT_EQ(At(1, 0), 4);
  EXPECT_EQ(At(2, 1), 4);
  EXPECT_EQ(Painted(), 3);
  page->SelectTool(2);
  Stroke(Cell(9, 9), Cell(9, 9));
  EXPECT_EQ(At(9, 9), 4);
  EXPECT_EQ(Painted(), 4);
  page->SelectTool(4);  // fill the blank region: every other cell
  Stroke(Cell(20, 20), Cell(20, 20));
  EXPECT_EQ(Painted(), 576);
  page->SelectTool(7);
  EXPECT_EQ(Painted(), 0);
  page->SelectTool(5);  // clearing was no step: undo goes back before the fill
  EXPECT_EQ(Painted(), 4);
}

TEST_F(EnsignPage, TheFoldersGiveTwentyFiveSamplesInNameOrderAndSkipShortFiles) {
  for (int k = 25; k >= 0; --k) WriteSample("public/Ensign", "s" + std::to_string(100 + k), uint8_t(k));
  WriteSample("User/p/Ensign", "mine", 0x22);
  WriteSample("User/p/Ensign", "sample255", 0x33);
  WriteSample("User/p/Ensign", "broken", 0x44, 100);
  WriteSample("User/p/Ensign", "aaa", 0x55);
  page->ReloadSampleEnsigns();
  ASSERT_EQ(page->Samples.size(), 25u);
  EXPECT_EQ(page->SampleNames[0], "aaa");
  EXPECT_EQ(page->SampleNames[1], "mine");
  EXPECT_EQ(page->SampleNames[2], "sample255");
  EXPECT_EQ(page->SampleNames[3], "s100");
  EXPECT_EQ(page->SampleNames[24], "s121");
  // Slot 1 of the strip (mine: every pixel 2) onto the canvas: two undo steps.
  page->PressAt(354 + 28 + 3, 308 + 3);
  EXPECT_EQ(At(0, 0), 2);
  EXPECT_EQ(page->Editor.History.size(), 3u);
  EXPECT_EQ(page->SampleSlotAt(354 + 28 * 7 + 3, 308 + 28 * 3 + 3), -1);  // slot 31: none
}

TEST_F(EnsignPage, SavingWritesMySampleThatTheStripThenShowsAndUploadSendsTheCanvas) {
  page->Editor.CurrentColor = 6;
  Stroke(Cell(0, 0), Cell(0, 0));
  page->SaveClick();
  const std::string file = root + "User/p/Ensign/MySample.ens";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 288u);
  ASSERT_EQ(page->SampleNames, std::vector<std::string>{"MySample"});
  EXPECT_EQ(page->Samples[0][0], 6);
  page->SelectTool(7);
  page->SaveClick();
  EXPECT_EQ(page->Samples.size(), 1u);
  EXPECT_EQ(page->Samples[0][0], 15);  // overwritten
  page->Editor.CurrentColor = 1;
  Stroke(Cell(0, 1), Cell(0, 1));
  page->UploadClick();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 2u + 288u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x27\x12");
  EXPECT_EQ(uint8_t(sent[0][2]), 0xF1);  // pixel 0 blank (15), pixel 1 colour 1
}

TEST_F(EnsignPage, ShowingThePageFillsTheHelpFromLines56To66OfALongEnoughSystemHelp) {
  std::vector<std::string> help(65, "000 x");
  army_seams::WindowHooks.SystemHelpLines = [&help] { return help; };
  page->ShowPage();  // 65 lines: too short
  EXPECT_TRUE(page->HelpMemo->MemoText.empty());
  help[56] = "000 first";
  help.push_back("000 x");
  help.push_back("000 last");
  page->ShowPage();
  EXPECT_EQ(page->HelpMemo->MemoText.find("first"), 0u);
  EXPECT_NE(page->HelpMemo->MemoText.find("last"), std::string::npos);
  const std::string shown = page->HelpMemo->MemoText;
  help[56] = "000 other";
  page->ShowPage();  // filled once
  EXPECT_EQ(page->HelpMemo->MemoText, shown);
}

}  // namespace
