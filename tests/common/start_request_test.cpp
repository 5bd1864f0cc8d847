// What a start's command line asks for, in the first instance and handed to
// a running one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartRequest.h"

namespace {

using korvane::TStartKind;

struct TRow {
  const char* What;
  std::wstring Line;
  TStartKind First;     // what the first start does
  TStartKind HandedOn;  // what a second start hands over
  std::wstring Path;
};

TEST(StartRequest, TheCommandLineAsksForAHashOrACheck) {
  const std::vector<TRow> rows = {
      {"nothing", L"Korvane.exe", TStartKind::None, TStartKind::None, L""},
      {"nothing but blanks", L"\"C:\\P F\\Korvane.exe\"   ", TStartKind::None, TStartKind::None,
       L""},
      {"a file", L"Korvane.exe \"C:\\My Files\\a.iso\"", TStartKind::Hash, TStartKind::Hash,
       L"C:\\My Files\\a.iso"},
      {"the library's blanks", L"Korvane.exe \"C:\\My*Files\\a.iso\"", TStartKind::Hash,
       TStartKind::Hash, L"C:\\My Files\\a.iso"},
      {"a checksum file by its extension", L"Korvane.exe C:\\d\\a.iso.SHA256", TStartKind::Hash,
       TStartKind::Check, L"C:\\d\\a.iso.SHA256"},
      {"a SUMS file", L"Korvane.exe \"C:\\d\\SHA1SUMS\"", TStartKind::Hash, TStartKind::Check,
       L"C:\\d\\SHA1SUMS"},
      {"a name that only holds a kind", L"Korvane.exe C:\\d\\md5tool.exe", TStartKind::Hash,
       TStartKind::Hash, L"C:\\d\\md5tool.exe"},
      {"the switch", L"Korvane.exe /check \"C:\\d\\a b.md5\"", TStartKind::Check, TStartKind::Check,
       L"C:\\d\\a b.md5"},
      {"the switch in capitals", L"Korvane.exe /CHECK C:\\d\\list.txt", TStartKind::Check,
       TStartKind::Check, L"C:\\d\\list.txt"},
      {"the switch with any file", L"Korvane.exe /check C:\\d\\a*b.txt", TStartKind::Check,
       TStartKind::Check, L"C:\\d\\a b.txt"},
      {"the switch alone", L"Korvane.exe /check", TStartKind::Check, TStartKind::Check, L""},
      {"another switch is a file's name", L"Korvane.exe /checks", TStartKind::Hash,
       TStartKind::Hash, L"/checks"},
      {"the switch second is a file's name", L"Korvane.exe a.iso /check", TStartKind::Hash,
       TStartKind::Hash, L"a.iso"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.What);
    const korvane::TStartRequest first = korvane::ReadStartRequest(row.Line);
    EXPECT_EQ(first.Kind, row.First);
    EXPECT_EQ(first.Path, row.Path);
    const korvane::TStartRequest handed = korvane::HandOverRequest(row.Line);
    EXPECT_EQ(handed.Kind, row.HandedOn);
    EXPECT_EQ(handed.Path, row.Path);
  }
}

}  // namespace
