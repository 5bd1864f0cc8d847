// The engine's folder scan on real folders, without a window or a template:
// the typed result of each file reported, and the rules asked for every file
// and again at each file's turn.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/FolderScan.h"
#include "tests/wine/scan_test_support.h"
#include "win32/Handles.h"

namespace korvane {
namespace {

using testing::TempFolder;

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
const std::wstring kAbcSHA1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";
const std::wstring kXyzMD5 = L"D16FB36F0911F878998C136191AF705E";
const std::wstring kEmptyMD5 = L"D41D8CD98F00B204E9800998ECF8427E";

TDigestSet Kinds(std::initializer_list<TDigestKind> kinds) {
  TDigestSet set{};
  for (const TDigestKind kind : kinds) set[DigestKindIndex(kind)] = true;
  return set;
}

std::wstring Text(const TScanHit& hit, TDigestKind kind) {
  return DigestText(hit.Digests.Digests[DigestKindIndex(kind)]);
}

std::vector<std::wstring> Listed(const std::wstring& pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry;
  const UniqueFind search(::FindFirstFileW(pattern.c_str(), &entry));
  if (!search) return names;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(entry.cFileName);
  } while (::FindNextFileW(search.get(), &entry));
  return names;
}

TEST(EngineScanTest, EachFileReportedCarriesItsEntryItsDigestsAndTheRulesItWasReportedBy) {
  const TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"a.txt", "abc", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(dir.MakeFile(L"empty.bin", ""));
  ASSERT_TRUE(dir.MakeFolder(L"sub"));
  ASSERT_TRUE(dir.MakeFile(L"sub\\x.txt", "xyz"));
  const auto owner = std::make_shared<const int>(7);
  const std::atomic<bool> stop = false;
  std::vector<TScanHit> hits;
  int asked = 0;
  const TScanContext context{
      [&] {
        ++asked;
        return TScanRules{{}, Kinds({TDigestKind::MD5, TDigestKind::SHA1}), owner};
      },
      stop, [&](TScanHit hit) { hits.push_back(std::move(hit)); }};
  EXPECT_EQ(ScanFolder(dir.Path(), L"*.*", true, context), 3u);
  ASSERT_EQ(hits.size(), 3u);
  // Every file is asked for once when considered; with one helper each is
  // its own turn at once.
  EXPECT_EQ(asked, 3);
  const std::wstring root = dir.Path() + L"\\";
  for (const TScanHit& hit : hits) {
    SCOPED_TRACE(::testing::PrintToString(hit.Name));
    EXPECT_EQ(hit.Rules.Owner, owner);
    EXPECT_EQ(hit.Rules.Kinds, Kinds({TDigestKind::MD5, TDigestKind::SHA1}));
    EXPECT_TRUE(hit.Digests.Complete());
    EXPECT_EQ(Text(hit, TDigestKind::SHA256), L"");
    if (hit.Name == L"a.txt") {
      EXPECT_EQ(hit.Folder, root);
      EXPECT_EQ(hit.Facts.Size, 3);
      EXPECT_EQ(hit.Facts.Attr, 0x22u);
      EXPECT_EQ(hit.Digests.Size, 3);
      EXPECT_EQ(Text(hit, TDigestKind::MD5), kAbcMD5);
      EXPECT_EQ(Text(hit, TDigestKind::SHA1), kAbcSHA1);
    } else if (hit.Name == L"empty.bin") {
      EXPECT_EQ(hit.Folder, root);
      EXPECT_EQ(hit.Facts.Size, 0);
      EXPECT_EQ(hit.Facts.Attr, 0x20u);
      EXPECT_EQ(hit.Digests.Size, 0);
      EXPECT_EQ(Text(hit, TDigestKind::MD5), kEmptyMD5);
    } else {
      EXPECT_EQ(hit.Name, L"x.txt");
      EXPECT_EQ(hit.Folder, root + L"sub\\");
      EXPECT_EQ(Text(hit, TDigestKind::MD5), kXyzMD5);
    }
  }
  // The folder's own files come before its sub-folder's.
  EXPECT_EQ(hits.back().Name, L"x.txt");
}

// The rules change once the first file is reported: files considered ahead
// under the first rules are judged again at their turn, reported with the
// rules of then, and digested again where those ask for more.
TEST(EngineScanTest, FilesJudgedAheadAreReportedByTheRulesOfTheirTurn) {
  const TempFolder dir;
  for (const wchar_t* name : {L"1.txt", L"2.txt", L"3.txt", L"4.txt"}) {
    ASSERT_TRUE(dir.MakeFile(name, "abc"));
  }
  ASSERT_TRUE(dir.MakeFile(L"5.txt", ""));
  ASSERT_TRUE(dir.MakeFile(L"6.txt", ""));
  const std::vector<std::wstring> order = Listed(dir / L"*.txt");
  ASSERT_EQ(order.size(), 6u);
  const auto first = std::make_shared<const int>(1);
  const auto later = std::make_shared<const int>(2);
  std::atomic<bool> changed = false;
  const std::atomic<bool> stop = false;
  std::vector<TScanHit> hits;
  const TScanContext context{
      [&] {
        if (!changed) return TScanRules{{}, Kinds({TDigestKind::MD5}), first};
        TScanFilters skipEmpty;
        skipEmpty.SkipEmpty = true;
        return TScanRules{skipEmpty, Kinds({TDigestKind::MD5, TDigestKind::SHA1}), later};
      },
      stop,
      [&](TScanHit hit) {
        hits.push_back(std::move(hit));
        changed = true;
      },
      nullptr, 4};
  ScanFolder(dir.Path(), L"*.txt", false, context);
  std::vector<std::wstring> expected = {order[0]};
  for (size_t i = 1; i < order.size(); ++i) {
    if (order[i] != L"5.txt" && order[i] != L"6.txt") expected.push_back(order[i]);
  }
  std::vector<std::wstring> names;
  for (const TScanHit& hit : hits) names.push_back(hit.Name);
  EXPECT_EQ(names, expected);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].Rules.Owner, first);
  EXPECT_EQ(Text(hits[0], TDigestKind::SHA1), L"");
  for (size_t i = 1; i < hits.size(); ++i) {
    SCOPED_TRACE(::testing::PrintToString(hits[i].Name));
    EXPECT_EQ(hits[i].Rules.Owner, later);
    EXPECT_EQ(Text(hits[i], TDigestKind::MD5), kAbcMD5);
    EXPECT_EQ(Text(hits[i], TDigestKind::SHA1), kAbcSHA1);
  }
}

}  // namespace
}  // namespace korvane
