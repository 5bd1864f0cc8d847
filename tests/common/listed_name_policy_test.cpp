// The names that a checksum file may not make the program open, judged on
// the name alone; the rule for the drive a resolved path lies on; and the
// texts of each reason. Runs natively and in both Windows builds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ListedNamePolicy.h"

namespace korvane {
namespace {

struct NameCase {
  std::wstring Name;
  TNotChecked Expected;
};

void ExpectJudged(const std::vector<NameCase>& cases) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Name));
    EXPECT_EQ(JudgeListedName(c.Name), c.Expected);
  }
}

// Each device, as Windows takes it: alone, in a folder (either slash, after
// a drive), with extensions, in any letter case, with trailing dots and
// blanks, and with blanks before its extension.
TEST(ListedNamePolicyTest, EveryDeviceNameInEveryFormIsADevice) {
  std::vector<std::wstring> devices = {L"CON", L"NUL", L"AUX", L"PRN", L"CONIN$", L"CONOUT$"};
  for (wchar_t digit = L'1'; digit <= L'9'; ++digit) {
    devices.push_back(std::wstring(L"COM") + digit);
    devices.push_back(std::wstring(L"LPT") + digit);
  }
  for (const wchar_t superscript : {L'\u00B9', L'\u00B2', L'\u00B3'}) {
    devices.push_back(std::wstring(L"COM") + superscript);
    devices.push_back(std::wstring(L"LPT") + superscript);
  }
  const auto lower = [](std::wstring text) {
    for (wchar_t& c : text) {
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    }
    return text;
  };
  const auto mixed = [](std::wstring text) {
    for (size_t i = 1; i < text.size(); i += 2) {
      if (text[i] >= L'A' && text[i] <= L'Z') text[i] = static_cast<wchar_t>(text[i] + 32);
    }
    return text;
  };
  std::vector<NameCase> cases;
  for (const std::wstring& device : devices) {
    for (const std::wstring& spelt : {device, lower(device), mixed(device)}) {
      for (const std::wstring& form : {
               spelt,
               L"sub\\" + spelt,
               L"sub/deeper/" + spelt,
               L"C:\\data\\" + spelt,
               L"C:" + spelt,
               L"\\" + spelt,
               spelt + L".txt",
               spelt + L".tar.gz",
               L"sub\\" + spelt + L".d",
               spelt + L".",
               spelt + L" ",
               spelt + L" . .",
               spelt + L"  .txt",
               spelt + L":",
               spelt + L"::$DATA",
               L"sub\\" + spelt + L"\\.",
               L"sub\\" + spelt + L"\\x\\..",
               spelt + L"\\.\\..\\..\\" + spelt,
           }) {
        cases.push_back({form, TNotChecked::DeviceName});
      }
    }
  }
  ExpectJudged(cases);
}

TEST(ListedNamePolicyTest, ServersDevicePathsAndStreamsAreNotOpened) {
  ExpectJudged({
      // A server's share, with either slash or both.
      {L"\\\\somehost\\share\\f", TNotChecked::Network},
      {L"//somehost/share/f", TNotChecked::Network},
      {L"\\/somehost/share\\f", TNotChecked::Network},
      {L"/\\somehost", TNotChecked::Network},
      {L"\\\\127.0.0.1\\c$\\x", TNotChecked::Network},
      {L"\\\\somehost", TNotChecked::Network},
      {L"\\\\", TNotChecked::Network},
      {L"\\\\..\\x", TNotChecked::Network},
      // The device forms, whatever follows: a volume, a pipe, the null device,
      // a plain file spelt as a device path.
      {L"\\\\?\\GLOBALROOT\\Device\\Null", TNotChecked::DevicePath},
      {L"\\\\.\\pipe\\x", TNotChecked::DevicePath},
      {L"//./pipe/x", TNotChecked::DevicePath},
      {L"\\\\?\\C:\\data\\f.txt", TNotChecked::DevicePath},
      {L"\\\\?\\UNC\\somehost\\share\\f", TNotChecked::DevicePath},
      {L"//?/C:/f", TNotChecked::DevicePath},
      {L"\\\\.\\C:", TNotChecked::DevicePath},
      {L"\\\\.\\PhysicalDrive0", TNotChecked::DevicePath},
      {L"\\\\.", TNotChecked::DevicePath},
      {L"\\\\?", TNotChecked::DevicePath},
      {L"\\??\\C:\\f", TNotChecked::DevicePath},
      {L"/?"
       L"?/C:/f",
       TNotChecked::DevicePath},
      // Alternate data streams: any colon past a leading drive.
      {L"f.txt:hidden", TNotChecked::Stream},
      {L"f.txt::$DATA", TNotChecked::Stream},
      {L"sub\\f.txt:s:$DATA", TNotChecked::Stream},
      {L"C:\\data\\f.txt:s", TNotChecked::Stream},
      {L"C:f:s", TNotChecked::Stream},
      {L"sub:s\\f", TNotChecked::Stream},
      {L"1:\\f", TNotChecked::Stream},
      {L":s", TNotChecked::Stream},
      // The system reads a name up to a NUL: what follows it hides nothing.
      {std::wstring(L"nul\0.txt", 8), TNotChecked::DeviceName},
      {std::wstring(L"ok.txt\0:s", 9), TNotChecked::None},
  });
}

TEST(ListedNamePolicyTest, NamesNearDevicesAreFine) {
  ExpectJudged({
      {L"CONFIG.SYS", TNotChecked::None},
      {L"COM10", TNotChecked::None},
      {L"LPT0", TNotChecked::None},
      {L"COM0.txt", TNotChecked::None},
      {L"COM\u2074", TNotChecked::None},  // superscript four is no port
      {L"aux_notes.txt", TNotChecked::None},
      {L"NULL", TNotChecked::None},
      {L"nul_", TNotChecked::None},
      {L" nul", TNotChecked::None},  // leading blanks stay
      {L"CONSOLE", TNotChecked::None},
      {L"CONIN", TNotChecked::None},
      {L"PRN1", TNotChecked::None},
      {L"xcon", TNotChecked::None},
      {L"C:\\x\\y", TNotChecked::None},
      {L"c:/x/y.bin", TNotChecked::None},
      {L"dir/sub/file", TNotChecked::None},
      {L"\\rooted\\file", TNotChecked::None},
      {L"..\\up\\file", TNotChecked::None},
      {L"a\\\\b", TNotChecked::None},  // a doubled slash inside is no server
      {L"file.", TNotChecked::None},
      {L"", TNotChecked::None},
      // Only the part that is opened is a device to Windows: a folder named
      // after a device is a folder, and ".." can take a device part away.
      {L"con.d\\x", TNotChecked::None},
      {L"nul\\x", TNotChecked::None},
      {L"sub\\NUL\\..\\f", TNotChecked::None},
      {L"C:\\AUX\\notes.txt", TNotChecked::None},
      // Unicode letters that look like the names are other names.
      {L"\uFF2E\uFF35\uFF2C", TNotChecked::None},
  });
}

TEST(ListedNamePolicyTest, OnlyLocalDrivesOrTheChecksumFilesOwnVolumeAreOpened) {
  const struct {
    TDriveKind Kind;
    TNotChecked Elsewhere, OnOwnVolume;
  } cases[] = {
      {TDriveKind::Fixed, TNotChecked::None, TNotChecked::None},
      {TDriveKind::RamDisk, TNotChecked::None, TNotChecked::None},
      {TDriveKind::CdRom, TNotChecked::None, TNotChecked::None},
      {TDriveKind::Remote, TNotChecked::OtherVolume, TNotChecked::None},
      {TDriveKind::Removable, TNotChecked::OtherVolume, TNotChecked::None},
      {TDriveKind::Unknown, TNotChecked::OtherVolume, TNotChecked::None},
      {TDriveKind::NoRootDir, TNotChecked::OtherVolume, TNotChecked::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    EXPECT_EQ(JudgeDriveKind(c.Kind, false), c.Elsewhere);
    EXPECT_EQ(JudgeDriveKind(c.Kind, true), c.OnOwnVolume);
  }
}

TEST(ListedNamePolicyTest, EachReasonHasItsOwnKeyAndText) {
  const TNotChecked reasons[] = {TNotChecked::Network,     TNotChecked::DevicePath,
                                 TNotChecked::DeviceName,  TNotChecked::Stream,
                                 TNotChecked::OtherVolume, TNotChecked::NotAFile};
  std::set<std::wstring_view> keys = {kNotCheckedText.Key};
  std::set<std::wstring_view> texts = {kNotCheckedText.Default};
  for (const TNotChecked reason : reasons) {
    const TNotCheckedText text = NotCheckedReasonText(reason);
    EXPECT_TRUE(text.Key.starts_with(L"CHECK_NOT_CHECKED_")) << static_cast<int>(reason);
    EXPECT_FALSE(text.Default.empty()) << static_cast<int>(reason);
    keys.insert(text.Key);
    texts.insert(text.Default);
  }
  EXPECT_EQ(keys.size(), std::size(reasons) + 1);
  EXPECT_EQ(texts.size(), std::size(reasons) + 1);
  EXPECT_EQ(NotCheckedReasonText(TNotChecked::None).Key, kNotCheckedText.Key);
  EXPECT_EQ(NotCheckedReasonText(TNotChecked::DeviceName).Default, L"a device");
}

TEST(ListedNamePolicyTest, TheResultTextIsLookedUpPartByPart) {
  // English defaults as they are, and a language that knows every key.
  const TTextLookup english = [](const std::wstring&, const std::wstring& text) { return text; };
  const TTextLookup bracketed = [](const std::wstring& key, const std::wstring&) {
    return L"<" + key + L">";
  };
  EXPECT_EQ(NotCheckedResultText(TNotChecked::DeviceName, english), L"not checked: a device");
  EXPECT_EQ(NotCheckedResultText(TNotChecked::Network, english), L"not checked: a network name");
  EXPECT_EQ(NotCheckedResultText(TNotChecked::None, english), L"not checked");
  EXPECT_EQ(NotCheckedResultText(TNotChecked::Stream, bracketed),
            L"<CHECK_NOT_CHECKED>: <CHECK_NOT_CHECKED_STREAM>");
}

}  // namespace
}  // namespace korvane
