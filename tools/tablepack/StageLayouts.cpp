/*
 * Turns the JSON sources of three stage tables into finished file bytes. The table name picks a
 * branch, which copies each record into a source struct through small readers that tolerate absent
 * keys, then hands the list to the matching stage_tables writer. PackJson calls this before its
 * general layout lookup and must look at handled before it trusts the returned bool.
 */
#include "tablepack/StageLayouts.h"

#include <cstdint>

#include "tables/StageTableWriter.h"

namespace tablepack {
namespace {

using nlohmann::json;

// A missing key, a text or a fraction gives 0 without an error. contains is asked first because
// operator[] on a const json requires the key to exist.
template <typename T>
T Field(const json& r, const char* name) {
  return r.contains(name) && r[name].is_number_integer() ? T(r[name].get<int64_t>()) : T(0);
}

stage_tables::TDate Date(const json& r, const char* name) {
  stage_tables::TDate d;
  // Only a list of exactly five entries is read, in the order year, month, day, hour, minute;
  // another shape returns the date as default-constructed.
  if (!r.contains(name) || !r[name].is_array() || r[name].size() != 5) return d;
  const json& v = r[name];
  d.Year = uint16_t(v[0].get<int>());
  d.Month = uint8_t(v[1].get<int>());
  d.Day = uint8_t(v[2].get<int>());
  d.Hour = uint8_t(v[3].get<int>());
  d.Minute = uint8_t(v[4].get<int>());
  return d;
}

std::string Name(const json& r) {
  return r.contains("name") && r["name"].is_string() ? r["name"].get<std::string>() : std::string();
}

}  // namespace

bool PackStageLayout(const json& source, PackedTable& out, std::string& error, bool& handled) {
  // Claimed up front, so an error return below counts as this function's final answer.
  handled = true;
  const std::string table =
      source.contains("table") && source["table"].is_string() ? source["table"].get<std::string>() : "";
  // An absent "records" becomes an empty list, while a present value of another type fails. The
  // check runs before the table name is compared, so it also answers for tables that this function
  // does not pack.
  const json records = source.value("records", json::array());
  if (!records.is_array()) {
    error = "\"records\": not a list";
    return false;
  }
  if (table == "StageActInfo") {
    std::vector<stage_tables::TActSource> acts;
    for (const json& r : records)
      acts.push_back({Field<uint16_t>(r, "id"), Field<uint8_t>(r, "tab"), Name(r),
                      Field<uint16_t>(r, "picture1"), Field<uint16_t>(r, "picture2"), Date(r, "start"),
                      Date(r, "end")});
    out.path = "Data\\StageActInfo_C.dat";
    out.bytes = stage_tables::WriteActs(acts);
    return true;
  }
  if (table == "StageInfo") {
    std::vector<stage_tables::TStageSource> stages;
    for (const json& r : records) {
      stage_tables::TStageSource s;
      s.ActId = Field<uint16_t>(r, "act");
      s.StageNo = Field<uint16_t>(r, "stage");
      s.Kind = Field<uint8_t>(r, "kind");
      s.Name = Name(r);
      s.RepeatLimit = Field<uint8_t>(r, "repeatLimit");
      s.CounterIndex = Field<uint16_t>(r, "counter");
      s.RefreshDays = Field<uint8_t>(r, "refreshDays");
      s.MinLevel = Field<uint16_t>(r, "minLevel");
      s.JobLimit = Field<uint8_t>(r, "jobLimit");
      s.Prerequisite = Field<uint16_t>(r, "prerequisite");
      s.TicketItem = Field<uint16_t>(r, "ticket");
      s.TicketCount = Field<uint8_t>(r, "ticketCount");
      s.RoundLimit = Field<uint8_t>(r, "rounds");
      // At most three entries are taken: a fourth is ignored, and a shorter list leaves the
      // remaining slots as constructed.
      if (r.contains("groups") && r["groups"].is_array())
        for (size_t i = 0; i < 3 && i < r["groups"].size(); ++i)
          s.GeneralGroups[i] = uint16_t(r["groups"][i].get<int>());
      s.FirstAward = Field<uint16_t>(r, "firstAward");
      s.FirstClearFlag = Field<uint16_t>(r, "firstClear");
      s.FirstClaimedFlag = Field<uint16_t>(r, "firstClaimed");
      s.RepeatAward = Field<uint16_t>(r, "repeatAward");
      s.RepeatFlagA = Field<uint16_t>(r, "repeatA");
      s.RepeatFlagB = Field<uint16_t>(r, "repeatB");
      stages.push_back(s);
    }
    out.path = "Data\\StageInfo_C.dat";
    out.bytes = stage_tables::WriteStages(stages);
    return true;
  }
  if (table == "NpcLimitGroup") {
    std::vector<stage_tables::TGroupSource> groups;
    for (const json& r : records) {
      // The empty braces zero the member slots, so "members": [1, 2] fills two and leaves the
      // others 0.
      stage_tables::TGroupSource g{Field<uint16_t>(r, "id"), Name(r), {}};
      if (r.contains("members") && r["members"].is_array())
        for (size_t i = 0; i < 10 && i < r["members"].size(); ++i)
          g.Members[i] = uint8_t(r["members"][i].get<int>());
      groups.push_back(g);
    }
    out.path = "Data\\NpcLimitGroup_C.dat";
    out.bytes = stage_tables::WriteGroups(groups);
    return true;
  }
  // No name matched. out and error are still untouched, so PackJson can go on to FindLayout.
  handled = false;
  return false;
}

}  // namespace tablepack
