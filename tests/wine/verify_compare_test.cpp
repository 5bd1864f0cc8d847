// The Verify Checksum and Compare Files tabs driven with real messages: the
// input checks and their error boxes, the answers and their colours, files
// that cannot be read, the buttons while a worker runs, closing the window
// during a run, workers that cannot start, Browse, Paste and drops.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ops/WorkerThread.h"
#include "tests/wine/check_test_support.h"
#include "tests/wine/form_fixture.h"
#include "ui/Timer.h"

namespace korvane::testing {
namespace {

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
const std::wstring kAbdMD5 = L"4911E516E5AA21D327512E0C8B197616";
const std::wstring kEmptyMD5 = L"D41D8CD98F00B204E9800998ECF8427E";

const std::wstring kFileNotExist = L"The file does not exist.";
const std::wstring kHashEmpty = L"The hash field is empty.";
const std::wstring kHashWrong = L"The hash field is wrong. Use MD5 hash (32 characters).";
const std::wstring kEqual = L"MD5 checksum is equal!";
const std::wstring kDifferent = L"MD5 checksum is different!";
const std::wstring kUnreadable = L"The file cannot be read.";
const std::wstring kIdentical = L"Files are identical !";
const std::wstring kFilesDifferent = L"Files are different !";
const std::wstring kNotRun = L"The check could not be run.";

constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A file held open for writing, as a program that is still writing it holds
// it: the tabs' read (which lets others only read) is refused.
class HeldOpenFile {
 public:
  explicit HeldOpenFile(const std::wstring& path)
      : writer_(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  bool Held() const { return static_cast<bool>(writer_); }

 private:
  UniqueFileHandle writer_;
};

enum class Kind { Abc, Abd, Empty, Unreadable, Folder, Missing };

class CheckTabsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    VerifyDigest.clear();
  }
  void TearDown() override {
    ReplaceThreadCreator({});
    held_.clear();
    MainWindowTest::TearDown();
    VerifyDigest.clear();
  }

  TVerifyChecksumTab& V() { return form_->VerifyChecksum; }
  TCompareFilesTab& C() { return form_->CompareFiles; }

  // A path of the kind asked for; each call makes a file of its own.
  std::wstring Make(Kind kind) {
    const std::wstring name = L"f" + std::to_wstring(++made_);
    switch (kind) {
      case Kind::Abc:
        return files_.Write(name, "abc");
      case Kind::Abd:
        return files_.Write(name, "abd");
      case Kind::Empty:
        return files_.Write(name, "");
      case Kind::Unreadable: {
        const std::wstring path = files_.Write(name, Pattern(5000));
        held_.push_back(std::make_unique<HeldOpenFile>(path));
        EXPECT_TRUE(held_.back()->Held());
        return path;
      }
      case Kind::Folder:
        return files_.MakeFolder(name);
      case Kind::Missing:
        return files_.Path() + L"\\" + name + L".missing";
    }
    return {};
  }

  SeenBox ClickWatched(const ui::Control& button) {
    return WatchBoxes([&] { Click(button); });
  }

  void ExpectAnswer(const ui::Label& label, const std::wstring& text, COLORREF color,
                    const std::string& where) {
    EXPECT_TRUE(label.Visible()) << where;
    EXPECT_EQ(label.Text(), text) << where;
    EXPECT_EQ(PaintedTextColor(label.Handle()), color) << where;
  }

  std::vector<std::unique_ptr<HeldOpenFile>> held_;
  int made_ = 0;
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(CheckTabsTest, ControlsWhereTheDesignPutsThem) {
  TForm1& form = Create();
  const struct {
    const wchar_t* Name;
    HWND Page;
    RECT Bounds;  // for labels only the top-left corner counts
    const wchar_t* Text;
  } places[] = {
      {L"Label6", form.TabSheet7.Handle(), ui::Bounds(24, 24, 0, 0), L"Se&lect file to verify:"},
      {L"LabeledEdit13", form.TabSheet7.Handle(), ui::Bounds(24, 47, 475, 23), L""},
      {L"Button7", form.TabSheet7.Handle(), ui::Bounds(506, 46, 140, 25), L"&Browse..."},
      {L"Label20", form.TabSheet7.Handle(), ui::Bounds(24, 88, 0, 0), L"&Write MD5 checksum here:"},
      {L"LabeledEdit14", form.TabSheet7.Handle(), ui::Bounds(24, 111, 475, 23), L""},
      {L"Button16", form.TabSheet7.Handle(), ui::Bounds(506, 110, 140, 25), L"&Paste"},
      {L"Button9", form.TabSheet7.Handle(), ui::Bounds(24, 151, 140, 25), L"&Verify"},
      {L"Label4", form.TabSheet7.Handle(), ui::Bounds(24, 205, 0, 0), L"<output>"},
      {L"Label21", form.TabSheet3.Handle(), ui::Bounds(24, 24, 0, 0), L"Select the fi&rst file:"},
      {L"LabeledEdit11", form.TabSheet3.Handle(), ui::Bounds(24, 47, 475, 23), L""},
      {L"Button3", form.TabSheet3.Handle(), ui::Bounds(506, 46, 140, 25), L"&Browse..."},
      {L"Label22", form.TabSheet3.Handle(), ui::Bounds(24, 88, 0, 0), L"Select the seco&nd file:"},
      {L"LabeledEdit12", form.TabSheet3.Handle(), ui::Bounds(24, 111, 475, 23), L""},
      {L"Button5", form.TabSheet3.Handle(), ui::Bounds(506, 110, 140, 25), L"Br&owse..."},
      {L"Button6", form.TabSheet3.Handle(), ui::Bounds(24, 151, 140, 25), L"&Compare"},
      {L"Label3", form.TabSheet3.Handle(), ui::Bounds(24, 205, 0, 0), L"<output>"},
  };
  for (const auto& p : places) {
    ui::Control* control = form.FindControl(p.Name);
    ASSERT_NE(control, nullptr) << p.Name;
    EXPECT_EQ(::GetParent(control->Handle()), p.Page) << p.Name;
    const RECT r = control->BoundsRect();
    if (dynamic_cast<ui::Label*>(control) != nullptr) {
      EXPECT_EQ(r.left, p.Bounds.left) << p.Name;
      EXPECT_EQ(r.top, p.Bounds.top) << p.Name;
      EXPECT_GE(r.right - r.left, TextWidthIn(control->Handle(), p.Text)) << p.Name;
    } else {
      EXPECT_TRUE(SameRect(r, p.Bounds)) << p.Name;
    }
    EXPECT_EQ(control->Text(), p.Text) << p.Name;
    const LOGFONTW lf = FontOf(control->Handle());
    EXPECT_EQ(lf.lfHeight, -11) << p.Name;
    EXPECT_STREQ(lf.lfFaceName, L"Verdana") << p.Name;
    const std::wstring name = p.Name;
    EXPECT_EQ(lf.lfWeight >= FW_BOLD, name == L"Label4" || name == L"Label3") << p.Name;
  }
  // The answers are hidden until the first one.
  EXPECT_FALSE(V().Label4.Visible());
  EXPECT_FALSE(C().Label3.Visible());
}

// The link below the tab's controls opens Check checksums with the tab's
// file and digest, which the tab itself would refuse (not MD5); the tab
// keeps its fields and shows no answer.
TEST_F(CheckTabsTest, TheLinkOpensCheckChecksumsWithTheTabsFileAndDigest) {
  TForm1& form = Create();
  const HWND link = V().lnkCheckSums.Handle();
  EXPECT_EQ(::GetParent(link), form.TabSheet7.Handle());
  EXPECT_EQ(V().lnkCheckSums.Text(), L"SHA-256, SHA-512 or a checksum file\u2026");
  // Below every other control of the tab (the answer too), inside the page.
  const RECT r = V().lnkCheckSums.BoundsRect();
  for (const ui::Control* above :
       {static_cast<const ui::Control*>(&V().Button9), static_cast<const ui::Control*>(&V().Label4),
        static_cast<const ui::Control*>(&V().LabeledEdit14)}) {
    EXPECT_GE(r.top, above->BoundsRect().bottom) << Narrow(above->Name());
  }
  RECT page{};
  ::GetClientRect(form.TabSheet7.Handle(), &page);
  EXPECT_LE(r.bottom, page.bottom);
  EXPECT_LE(r.right, page.right);

  const std::wstring file = Make(Kind::Abc);
  const std::wstring sha256 = L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
  V().LabeledEdit13.SetText(file);
  V().LabeledEdit14.SetText(sha256);
  form.Show();
  std::wstring seenFile, seenDigest, answer;
  ui::Timer watch(form, 20, true);
  watch.OnTimer = [&] {
    TFrmCheckSums* check = form.CheckSumsWindow();
    if (check == nullptr || !check->Visible()) return;
    if (seenFile.empty()) {
      seenFile = check->edFile.Text();
      seenDigest = check->edDigest.Text();
      ::SendMessageW(check->Button3.Handle(), BM_CLICK, 0, 0);
    }
    if (check->Checking()) return;
    watch.SetEnabled(false);
    answer = check->lblAnswer.Caption();
    check->Close();
  };
  ::SendMessageW(form.TabSheet7.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(link), STN_CLICKED),
                 reinterpret_cast<LPARAM>(link));
  EXPECT_EQ(form.CheckSumsWindow(), nullptr);
  EXPECT_EQ(seenFile, file);
  EXPECT_EQ(seenDigest, sha256);
  EXPECT_EQ(answer, L"SHA-256: the checksums match");
  EXPECT_EQ(V().LabeledEdit13.Text(), file);
  EXPECT_EQ(V().LabeledEdit14.Text(), sha256);
  EXPECT_FALSE(V().Label4.Visible());
  form.Hide();
}

TEST_F(CheckTabsTest, VerifyInputErrorsShowTheirBoxAndChangeNothing) {
  const struct {
    const char* Name;
    Kind File;
    std::wstring Typed;
    const std::wstring& Message;
  } cases[] = {
      {"missing file", Kind::Missing, kAbcMD5, kFileNotExist},
      {"folder", Kind::Folder, kAbcMD5, kFileNotExist},
      // The file is tested before the hash field.
      {"missing file, empty field", Kind::Missing, L"", kFileNotExist},
      {"empty field", Kind::Abc, L"", kHashEmpty},
      {"spaces only", Kind::Abc, std::wstring(32, L' '), kHashEmpty},
      {"tab and spaces", Kind::Abc, L"\t  ", kHashEmpty},
      {"correct hash and a trailing space", Kind::Abc, kAbcMD5 + L" ", kHashWrong},
      {"31 characters", Kind::Abc, kAbcMD5.substr(1), kHashWrong},
  };
  for (const auto& c : cases) {
    TForm1& form = Create();
    const std::wstring path = Make(c.File);
    V().LabeledEdit13.SetText(path);
    V().LabeledEdit14.SetText(c.Typed);
    const SeenBox box = ClickWatched(V().Button9);
    ASSERT_TRUE(box.Found) << c.Name;
    EXPECT_EQ(box.Caption, L"Error") << c.Name;
    EXPECT_EQ(box.Texts, std::vector<std::wstring>{c.Message}) << c.Name;
    EXPECT_EQ(box.Owner, form.Handle()) << c.Name;
    EXPECT_TRUE(box.WarningIcon) << c.Name;
    EXPECT_FALSE(V().Label4.Visible()) << c.Name;
    EXPECT_EQ(V().Button9.Text(), L"&Verify") << c.Name;
    EXPECT_TRUE(V().Button9.Enabled()) << c.Name;
    EXPECT_TRUE(V().Button7.Enabled()) << c.Name;
    EXPECT_EQ(FilePath1, path) << c.Name;
  }
}

TEST_F(CheckTabsTest, VerifyAnswers) {
  const struct {
    const char* Name;
    Kind File;
    std::wstring Typed;
    const std::wstring& Answer;
    COLORREF Color;
  } cases[] = {
      {"upper case", Kind::Abc, kAbcMD5, kEqual, kGreen},
      {"lower case", Kind::Abc, L"900150983cd24fb0d6963f7d28e17f72", kEqual, kGreen},
      {"32 characters with a leading space", Kind::Abc, L" " + kAbcMD5.substr(1), kDifferent, kRed},
      {"32 characters with a trailing space", Kind::Abc, kAbcMD5.substr(0, 31) + L" ", kDifferent,
       kRed},
      {"32 characters that are not hexadecimal", Kind::Abc, std::wstring(32, L'z'), kDifferent,
       kRed},
      {"another file's digest", Kind::Abd, kAbcMD5, kDifferent, kRed},
      // An empty file is read: its digest is that of zero bytes.
      {"empty file, digest of zero bytes", Kind::Empty, kEmptyMD5, kEqual, kGreen},
      {"empty file, digest of zero bytes in lower case", Kind::Empty,
       L"d41d8cd98f00b204e9800998ecf8427e", kEqual, kGreen},
      {"empty file, another value", Kind::Empty, kAbcMD5, kDifferent, kRed},
      // A file that cannot be read has no digest to compare.
      {"unreadable file", Kind::Unreadable, kAbcMD5, kUnreadable, kRed},
      {"unreadable file, digest of zero bytes", Kind::Unreadable, kEmptyMD5, kUnreadable, kRed},
  };
  Create();
  for (const auto& c : cases) {
    const std::wstring path = Make(c.File);
    V().LabeledEdit13.SetText(path);
    V().LabeledEdit14.SetText(c.Typed);
    const SeenBox box = ClickWatched(V().Button9);
    EXPECT_FALSE(box.Found) << c.Name << ": " << Narrow(box.Texts.empty() ? L"" : box.Texts[0]);
    ExpectAnswer(V().Label4, c.Answer, c.Color, c.Name);
    EXPECT_EQ(V().LabeledEdit14.Text(), c.Typed) << c.Name;
    const std::wstring digests[] = {kAbcMD5, kAbdMD5, kEmptyMD5, L""};
    EXPECT_EQ(VerifyDigest, digests[static_cast<int>(c.File)]) << c.Name;
    EXPECT_EQ(V().Button9.Text(), L"&Verify") << c.Name;
    EXPECT_TRUE(V().Button9.Enabled()) << c.Name;
    EXPECT_TRUE(V().Button7.Enabled()) << c.Name;
  }
}

TEST_F(CheckTabsTest, AnswerLabelsFitTheirLongestTexts) {
  Create();
  V().LabeledEdit13.SetText(Make(Kind::Abc));
  V().LabeledEdit14.SetText(std::wstring(32, L'0'));
  Click(V().Button9);
  const RECT different = V().Label4.BoundsRect();
  ASSERT_EQ(V().Label4.Text(), kDifferent);
  EXPECT_EQ(different.left, 24);
  EXPECT_EQ(different.top, 205);
  EXPECT_GE(different.right - different.left, TextWidthIn(V().Label4.Handle(), kDifferent));
  EXPECT_GT(different.right - different.left, 60);  // the designed width would clip it
  EXPECT_GE(different.bottom - different.top, 13);
  // A shorter answer gives a narrower label.
  V().LabeledEdit14.SetText(kAbcMD5);
  Click(V().Button9);
  ASSERT_EQ(V().Label4.Text(), kEqual);
  const RECT equal = V().Label4.BoundsRect();
  EXPECT_GE(equal.right - equal.left, TextWidthIn(V().Label4.Handle(), kEqual));
  EXPECT_LT(equal.right - equal.left, different.right - different.left);

  C().LabeledEdit11.SetText(Make(Kind::Abc));
  C().LabeledEdit12.SetText(Make(Kind::Unreadable));
  Click(C().Button6);
  ASSERT_EQ(C().Label3.Text(), L"The second file cannot be read.");
  const RECT unreadable = C().Label3.BoundsRect();
  EXPECT_GE(unreadable.right - unreadable.left,
            TextWidthIn(C().Label3.Handle(), C().Label3.Text()));
}

TEST_F(CheckTabsTest, CompareInputErrors) {
  const struct {
    const char* Name;
    Kind First, Second;
  } cases[] = {
      {"first missing", Kind::Missing, Kind::Abc},    {"second missing", Kind::Abc, Kind::Missing},
      {"first a folder", Kind::Folder, Kind::Abc},    {"second a folder", Kind::Abc, Kind::Folder},
      {"both missing", Kind::Missing, Kind::Missing},
  };
  for (const auto& c : cases) {
    TForm1& form = Create();
    const std::wstring first = Make(c.First);
    const std::wstring second = Make(c.Second);
    C().LabeledEdit11.SetText(first);
    C().LabeledEdit12.SetText(second);
    const SeenBox box = ClickWatched(C().Button6);
    ASSERT_TRUE(box.Found) << c.Name;
    EXPECT_EQ(box.Caption, L"Error") << c.Name;
    EXPECT_EQ(box.Texts, std::vector<std::wstring>{kFileNotExist}) << c.Name;
    EXPECT_EQ(box.Owner, form.Handle()) << c.Name;
    EXPECT_FALSE(C().Label3.Visible()) << c.Name;
    for (const ui::Button* b : {&C().Button6, &C().Button3, &C().Button5}) {
      EXPECT_TRUE(b->Enabled()) << c.Name;
    }
    // Both paths were read before the test.
    EXPECT_EQ(FilePath1, first) << c.Name;
    EXPECT_EQ(FilePath2, second) << c.Name;
  }
}

TEST_F(CheckTabsTest, CompareAnswers) {
  const struct {
    const char* Name;
    Kind First, Second;
    bool Same;  // the second path is the first one
    const wchar_t* Answer;
    COLORREF Color;
  } cases[] = {
      {"a file with itself", Kind::Abc, Kind::Abc, true, L"Files are identical !", kGreen},
      {"two files of the same content", Kind::Abc, Kind::Abc, false, L"Files are identical !",
       kGreen},
      {"different content", Kind::Abc, Kind::Abd, false, L"Files are different !", kRed},
      {"two empty files", Kind::Empty, Kind::Empty, false, L"Files are identical !", kGreen},
      {"an empty file and another", Kind::Empty, Kind::Abc, false, L"Files are different !", kRed},
      // An unreadable file has no digest: never identical, not even to an
      // empty file or to another unreadable file.
      {"an empty file and an unreadable one", Kind::Empty, Kind::Unreadable, false,
       L"The second file cannot be read.", kRed},
      {"an unreadable file and an empty one", Kind::Unreadable, Kind::Empty, false,
       L"The first file cannot be read.", kRed},
      {"two unreadable files", Kind::Unreadable, Kind::Unreadable, false,
       L"Neither file can be read.", kRed},
      {"an unreadable file with itself", Kind::Unreadable, Kind::Unreadable, true,
       L"Neither file can be read.", kRed},
  };
  Create();
  for (const auto& c : cases) {
    const std::wstring first = Make(c.First);
    const std::wstring second = c.Same ? first : Make(c.Second);
    C().LabeledEdit11.SetText(first);
    C().LabeledEdit12.SetText(second);
    const SeenBox box = ClickWatched(C().Button6);
    EXPECT_FALSE(box.Found) << c.Name;
    ExpectAnswer(C().Label3, c.Answer, c.Color, c.Name);
    for (const ui::Button* b : {&C().Button6, &C().Button3, &C().Button5}) {
      EXPECT_TRUE(b->Enabled()) << c.Name;
    }
  }
}

TEST_F(CheckTabsTest, VerifyButtonsWhileTheWorkerRuns) {
  TForm1& form = Create();
  V().LabeledEdit13.SetText(Make(Kind::Abc));
  V().LabeledEdit14.SetText(kAbcMD5);
  Click(V().Button9);  // a first answer, shown before the second run
  ASSERT_EQ(V().Label4.Text(), kEqual);
  HeldWorkers held;
  struct {
    bool Seen = false;
    std::wstring Caption;
    bool Button9 = true, Button7 = true, Button16 = false, Label4 = false;
    std::wstring Answer;
    bool Link = true;
  } during;
  ui::Timer probe(form, 1, true);
  probe.OnTimer = [&] {
    probe.SetEnabled(false);
    during = {true,
              V().Button9.Text(),
              V().Button9.Enabled(),
              V().Button7.Enabled(),
              V().Button16.Enabled(),
              V().Label4.Visible(),
              V().Label4.Text(),
              V().lnkCheckSums.Enabled()};
    held.Release();
  };
  V().LabeledEdit14.SetText(std::wstring(32, L'0'));
  Click(V().Button9);
  ASSERT_TRUE(during.Seen);
  EXPECT_EQ(during.Caption, L"Wait...");
  EXPECT_FALSE(during.Button9);
  EXPECT_FALSE(during.Button7);
  EXPECT_TRUE(during.Button16);
  // Check checksums, modal, cannot open over the run.
  EXPECT_FALSE(during.Link);
  // The previous answer stays until the new one replaces it.
  EXPECT_TRUE(during.Label4);
  EXPECT_EQ(during.Answer, kEqual);
  EXPECT_EQ(V().Button9.Text(), L"&Verify");
  EXPECT_TRUE(V().Button9.Enabled());
  EXPECT_TRUE(V().Button7.Enabled());
  EXPECT_TRUE(V().lnkCheckSums.Enabled());
  ExpectAnswer(V().Label4, kDifferent, kRed, "after the second run");
  EXPECT_EQ(held.Created(), 1);
}

TEST_F(CheckTabsTest, VerifyTakesItsInputsAsTheRunStartsAndTheHashFieldAfterIt) {
  HeldWorkers held;
  TForm1& form = Create();
  const std::wstring file = Make(Kind::Abc);
  const std::wstring other = Make(Kind::Abd);
  const std::wstring dropped = Make(Kind::Abd);
  V().LabeledEdit13.SetText(file);
  V().LabeledEdit14.SetText(std::wstring(32, L'0'));
  form.PageControl1.SetActivePageIndex(1);
  ui::Timer probe(form, 1, true);
  probe.OnTimer = [&] {
    probe.SetEnabled(false);
    // During the run: another tab takes FilePath1, the user corrects the
    // hash field, and a file dropped on the busy tab is refused.
    FilePath1 = other;
    V().LabeledEdit14.SetText(L"900150983cd24fb0d6963f7d28e17f72");
    Drop({dropped});
    held.Release();
  };
  Click(V().Button9);
  EXPECT_EQ(V().LabeledEdit13.Text(), file);
  EXPECT_EQ(FilePath1, other);
  EXPECT_EQ(VerifyDigest, kAbcMD5);
  ExpectAnswer(V().Label4, kEqual, kGreen, "corrected during the run");
}

TEST_F(CheckTabsTest, CompareButtonsAndInputsWhileTheWorkerRuns) {
  TForm1& form = Create();
  const std::wstring first = Make(Kind::Abc);
  const std::wstring second = Make(Kind::Abc);
  const std::wstring dropped = Make(Kind::Abd);
  C().LabeledEdit11.SetText(first);
  C().LabeledEdit12.SetText(Make(Kind::Abd));
  Click(C().Button6);  // a first answer, hidden while the next run goes on
  ASSERT_EQ(C().Label3.Text(), kFilesDifferent);
  C().LabeledEdit12.SetText(second);
  form.PageControl1.SetActivePageIndex(2);
  HeldWorkers held;
  struct {
    bool Seen = false, Button6 = true, Button3 = true, Button5 = true, Label3 = true;
  } during;
  ui::Timer probe(form, 1, true);
  probe.OnTimer = [&] {
    probe.SetEnabled(false);
    during = {true, C().Button6.Enabled(), C().Button3.Enabled(), C().Button5.Enabled(),
              C().Label3.Visible()};
    FilePath1 = dropped;
    FilePath2 = dropped;
    Drop({dropped});
    held.Release();
  };
  Click(C().Button6);
  ASSERT_TRUE(during.Seen);
  EXPECT_FALSE(during.Button6);
  EXPECT_FALSE(during.Button3);
  EXPECT_FALSE(during.Button5);
  EXPECT_FALSE(during.Label3);
  EXPECT_EQ(C().LabeledEdit12.Text(), second);  // the drop was refused
  for (const ui::Button* b : {&C().Button6, &C().Button3, &C().Button5}) {
    EXPECT_TRUE(b->Enabled());
  }
  ExpectAnswer(C().Label3, kIdentical, kGreen, "the run's own files");
}

TEST_F(CheckTabsTest, ClosingDuringAVerifyEndsTheWaitWithoutAnAnswer) {
  HeldWorkers held;
  TForm1& form = Create();
  form.Show();
  VerifyDigest = L"from an earlier run";
  V().LabeledEdit13.SetText(Make(Kind::Abc));
  V().LabeledEdit14.SetText(kAbcMD5);
  ui::Timer closer(form, 1, true);
  closer.OnTimer = [&] {
    closer.SetEnabled(false);
    form.Close();
  };
  Click(V().Button9);
  EXPECT_TRUE(AppClosing);
  EXPECT_EQ(held.Running(), 0);  // the wait did not wait for the worker
  EXPECT_FALSE(V().Label4.Visible());
  EXPECT_EQ(V().Button9.Text(), L"&Verify");
  EXPECT_TRUE(V().Button9.Enabled());
  EXPECT_TRUE(V().Button7.Enabled());
  // The worker left running never writes the process's variable.
  held.Finish();
  EXPECT_EQ(held.Running(), 1);
  EXPECT_EQ(VerifyDigest, L"from an earlier run");
}

TEST_F(CheckTabsTest, ClosingDuringACompareEndsTheWaitWithoutAnAnswer) {
  HeldWorkers held;
  TForm1& form = Create();
  form.Show();
  C().LabeledEdit11.SetText(Make(Kind::Abc));
  C().LabeledEdit12.SetText(Make(Kind::Abc));
  ui::Timer closer(form, 1, true);
  closer.OnTimer = [&] {
    closer.SetEnabled(false);
    form.Close();
  };
  Click(C().Button6);
  EXPECT_TRUE(AppClosing);
  EXPECT_EQ(held.Running(), 0);  // the wait did not wait for the worker
  EXPECT_FALSE(C().Label3.Visible());
  for (const ui::Button* b : {&C().Button6, &C().Button3, &C().Button5}) {
    EXPECT_TRUE(b->Enabled());
  }
}

TEST_F(CheckTabsTest, WorkerThatCannotStartGivesNoStaleAnswer) {
  Create();
  V().LabeledEdit13.SetText(Make(Kind::Abc));
  V().LabeledEdit14.SetText(kAbcMD5);
  Click(V().Button9);
  ASSERT_EQ(V().Label4.Text(), kEqual);
  C().LabeledEdit11.SetText(Make(Kind::Abc));
  C().LabeledEdit12.SetText(Make(Kind::Abc));
  Click(C().Button6);
  ASSERT_EQ(C().Label3.Text(), kIdentical);

  int attempts = 0;
  ReplaceThreadCreator([&](LPTHREAD_START_ROUTINE, void*) {
    ++attempts;
    return HANDLE{nullptr};
  });
  Click(V().Button9);
  EXPECT_EQ(attempts, 1);
  ExpectAnswer(V().Label4, kNotRun, kRed, "Verify");
  EXPECT_EQ(V().Button9.Text(), L"&Verify");
  EXPECT_TRUE(V().Button9.Enabled());
  EXPECT_TRUE(V().Button7.Enabled());
  EXPECT_EQ(VerifyDigest, kAbcMD5);  // the earlier run's, still

  Click(C().Button6);
  EXPECT_EQ(attempts, 2);
  ExpectAnswer(C().Label3, kNotRun, kRed, "Compare");
  for (const ui::Button* b : {&C().Button6, &C().Button3, &C().Button5}) {
    EXPECT_TRUE(b->Enabled());
  }
}

TEST_F(CheckTabsTest, BrowseButtons) {
  const std::wstring chosen = Make(Kind::Abc);
  Create();
  struct Case {
    const char* Name;
    ui::Button& Button;
    ui::Edit& Field;
    std::wstring& Variable;
  } cases[] = {
      {"Button7", V().Button7, V().LabeledEdit13, FilePath1},
      {"Button3", C().Button3, C().LabeledEdit11, FilePath1},
      {"Button5", C().Button5, C().LabeledEdit12, FilePath2},
  };
  for (const Case& c : cases) {
    std::vector<std::wstring> titles;
    ReplaceSelectFileDialog([&](std::wstring& path, const std::wstring& title) {
      titles.push_back(title);
      path = chosen;
      return true;
    });
    c.Field.SetText(L"before");
    Click(c.Button);
    EXPECT_EQ(titles, std::vector<std::wstring>{L"Select file..."}) << c.Name;
    EXPECT_EQ(c.Field.Text(), chosen) << c.Name;
    EXPECT_EQ(c.Variable, chosen) << c.Name;

    ReplaceSelectFileDialog([](std::wstring&, const std::wstring&) { return false; });
    c.Field.SetText(L"kept");
    Click(c.Button);
    EXPECT_EQ(c.Field.Text(), L"kept") << c.Name;
    EXPECT_EQ(c.Variable, L"") << c.Name;
  }
}

TEST_F(CheckTabsTest, PasteTakesTheClipboardTextAsItStands) {
  const ClipboardTestLock clipboard;
  Create();
  const std::wstring text = L"  900150983cd24fb0d6963f7d28e17f72\t";
  ASSERT_TRUE(SetClipboardText(&text));
  V().LabeledEdit14.SetText(L"old");
  Click(V().Button16);
  EXPECT_EQ(V().LabeledEdit14.Text(), text);
  ASSERT_TRUE(SetClipboardText(nullptr));
  Click(V().Button16);
  EXPECT_EQ(V().LabeledEdit14.Text(), L"");
}

TEST_F(CheckTabsTest, VerifyDropRule) {
  const std::wstring file = Make(Kind::Abc);
  const struct {
    const char* Name;
    std::vector<std::wstring> Paths;
    bool Taken;
  } cases[] = {
      {"a file", {file}, true},
      {"a folder", {Make(Kind::Folder)}, false},
      {"a missing file", {Make(Kind::Missing)}, false},
      {"two files", {file, Make(Kind::Abd)}, false},
  };
  for (const auto& c : cases) {
    TForm1& form = Create();
    form.PageControl1.SetActivePageIndex(1);
    V().LabeledEdit13.SetText(L"before");
    FilePath1.clear();
    Drop(c.Paths);
    EXPECT_EQ(V().LabeledEdit13.Text(), c.Taken ? file : L"before") << c.Name;
    EXPECT_EQ(FilePath1, c.Taken ? file : L"") << c.Name;
    EXPECT_FALSE(form.Timer2.Enabled()) << c.Name;
    EXPECT_EQ(Tab().Edit1.Text(), L"") << c.Name;
  }
}

TEST_F(CheckTabsTest, CompareDropSequence) {
  const std::wstring a = Make(Kind::Abc);
  const std::wstring b = Make(Kind::Abd);
  const std::wstring c = Make(Kind::Empty);
  TForm1& form = Create();
  form.PageControl1.SetActivePageIndex(2);
  const struct {
    std::wstring Path;
    std::wstring First, Second;
  } steps[] = {
      {a, a, L""},
      {b, a, b},
      {c, a, c},                  // a third replaces the second
      {Make(Kind::Folder), a, c}  // a folder is ignored
  };
  for (const auto& step : steps) {
    Drop({step.Path});
    EXPECT_EQ(C().LabeledEdit11.Text(), step.First);
    EXPECT_EQ(C().LabeledEdit12.Text(), step.Second);
  }
  EXPECT_EQ(FilePath1, c);
  // With the first field emptied the next file goes there again.
  C().LabeledEdit11.SetText(L"");
  Drop({b});
  EXPECT_EQ(C().LabeledEdit11.Text(), b);
  EXPECT_EQ(C().LabeledEdit12.Text(), c);
  EXPECT_EQ(V().LabeledEdit13.Text(), L"");
}

}  // namespace
}  // namespace korvane::testing
