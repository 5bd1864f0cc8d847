// Checksum files from a scan's results: the exact bytes, which files are
// left out, the digests of zero bytes for an empty file, and the kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScanChecksumFile.h"
#include "hash/FileDigest.h"

namespace {

using korvane::TScannedFile;

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
const std::wstring kAbcSHA1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";

korvane::TDigests Abc(bool sha1) {
  korvane::TDigests digests;
  digests[0] = korvane::DigestFromHex(TDigestKind::MD5, kAbcMD5);
  if (sha1) digests[1] = korvane::DigestFromHex(TDigestKind::SHA1, kAbcSHA1);
  return digests;
}

TEST(ScanChecksumFileTest, OneBinaryModeLinePerComputedFileInTheScansOrder) {
  const std::wstring root = L"C:\\Data\\";
  const TDigestSet both = {true, true, false, false, false};
  const TDigestSet md5 = {true, false, false, false, false};
  const std::vector<TScannedFile> files = {
      {L"C:\\Data\\", L"b.txt", 3, Abc(true), both},
      {L"C:\\Data\\sub dir\\", L"a \u00E9.txt", 3, Abc(true), both},
      {L"C:\\Data\\", L"empty", 0, korvane::DigestsOfNothing(both), both},
      {L"C:\\Data\\", L"locked", std::nullopt, {}, both},  // not read: left out
      {L"C:\\Data\\", L"old", 3, Abc(false), md5},         // SHA-1 not asked for it
      {L"C:\\Data\\", L"a\nb", 3, Abc(true), both},        // escaped as coreutils does
  };
  EXPECT_EQ(korvane::ScanKinds(files), both);
  EXPECT_EQ(korvane::ScanChecksumFile(root, files, TDigestKind::SHA1),
            "A9993E364706816ABA3E25717850C26C9CD0D89D *b.txt\n"
            "A9993E364706816ABA3E25717850C26C9CD0D89D *sub dir/a \xC3\xA9.txt\n"
            "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709 *empty\n"
            "\\A9993E364706816ABA3E25717850C26C9CD0D89D *a\\nb\n");
  EXPECT_EQ(korvane::ScanChecksumFile(root, files, TDigestKind::MD5),
            "900150983CD24FB0D6963F7D28E17F72 *b.txt\n"
            "900150983CD24FB0D6963F7D28E17F72 *sub dir/a \xC3\xA9.txt\n"
            "D41D8CD98F00B204E9800998ECF8427E *empty\n"
            "900150983CD24FB0D6963F7D28E17F72 *old\n"
            "\\900150983CD24FB0D6963F7D28E17F72 *a\\nb\n");
  EXPECT_EQ(korvane::ScanChecksumFile(root, {}, TDigestKind::MD5), "");
  EXPECT_EQ(korvane::ScanKinds({}), TDigestSet{});
}

// Saved elsewhere than the scanned folder, each name still leads to its
// file from where the checksum file is; the unread files are named apart.
TEST(ScanChecksumFileTest, SavedElsewhereNamesResolveFromThere) {
  const TDigestSet md5 = {true, false, false, false, false};
  const std::vector<TScannedFile> files = {
      {L"C:\\Data\\", L"b.txt", 3, Abc(false), md5},
      {L"C:\\Data\\sub\\", L"a.txt", 3, Abc(false), md5},
      {L"C:\\Data\\", L"locked", std::nullopt, {}, md5},
      {L"C:\\Data\\sub\\", L"gone", 3, {}, md5},
  };
  const std::string hex = "900150983CD24FB0D6963F7D28E17F72";
  struct Case {
    const wchar_t* Folder;
    std::string Bytes;
  } cases[] = {
      {L"C:\\Data\\", hex + " *b.txt\n" + hex + " *sub/a.txt\n"},
      {L"C:\\", hex + " *Data/b.txt\n" + hex + " *Data/sub/a.txt\n"},
      {L"C:\\Users\\me\\Desktop\\",
       hex + " *../../../Data/b.txt\n" + hex + " *../../../Data/sub/a.txt\n"},
      {L"C:\\Data\\sub\\", hex + " *../b.txt\n" + hex + " *a.txt\n"},
      {L"D:\\", hex + " *C:/Data/b.txt\n" + hex + " *C:/Data/sub/a.txt\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(korvane::ScanChecksumFileIn(c.Folder, files, TDigestKind::MD5), c.Bytes);
  }
  // In the scanned folder, the same bytes as the scan's own.
  EXPECT_EQ(korvane::ScanChecksumFileIn(L"C:\\Data\\", files, TDigestKind::MD5),
            korvane::ScanChecksumFile(L"C:\\Data\\", files, TDigestKind::MD5));
  EXPECT_EQ(korvane::ScanLeftOut(L"C:\\Data\\", files, TDigestKind::MD5),
            (std::vector<std::wstring>{L"locked", L"sub\\gone"}));
  EXPECT_TRUE(korvane::ScanLeftOut(L"C:\\Data\\", files, TDigestKind::SHA1).empty());
}

}  // namespace
