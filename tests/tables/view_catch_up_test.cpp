// Cursors keep their views current without rescanning the table after appends and rewrites in
// place, and rebuild them after changes that move records. Random changes through one cursor
// must leave every other cursor (a detail of a master, a secondary order with a range, the key
// order) showing exactly what a freshly opened cursor shows, on its same current record.
#include <gtest/gtest.h>

#include <random>

#include "tables/table.h"
#include "tables/table_error.h"
#include "test_support.h"

namespace lhx::tables {
namespace {

std::vector<int64_t> Ids(Table& t) {
  std::vector<int64_t> ids;
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.AsInteger("ID"));
  return ids;
}

// The view of a cursor that has been used, walked from its start without First, which would
// rebuild it; the cursor ends on the record `back` places before the last.
std::vector<int64_t> WalkedIds(Table& t, int back) {
  std::vector<int64_t> ids;
  const int count = t.RecordCount();
  while (!t.Bof()) t.Prior();
  for (int i = 0; i < count; ++i, t.Next()) ids.push_back(t.AsInteger("ID"));
  for (int i = 0; i < back && !t.Bof(); ++i) t.Prior();
  return ids;
}

// How a cursor on ETAZ is set up, so a fresh one can be set up the same way.
struct ViewSetup {
  std::string order;
  bool ranged = false;
  Table* master = nullptr;
};

void Prepare(Table& t, const ViewSetup& setup) {
  t.Open();
  t.SetIndexFieldNames(setup.order);
  if (setup.ranged) t.SetRange({Value::Text("c")}, {Value::Text("m")});
  if (setup.master != nullptr) t.SetMaster(setup.master, "ID", "VAZBA");
}

class ViewCatchUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CreateLinkedTable(dir_ / "PS.DB", true);
    testing::CreateLinkedTable(dir_ / "ETAZ.DB", true);
    masters_.Open();
    for (int id = 1; id <= 4; ++id) {
      masters_.Append();
      masters_.Set("ID", Value::Integer(id));
      masters_.Post();
    }
    follower_.Open();
    follower_.Next();
  }

  // Every cursor shows what a fresh cursor set up like it shows; each is left on a record
  // `back` places before its last.
  void ExpectFresh(const std::string& step, int back = 0) {
    for (auto& [cursor, setup] : views_) {
      Table fresh(db_, "ETAZ");
      Prepare(fresh, setup);
      EXPECT_EQ(WalkedIds(*cursor, back), Ids(fresh)) << step << " order \"" << setup.order << "\"";
    }
  }

  std::vector<int64_t> CurrentIds() {
    std::vector<int64_t> ids;
    for (auto& [cursor, setup] : views_)
      ids.push_back(cursor->IsEmpty() ? -1 : cursor->AsInteger("ID"));
    return ids;
  }

  testing::TempDir dir_;
  Session session_;
  Database db_{session_, dir_.path()};
  Table masters_{db_, "PS"};
  Table follower_{db_, "PS"};
  Table writer_{db_, "ETAZ"};
  Table detail_{db_, "ETAZ"};
  Table sorted_{db_, "ETAZ"};
  Table keyed_{db_, "ETAZ"};
  std::vector<std::pair<Table*, ViewSetup>> views_ = {{&detail_, {"VAZBA", false, &follower_}},
                                                      {&sorted_, {"NAZEV", true, nullptr}},
                                                      {&keyed_, {"", false, nullptr}}};
};

TEST_F(ViewCatchUpTest, ViewsMatchFreshCursorsAfterRandomChanges) {
  Prepare(writer_, {"", false, &masters_});
  for (auto& [cursor, setup] : views_) Prepare(*cursor, setup);
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  auto name = [&] { return std::string(1, static_cast<char>('a' + pick(16))); };
  int next_id = 1000;
  for (int step = 0; step < 400; ++step) {
    const int what = pick(10);
    std::string label = std::to_string(step);
    if (what < 5) {  // appended at the end, under the writer's master: no cursor moves
      label += " append";
      const std::vector<int64_t> before = CurrentIds();
      writer_.Append();
      writer_.Set("ID", Value::Integer(next_id++));
      writer_.Set("NAZEV", Value::Text(name()));
      writer_.Post();
      std::vector<int64_t> after = CurrentIds();
      for (size_t i = 0; i < after.size(); ++i) {
        if (before[i] == -1) after[i] = -1;  // an empty view may now show the new record
      }
      EXPECT_EQ(after, before) << label;
    } else if (what == 5) {  // inserted in the middle: records move
      label += " insert";
      keyed_.Append();
      keyed_.Set("ID", Value::Integer(next_id - 1 - pick(500) - 1000));
      keyed_.Set("VAZBA", Value::Integer(1 + pick(4)));
      try {
        keyed_.Post();
      } catch (const KeyViolation&) {
        keyed_.Cancel();
      }
    } else if (what <= 7 && !keyed_.IsEmpty()) {  // rewritten in place: a name or a link
      label += what == 6 ? " rename" : " relink";
      keyed_.First();
      for (int skip = pick(keyed_.RecordCount()); skip > 0; --skip) keyed_.Next();
      keyed_.Edit();
      if (what == 6) keyed_.Set("NAZEV", Value::Text(name()));
      if (what == 7) keyed_.Set("VAZBA", Value::Integer(1 + pick(4)));
      keyed_.Post();
    } else if (what == 8 && !keyed_.IsEmpty()) {
      label += " delete";
      keyed_.Last();
      keyed_.Delete();
    } else {  // the masters move
      label += " move";
      masters_.First();
      for (int skip = pick(4); skip > 0; --skip) masters_.Next();
      follower_.First();
      for (int skip = pick(4); skip > 0; --skip) follower_.Next();
    }
    ExpectFresh(label, pick(6));
  }
}

TEST_F(ViewCatchUpTest, CursorKeepsItsRecordWhileOthersAppend) {
  Prepare(writer_, {"", false, &masters_});
  for (auto& [cursor, setup] : views_) Prepare(*cursor, setup);
  const char* names[] = {"d", "k", "f", "h", "e", "j"};
  int id = 1;
  for (const char* n : names) {
    writer_.Append();
    writer_.Set("ID", Value::Integer(id++));
    writer_.Set("NAZEV", Value::Text(n));
    writer_.Post();
  }
  sorted_.First();
  sorted_.Next();
  sorted_.Next();
  const int64_t current = sorted_.AsInteger("ID");
  // Far more appends than the table remembers, some sorting before the current record.
  for (int i = 0; i < 600; ++i) {
    writer_.Append();
    writer_.Set("ID", Value::Integer(id++));
    writer_.Set("NAZEV", Value::Text(i % 2 == 0 ? "c" : "l"));
    writer_.Post();
    if (i == 3) EXPECT_EQ(sorted_.AsInteger("ID"), current);
  }
  EXPECT_EQ(sorted_.AsInteger("ID"), current);
  ExpectFresh("after the appends");
}

}  // namespace
}  // namespace lhx::tables
