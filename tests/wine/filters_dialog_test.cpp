// The Filters dialog made for real in this process: its first start, what it
// stores and when, what it loads at the next start (and where a wrongly typed
// value stops the loading), and what it publishes to a scan.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/uFrmOutputFormat.h"
#include "settings/uRegistryFunctions.h"
#include "tests/wine/box_watcher.h"
#include "tests/wine/ui_layer_fixture.h"

namespace korvane::testing {
namespace {

class FiltersDialogTest : public UiLayerTest {
 protected:
  void SetUp() override {
    static int counter = 0;
    settings_ = {HKEY_CURRENT_USER, L"\\Software\\KorvaneTest\\Filters" +
                                        std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                        std::to_wstring(++counter)};
  }
  void TearDown() override {
    dialog_.reset();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, settings_.Path.c_str() + 1);
  }

  TFrmOutputFormat& Create() {
    dialog_.reset();
    dialog_ = std::make_unique<TFrmOutputFormat>(settings_);
    return *dialog_;
  }

  bool Stored(const wchar_t* name) const {
    return RegValueExists(settings_.Root, settings_.Path, name);
  }
  bool StoredBool(const wchar_t* name) const {
    return RegReadBool(settings_.Root, settings_.Path, name);
  }
  int32_t StoredInteger(const wchar_t* name) const {
    return RegReadInteger(settings_.Root, settings_.Path, name);
  }
  std::wstring StoredString(const wchar_t* name) const {
    return RegReadString(settings_.Root, settings_.Path, name);
  }
  // A value of any kind, written past the settings store.
  void StoreRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) const {
    ASSERT_EQ(
        ::RegSetKeyValueW(HKEY_CURRENT_USER, settings_.Path.c_str() + 1, name, type, data, size),
        ERROR_SUCCESS);
  }

  static void Click(const ui::Control& control) {
    ::SendMessageW(control.Handle(), BM_CLICK, 0, 0);
  }
  static void Type(const ui::Control& control, const wchar_t* text) {
    ::SendMessageW(control.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }

  TSettingsLocation settings_;
  std::unique_ptr<TFrmOutputFormat> dialog_;
};

const wchar_t* const kValueNames[] = {
    L"RecursiveMode",     L"SkipZeroBytes",     L"ValidPE",           L"OutputFormat",
    L"cbSkipHiddenFiles", L"cbSkipSystemFiles", L"cbSkipBiggerFiles", L"SpinEdit1"};

std::vector<ui::CheckBox*> Boxes(TFrmOutputFormat& d) {
  return {&d.CheckBox2,         &d.CheckBox1,         &d.CheckBox3,
          &d.cbSkipHiddenFiles, &d.cbSkipSystemFiles, &d.cbSkipBiggerFiles};
}

TEST_F(FiltersDialogTest, FirstStartShowsTheDefaultsAndStoresNothing) {
  TFrmOutputFormat& d = Create();
  for (ui::CheckBox* box : Boxes(d)) EXPECT_FALSE(box->Checked()) << box->Text();
  EXPECT_EQ(d.SpinEdit1.Value(), 50);
  EXPECT_EQ(d.LabeledEdit17.Text(), L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%");
  for (const wchar_t* name : kValueNames) EXPECT_FALSE(Stored(name)) << name;
  EXPECT_EQ(d.ScanSettings()->Read(), TScanSettings{});
  EXPECT_FALSE(d.Recursive());

  EXPECT_EQ(d.Caption(), L"Filters");
  const SIZE client = d.ClientSize();
  EXPECT_EQ(client.cx, 585);
  EXPECT_EQ(client.cy, 483);
  const LONG_PTR style = ::GetWindowLongPtrW(d.Handle(), GWL_STYLE);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX), 0);
  EXPECT_NE(style & WS_SYSMENU, 0);
  EXPECT_EQ(d.TabSheet1.Caption(), L" Customize Scanning ");
  EXPECT_EQ(d.TabSheet2.Caption(), L" Output Format ");
  EXPECT_EQ(d.PageControl1.ActivePageIndex(), 0);
  EXPECT_EQ(d.SpinEdit1.MinValue(), 1);
  EXPECT_EQ(d.SpinEdit1.MaxValue(), 100000);
}

TEST_F(FiltersDialogTest, TheVariableListIsFixedWithSelectableExamples) {
  TFrmOutputFormat& d = Create();
  const struct {
    ui::Edit& Variable;
    const wchar_t* Name;
    ui::Edit& Example;
    const wchar_t* Text;
  } rows[] = {
      {d.Edit1, L"%PATH%", d.Edit6, L"C:\\Program Files\\Example\\"},
      {d.Edit2, L"%FILENAME%", d.Edit7, L"example.exe"},
      {d.Edit3, L"%SIZE%", d.Edit8, L"398336"},
      {d.Edit17, L"%WSIZE%", d.Edit18, L"35.1 KB (35,974 bytes)"},
      {d.Edit4, L"%MD5%", d.Edit9, L"D41D8CD98F00B204E9800998ECF8427E"},
      {d.Edit5, L"%SHA1%", d.Edit10, L"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {d.Edit11, L"%SHA256%", d.Edit12,
       L"9834876DCFB05CB167A5C24953EBA58C4AC89B1ADF57F28F2F9D09AF107EE8F0"},
      {d.Edit13, L"%SHA384%", d.Edit14,
       L"8E07E5BDD64AA37536C1F257A6B44963CC327B7D7DCB2CB47A22073D33414462BFA184487CF372CE0A19DFC83F"
       L"8"
       L"336D8"},
      {d.Edit15, L"%SHA512%", d.Edit16,
       L"D6F644B19812E97B5D871658D6D3400ECD4787FAEB9B8990C1E7608288664BE77257104A58D033BCF1A0E0945F"
       L"F0"
       L"6468EBE53E2DFF36E248424C7273117DAC09"},
  };
  int previousTop = -1;
  for (const auto& row : rows) {
    EXPECT_EQ(row.Variable.Text(), row.Name);
    EXPECT_FALSE(row.Variable.Enabled()) << row.Name;
    EXPECT_EQ(row.Example.Text(), row.Text) << row.Name;
    EXPECT_TRUE(row.Example.Enabled()) << row.Name;
    EXPECT_TRUE(row.Example.ReadOnly()) << row.Name;
    // One row per variable, in this order, the example beside its name.
    const RECT name = row.Variable.BoundsRect();
    const RECT example = row.Example.BoundsRect();
    EXPECT_GT(name.top, previousTop) << row.Name;
    EXPECT_EQ(example.top, name.top) << row.Name;
    EXPECT_GT(example.left, name.left) << row.Name;
    previousTop = name.top;
  }
}

TEST_F(FiltersDialogTest, KeyboardOrderOfTheFirstTab) {
  TFrmOutputFormat& d = Create();
  const ui::Control* expected[] = {&d.CheckBox2,         &d.CheckBox1,         &d.CheckBox3,
                                   &d.cbSkipHiddenFiles, &d.cbSkipSystemFiles, &d.cbSkipBiggerFiles,
                                   &d.SpinEdit1};
  HWND at = d.CheckBox2.Handle();
  for (const ui::Control* control : expected) {
    EXPECT_EQ(at, control->Handle()) << control->Text();
    at = ::GetNextDlgTabItem(d.TabSheet1.Handle(), at, FALSE);
  }
}

TEST_F(FiltersDialogTest, EveryChangeIsStoredAndLoadedAtTheNextStart) {
  {
    TFrmOutputFormat& d = Create();
    for (ui::CheckBox* box : Boxes(d)) Click(*box);
    EXPECT_TRUE(StoredBool(L"RecursiveMode"));
    EXPECT_TRUE(StoredBool(L"SkipZeroBytes"));
    EXPECT_TRUE(StoredBool(L"ValidPE"));
    EXPECT_TRUE(StoredBool(L"cbSkipHiddenFiles"));
    EXPECT_TRUE(StoredBool(L"cbSkipSystemFiles"));
    EXPECT_TRUE(StoredBool(L"cbSkipBiggerFiles"));
    Click(d.CheckBox3);
    EXPECT_FALSE(StoredBool(L"ValidPE"));
    Type(d.SpinEdit1, L"123");
    EXPECT_EQ(StoredInteger(L"SpinEdit1"), 123);
    // The template waits for the dialog to close.
    Type(d.LabeledEdit17, L"%FILENAME% %SHA256%");
    EXPECT_FALSE(Stored(L"OutputFormat"));
    d.Close();
    EXPECT_EQ(StoredString(L"OutputFormat"), L"%FILENAME% %SHA256%");
  }
  TFrmOutputFormat& d = Create();
  EXPECT_TRUE(d.CheckBox2.Checked());
  EXPECT_TRUE(d.Recursive());
  EXPECT_TRUE(d.CheckBox1.Checked());
  EXPECT_FALSE(d.CheckBox3.Checked());
  EXPECT_TRUE(d.cbSkipHiddenFiles.Checked());
  EXPECT_TRUE(d.cbSkipSystemFiles.Checked());
  EXPECT_TRUE(d.cbSkipBiggerFiles.Checked());
  EXPECT_EQ(d.SpinEdit1.Value(), 123);
  EXPECT_EQ(d.LabeledEdit17.Text(), L"%FILENAME% %SHA256%");
  TScanSettings expected;
  expected.Filters = {true, false, true, true, true, 123};
  expected.Template = L"%FILENAME% %SHA256%";
  EXPECT_EQ(d.ScanSettings()->Read(), expected);
}

TEST_F(FiltersDialogTest, TheTemplateIsStoredHoweverTheDialogCloses) {
  const struct {
    const char* Name;
    std::function<void(TFrmOutputFormat&)> Close;
  } ways[] = {
      {"close box",
       [](TFrmOutputFormat& d) { ::PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Esc", [](TFrmOutputFormat& d) { PostKey(d.LabeledEdit17.Handle(), VK_ESCAPE); }},
      {"Alt+F4", [](TFrmOutputFormat& d) { PostKey(d.LabeledEdit17.Handle(), VK_F4, true); }},
  };
  for (const auto& way : ways) {
    TFrmOutputFormat& d = Create();
    const std::wstring typed = L"%PATH% by " + std::wstring(way.Name, way.Name + strlen(way.Name));
    d.PageControl1.SetActivePageIndex(1);
    EXPECT_NE(ShowModalWithSteps(
                  d, {[&] { Type(d.LabeledEdit17, typed.c_str()); }, [&] { way.Close(d); }}),
              kStillOpen)
        << way.Name;
    EXPECT_EQ(StoredString(L"OutputFormat"), typed) << way.Name;
  }
  // Unchanged, it is stored all the same; cleared, it is stored empty and
  // loaded empty.
  ::RegDeleteKeyValueW(HKEY_CURRENT_USER, settings_.Path.c_str() + 1, L"OutputFormat");
  Create().Close();
  EXPECT_EQ(StoredString(L"OutputFormat"), L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%");
  Type(dialog_->LabeledEdit17, L"");
  dialog_->Close();
  EXPECT_TRUE(Stored(L"OutputFormat"));
  EXPECT_EQ(StoredString(L"OutputFormat"), L"");
  EXPECT_EQ(Create().LabeledEdit17.Text(), L"");
  EXPECT_EQ(dialog_->ScanSettings()->Read().Template, L"");
}

TEST_F(FiltersDialogTest, StoredLimitsAreBroughtIntoRange) {
  const struct {
    int32_t Stored;
    int Shown;
  } cases[] = {{0, 1}, {250000, 100000}, {-7, 1}, {1, 1}, {100000, 100000}, {77, 77}};
  for (const auto& c : cases) {
    RegWriteInteger(settings_.Root, settings_.Path, L"SpinEdit1", c.Stored);
    TFrmOutputFormat& d = Create();
    EXPECT_EQ(d.SpinEdit1.Value(), c.Shown) << c.Stored;
    EXPECT_EQ(d.ScanSettings()->Read().Filters.LimitMB, c.Shown) << c.Stored;
  }
}

TEST_F(FiltersDialogTest, TheNumberFieldStoresTheNumberReadAtEachChange) {
  TFrmOutputFormat& d = Create();
  const struct {
    const wchar_t* Typed;
    int32_t Stored;
    int32_t Published;
  } cases[] = {{L"7", 7, 7}, {L"250000", 250000, 100000}, {L"abc", 1, 1}, {L"64", 64, 64}};
  for (const auto& c : cases) {
    Type(d.SpinEdit1, c.Typed);
    EXPECT_EQ(StoredInteger(L"SpinEdit1"), c.Stored) << c.Typed;
    EXPECT_EQ(d.ScanSettings()->Read().Filters.LimitMB, c.Published) << c.Typed;
  }
}

TEST_F(FiltersDialogTest, AWronglyTypedValueStopsTheLoadingThere) {
  const DWORD one = 1;
  const DWORD seven = 7;
  const wchar_t longText[] = L"seven";
  const wchar_t shortText[] = L"7";  // 4 bytes, as long as a number
  const struct {
    const wchar_t* Wrong;
    DWORD Type;
    const void* Data;
    DWORD Size;
    int Loaded;  // how many values of the loading order were loaded before it
    const wchar_t* Message;
  } cases[] = {
      {L"OutputFormat", REG_DWORD, &one, sizeof one, 3, L"Invalid data type for 'OutputFormat'"},
      {L"SpinEdit1", REG_SZ, shortText, sizeof shortText, 7, L"Invalid data type for 'SpinEdit1'"},
      {L"SpinEdit1", REG_SZ, longText, sizeof longText, 7, L"Failed to get data for 'SpinEdit1'"},
      {L"RecursiveMode", REG_SZ, longText, sizeof longText, 0,
       L"Failed to get data for 'RecursiveMode'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.Wrong)));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, settings_.Path.c_str() + 1);
    for (const wchar_t* name : {L"RecursiveMode", L"SkipZeroBytes", L"ValidPE",
                                L"cbSkipHiddenFiles", L"cbSkipSystemFiles", L"cbSkipBiggerFiles"}) {
      StoreRaw(name, REG_DWORD, &one, sizeof one);
    }
    StoreRaw(L"SpinEdit1", REG_DWORD, &seven, sizeof seven);
    RegWriteString(settings_.Root, settings_.Path, L"OutputFormat", L"%MD5%");
    StoreRaw(c.Wrong, c.Type, c.Data, c.Size);

    const SeenBox box = WatchBoxes([&] { Create(); });
    ASSERT_TRUE(box.Found);
    EXPECT_EQ(box.Caption, L"Error");
    EXPECT_EQ(box.Texts, std::vector<std::wstring>{c.Message});
    TFrmOutputFormat& d = *dialog_;
    // The loading order: CheckBox2, CheckBox1, CheckBox3, the template,
    // the hidden, system and bigger boxes, the number field.
    EXPECT_EQ(d.CheckBox2.Checked(), c.Loaded > 0);
    EXPECT_EQ(d.CheckBox1.Checked(), c.Loaded > 1);
    EXPECT_EQ(d.CheckBox3.Checked(), c.Loaded > 2);
    EXPECT_EQ(d.LabeledEdit17.Text(),
              c.Loaded > 3 ? L"%MD5%" : L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%");
    EXPECT_EQ(d.cbSkipHiddenFiles.Checked(), c.Loaded > 4);
    EXPECT_EQ(d.cbSkipSystemFiles.Checked(), c.Loaded > 5);
    EXPECT_EQ(d.cbSkipBiggerFiles.Checked(), c.Loaded > 6);
    EXPECT_EQ(d.SpinEdit1.Value(), 50);
  }
}

TEST_F(FiltersDialogTest, EveryChangeIsPublishedAtOnceTheTemplateAsItIsTyped) {
  TFrmOutputFormat& d = Create();
  const auto published = d.ScanSettings();
  Click(d.cbSkipHiddenFiles);
  EXPECT_TRUE(published->Read().Filters.SkipHidden);
  Click(d.CheckBox3);
  EXPECT_TRUE(published->Read().Filters.ValidPEOnly);
  Type(d.LabeledEdit17, L"%SHA512%");
  EXPECT_EQ(published->Read().Template, L"%SHA512%");
  EXPECT_FALSE(Stored(L"OutputFormat"));
  // The recursive choice is no per-file setting: it is asked of the dialog.
  Click(d.CheckBox2);
  EXPECT_TRUE(d.Recursive());
}

TEST_F(FiltersDialogTest, TheLastTabShownStaysSelected) {
  TFrmOutputFormat& d = Create();
  EXPECT_NE(
      ShowModalWithSteps(d, {[&] { EXPECT_EQ(d.PageControl1.ActivePageIndex(), 0); },
                             [&] { d.PageControl1.SetActivePageIndex(1); }, [&] { d.Close(); }}),
      kStillOpen);
  EXPECT_NE(ShowModalWithSteps(
                d, {[&] { EXPECT_EQ(d.PageControl1.ActivePageIndex(), 1); }, [&] { d.Close(); }}),
            kStillOpen);
}

}  // namespace
}  // namespace korvane::testing
