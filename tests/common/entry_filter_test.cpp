// The folder scan's decision for one directory entry, including attribute
// values that a test folder under Wine cannot hold (a file that is only
// hidden or only system, without the archive bit).
#include <gtest/gtest.h>

#include "engine/EntryFilter.h"

namespace korvane {
namespace {

struct Case {
  const char* What;
  TEntryFacts Entry;
  TScanFilters Filters;
  bool ValidPE;
  TEntryVerdict Expected;
  int PETests;  // how often the valid-PE test runs
};

TScanFilters All(int32_t limit) { return {true, true, true, true, true, limit}; }
TScanFilters None() { return {}; }
// Only the one filter checked, with the given limit.
TScanFilters Only(bool TScanFilters::*filter, int32_t limit = kDefaultSizeLimitMB) {
  TScanFilters f;
  f.*filter = true;
  f.LimitMB = limit;
  return f;
}
TScanFilters Bigger(int32_t limit) { return Only(&TScanFilters::SkipBigger, limit); }
const TScanFilters Hidden = Only(&TScanFilters::SkipHidden);
const TScanFilters System = Only(&TScanFilters::SkipSystem);
const TScanFilters Empty = Only(&TScanFilters::SkipEmpty);
const TScanFilters PEOnly = Only(&TScanFilters::ValidPEOnly);

using V = TEntryVerdict;

TEST(EntryFilterTest, ChecksInOrderWithThePETestLast) {
  const Case cases[] = {
      {"no filter", {0, 2}, None(), false, V::Report, 0},
      {"empty file skipped", {0, 0x20}, Empty, true, V::SkipEmpty, 0},
      {"one byte is not empty", {1, 0x20}, Empty, true, V::Report, 0},
      {"50 MB exactly", {52428800, 0x20}, Bigger(50), true, V::Report, 0},
      {"50 MB and a byte", {52428801, 0x20}, Bigger(50), true, V::SkipBigger, 0},
      {"4096 MB exactly", {4294967296, 0x20}, Bigger(4096), true, V::Report, 0},
      {"4096 MB and a byte", {4294967297, 0x20}, Bigger(4096), true, V::SkipBigger, 0},
      {"100000 MB", {104857600000, 0x20}, Bigger(100000), true, V::Report, 0},
      {"beyond 100000 MB", {104857600001, 0x20}, Bigger(100000), true, V::SkipBigger, 0},
      {"the limit unused while unchecked", {104857600001, 0x20}, None(), true, V::Report, 0},
      {"valid PE", {5, 0x20}, PEOnly, true, V::Report, 1},
      {"not a valid PE", {5, 0x20}, PEOnly, false, V::SkipNotValidPE, 1},
      // The first check that applies wins, and the PE test is not reached.
      {"empty before bigger", {0, 2}, All(1), false, V::SkipEmpty, 0},
      {"bigger before hidden", {1048577, 2}, All(1), false, V::SkipBigger, 0},
      {"hidden before system", {5, 2}, All(1), false, V::SkipHidden, 0},
      {"system before PE", {5, 4}, All(1), false, V::SkipSystem, 0},
      {"PE last", {5, 0x20}, All(1), false, V::SkipNotValidPE, 1},
      {"all passed", {1048576, 0x21}, All(1), true, V::Report, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    int tests = 0;
    const TEntryVerdict got = JudgeEntry(c.Entry, c.Filters, [&] {
      ++tests;
      return c.ValidPE;
    });
    EXPECT_EQ(got, c.Expected);
    EXPECT_EQ(tests, c.PETests);
  }
}

// The hidden and system filters test their bit, whatever the other bits are.
TEST(EntryFilterTest, HiddenAndSystemFiltersTestTheirBit) {
  const struct {
    uint32_t Attr;
    TEntryVerdict Hidden;  // with only skip hidden checked
    TEntryVerdict System;  // with only skip system checked
    TEntryVerdict Both;    // with both checked
  } cases[] = {
      {0x02, V::SkipHidden, V::Report, V::SkipHidden},      // hidden
      {0x22, V::SkipHidden, V::Report, V::SkipHidden},      // hidden, archive
      {0x26, V::SkipHidden, V::SkipSystem, V::SkipHidden},  // hidden, system, archive
      {0x04, V::Report, V::SkipSystem, V::SkipSystem},      // system
      {0x24, V::Report, V::SkipSystem, V::SkipSystem},      // system, archive
      {0x20, V::Report, V::Report, V::Report},              // archive
      {0x80, V::Report, V::Report, V::Report},              // normal
      {0x01, V::Report, V::Report, V::Report},              // read-only
  };
  TScanFilters both = Hidden;
  both.SkipSystem = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "attributes 0x" << std::hex << c.Attr);
    const TEntryFacts entry{5, c.Attr};
    EXPECT_EQ(JudgeEntry(entry, Hidden, [] { return true; }), c.Hidden);
    EXPECT_EQ(JudgeEntry(entry, System, [] { return true; }), c.System);
    EXPECT_EQ(JudgeEntry(entry, both, [] { return true; }), c.Both);
    EXPECT_EQ(JudgeEntry(entry, None(), [] { return true; }), V::Report);
  }
}

}  // namespace
}  // namespace korvane
