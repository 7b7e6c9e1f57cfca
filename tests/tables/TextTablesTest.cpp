#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tables/FNameTaboo.h"
#include "tables/FTaboo.h"
#include "tables/FTalk.h"
#include "tables/Festival.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "tables/TableWriter2.h"
#include "tables/TextDataManager.h"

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

TEST_F(TextTables, AMissingGameTextFileSaysNothing) {
  TextDataManager texts(::testing::TempDir() + "/no-such-folder");
  EXPECT_EQ(texts.GetText(1), "");
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Memo1.Count(), 0);
}

}  // namespace
