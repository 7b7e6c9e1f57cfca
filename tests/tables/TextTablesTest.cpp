#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tables/FNameTaboo.h"
#include "tables/FPrompt.h"
#include "tables/FTaboo.h"
#include "tables/FTalk.h"
#include "tables/Festival.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter2.h"
#include "tables/TextDataManager.h"
#include "widgets/PromptRecord.h"

using namespace tables_test;

namespace {

using TextTables = TablesTest;

std::string Word(const std::string& big5) {
  std::string r(31, '\0');
  PutText(r, 0, big5);
  return r;
}

TEST_F(TextTables, ForbiddenWordsAreFoundAndMasked) {
  // "許" is A6 5C: its second byte looks like a backslash. "功" is A5 5C.
  TFTaboo taboo;
  taboo.LoadFromBytes(WriteFile(table_rows::kTaboo,
                                {Word("Bad"), Word("dog"), Word(""), Word("\\"), Word("cat"), Word("x")}));
  const struct {
    const char* text;
    uint16_t found;
    const char* masked;
  } cases[] = {
      {"a bad dog", 2, "a bad ***"},                  // "Bad" is stored upper-case: never found
      {"dog and DOG", 2, "*** and ***"},              // one word twice: one round
      {"cat dog", 2, "*** ***"},                      // two words: two rounds
      {"x", 6, "x"},                                  // a one-byte text stays
      {"", 0, ""},                                    // empty words never match
      {"\xB3\\\xA6\\", 0, "\xB3\\\xA6\\"},            // "\" only as a second byte: not found
      {"\xA6\\\\", 4, "\xA6\\*"},                     // "\" after a whole character: masked there only
      {"cat, then the dog", 2, "***, then the ***"},  // the lowest record wins, wherever it stands
      {"xdog", 2, "****"},                            // a one-byte word beside a longer one
      {"do cap", 0, "do cap"},                        // sharing the first bytes is not enough
  };
  for (const auto& c : cases) {
    EXPECT_EQ(taboo.FindTabooWord(c.text), c.found) << c.text;
    EXPECT_EQ(taboo.MaskTabooWords(c.text), c.masked) << c.text;
  }
}

TEST_F(TextTables, NameFilterUsesItsOwnTable) {
  TFNameTaboo names;
  names.LoadFromBytes(WriteFile(table_rows::kNameTaboo, {Word(B5("管理員")), Word("gm")}));
  EXPECT_EQ(names.FindTabooWord(B5("我是管理員")), 1);
  EXPECT_EQ(names.FindTabooWord("TheGM"), 2);
  EXPECT_EQ(names.FindTabooWord(B5("俠客")), 0);
  // Loading again searches the new words only.
  names.LoadFromBytes(WriteFile(table_rows::kNameTaboo, {Word(B5("俠客"))}));
  EXPECT_EQ(names.FindTabooWord(B5("俠客")), 1);
  EXPECT_EQ(names.FindTabooWord("TheGM"), 0);
  TFNameTaboo missing;
  missing.LoadFromBytes(std::nullopt);
  EXPECT_EQ(missing.FindTabooWord("gm"), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("NameTso_TW.dat檔不存在")});
}

std::string Talk(uint16_t id, const std::string& text) {
  return tables_test::TalkRecord(7, id, text);
}

TEST_F(TextTables, TalkLinesByIdTheFirstWins) {
  TFTalk talk;
  talk.LoadFromBytes(WriteFile(table_rows::kTalk, {Talk(5, "first"), Talk(9, "nine"), Talk(5, "second")}));
  EXPECT_EQ(talk.Count, 3u);
  EXPECT_EQ(talk.RecordIndex(5), 1u);
  EXPECT_EQ(talk.GetText(5), "first");
  EXPECT_EQ(talk.GetText(9), "nine");
  EXPECT_EQ(talk.RecordIndex(6), 0u);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TextTables, TalkBodyPastTheCapacityIsCut) {
  // 55,001 records inflate one record beyond the table.
  std::string body;
  const std::string plain = Talk(1, "a");
  std::string keys = Keys(table_rows::kTalk);
  std::vector<std::string> records(55001, plain);
  std::string encoded, error;
  ASSERT_TRUE(table_writer::EncodeRecords(table_rows::kTalk, records, keys, encoded, error)) << error;
  TFTalk talk;
  talk.LoadFromBytes(table_writer::PackBody(table_rows::kTalk, encoded, keys));
  EXPECT_EQ(talk.Count, 55000u);
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Talk_TW.dat檔 Size錯誤")});
}

std::string Feast(double date, const std::string& name, const std::string& page2) {
  std::string r(2031, '\0');
  std::memcpy(r.data(), &date, sizeof date);
  PutText(r, 10, name);
  r.replace(31, 5, "page1");
  r.replace(1031, page2.size(), page2);
  return r;
}

TEST_F(TextTables, FestivalsByDateTheFirstWins) {
  TFestival festival;
  festival.LoadFromBytes(WriteFile(
      table_rows::kFestival, {Feast(45000, "a", ""), Feast(45001, "b", "more"), Feast(45000, "c", "x")}));
  EXPECT_EQ(festival.RecordOfDate(45000), 1u);
  EXPECT_EQ(festival.GetName(45000), "a");
  EXPECT_EQ(festival.GetPage1Text(45001), "page1");
  EXPECT_EQ(festival.GetPage2Text(45001), "more");
  EXPECT_EQ(festival.GetPage2Text(45000), "");
  EXPECT_EQ(festival.GetPage1Text(45002), "");
}

TEST_F(TextTables, FestivalMessagesReadExactly) {
  TFestival festival;
  // 368 records and the two keys: one record more than the table holds (a file of nothing but zeros
  // would be a blanked one).
  festival.LoadFromBytes(std::string(2031 * 368, '\0') + std::string(2031 * 2, '\x01'));
  EXPECT_EQ(festival.Count, 366u);
  // A plain key pass cannot fail, so the decode text is checked where the loader takes it from.
  EXPECT_EQ(Shown(), std::vector<std::string>{B5("Festival_TW.datsize 錯誤")});
  EXPECT_STREQ(table_rows::kFestival.texts.decodeFailure, "Festival_TW.dat解碼錯誤");
  EXPECT_STREQ(table_rows::kPopSuit.texts.readSuffix, "<讀PopSuit_TW.dat檔錯誤>");
  EXPECT_STREQ(table_rows::kCollectEffect.texts.decodeFailure, "CollectEffect_TW.dat 編碼錯誤");
}

TEST_F(TextTables, GameTextsByIdInBig5) {
  TextDataManager texts;
  texts.LoadFromBytes(table_writer::WriteTextData(
      {{1, "一"}, {20000, "last"}, {65537, "dropped"}, {7, "old"}, {7, "新"}, {0, "zero"}, {20001, "over"}}));
  EXPECT_EQ(texts.GetText(1), B5("一"));
  EXPECT_EQ(texts.GetText(20000), "last");
  EXPECT_EQ(texts.GetText(7), B5("新"));  // a later entry replaces
  EXPECT_EQ(texts.GetText(0), "");
  EXPECT_EQ(texts.GetText(20001), "");
  EXPECT_FALSE(TextDataManager::IsValidId(20001));
  EXPECT_TRUE(Shown().empty());

  TextDataManager cut;
  std::string file = table_writer::WriteTextData({{3, "three"}, {4, "four"}});
  cut.LoadFromBytes(file.substr(0, file.size() - 1));
  EXPECT_EQ(cut.GetText(3), "three");
  EXPECT_EQ(cut.GetText(4), "");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Read beyond end of fileRead TextData_C.dat Error"});
}

// Prompt records assembled at their offsets; the hint window reads the copy the table hands out.
TEST_F(TextTables, PromptRecordsReadFieldByField) {
  const auto prompt = [](uint16_t number, uint16_t kind, const std::string& title, const std::string& text,
                         uint16_t map, uint32_t x, uint32_t y) {
    std::string r(237, '\0');
    PutU16(r, 0, number);
    PutU16(r, 2, kind);
    PutU8(r, 4, 9);
    PutText(r, 5, title);
    PutText(r, 26, text);
    PutU16(r, 227, map);
    PutU32(r, 229, x);
    PutU32(r, 233, y);
    return r;
  };
  TFPrompt prompts;
  prompts.LoadFromBytes(WriteFile(
      table_rows::kPrompt, {prompt(12, 3, std::string(20, 't'), std::string(200, 'x'), 1002, 640, 0xFFFFFFF6),
                            prompt(30, 0, B5("提示"), "go", 0, 0, 0)}));
  ASSERT_EQ(prompts.Count, 2u);
  EXPECT_EQ(prompts.Number(1), 12);
  EXPECT_EQ(prompts.Kind(1), 3);
  EXPECT_EQ(prompts.Title(1), std::string(20, 't'));
  EXPECT_EQ(prompts.Text(1), std::string(200, 'x'));
  EXPECT_EQ(prompts.TargetWord(1), 1002);
  EXPECT_EQ(prompts.TargetValue1(1), 640u);
  EXPECT_EQ(prompts.Title(2), B5("提示"));
  rPromptRecord copy;
  ASSERT_TRUE(copy.Assign(prompts.Records.Copy(1)));
  EXPECT_EQ(copy.Level(), 12);
  EXPECT_EQ(copy.Mission(), 3);
  EXPECT_EQ(copy.Steps(), 9);
  EXPECT_EQ(copy.Text(), std::string(200, 'x'));
  EXPECT_EQ(copy.TargetMap(), 1002);
  EXPECT_EQ(copy.TargetX(), 640);
  EXPECT_EQ(copy.TargetY(), -10);
}

// The game text file written byte by byte: count, then id, byte length and UTF-8 bytes.
TEST_F(TextTables, AHandMadeGameTextFileReads) {
  const auto entry = [](uint32_t id, const std::string& utf8) {
    std::string e(6, '\0');
    PutU32(e, 0, id);
    PutU16(e, 4, static_cast<uint16_t>(utf8.size()));
    return e + utf8;
  };
  std::string file(4, '\0');
  PutU32(file, 0, 4);
  file += entry(4496, "購買成功") + entry(0x00010001, "dropped") + entry(0xFFFFFFFF, "minus one") +
          entry(1, std::string(300, 'a'));
  TextDataManager texts;
  texts.LoadFromBytes(file);
  EXPECT_EQ(texts.GetText(4496), B5("購買成功"));
  EXPECT_EQ(texts.GetText(1), std::string(300, 'a'));
  for (int64_t id : {0, 2, 20001}) EXPECT_EQ(texts.GetText(id), "") << id;
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TextTables, AMissingGameTextFileSaysNothing) {
  TextDataManager texts(::testing::TempDir() + "/no-such-folder");
  EXPECT_EQ(texts.GetText(1), "");
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Memo1.Count(), 0);
}

}  // namespace
