#include "settings/uFrmOutputFormat.h"

#include <algorithm>
#include <utility>

#include "hash/DigestKind.h"
#include "settings/CreationSteps.h"
#include "settings/uRegistryFunctions.h"
#include "ui/Application.h"

namespace korvane {

using ui::Bounds;

TFrmOutputFormat* FrmOutputFormat = nullptr;

namespace {

constexpr int kClientWidth = 585;
constexpr int kClientHeight = 483;

const ui::FontSpec kDialogFont{L"Verdana", 11};

// The check boxes from top to bottom.
RECT CheckBoxRow(int row) { return Bounds(24, 24 + row * 32, 500, 17); }

// The rows of the variable list.
constexpr int kListTop = 104;
constexpr int kListRow = 32;
RECT VariableField(int row) { return Bounds(24, kListTop + row * kListRow, 120, 23); }
RECT ExampleField(int row) { return Bounds(152, kListTop + row * kListRow, 385, 23); }

}  // namespace

TFrmOutputFormat::TFrmOutputFormat(TSettingsLocation settings)
    : Form(L"FrmOutputFormat", ui::kDialogStyle, kDialogFont),
      PageControl1(*this, L"PageControl1", Bounds(8, 8, 569, 467), 23),
      TabSheet1(PageControl1, L"TabSheet1", L" Customize Scanning "),
      TabSheet2(PageControl1, L"TabSheet2", L" Output Format "),
      // Created in keyboard order; placed in the order shown.
      CheckBox2(TabSheet1, L"CheckBox2", CheckBoxRow(0), L"&Recursively scan also sub-folders",
                false),
      CheckBox1(TabSheet1, L"CheckBox1", CheckBoxRow(2), L"Skip &empty files of 0 bytes", false),
      CheckBox3(TabSheet1, L"CheckBox3", CheckBoxRow(1),
                L"Scan only &valid PE files, such as EXE, SYS, DLL, etc", false),
      cbSkipHiddenFiles(TabSheet1, L"cbSkipHiddenFiles", CheckBoxRow(3),
                        L"Skip files marked as &hidden", false),
      cbSkipSystemFiles(TabSheet1, L"cbSkipSystemFiles", CheckBoxRow(4),
                        L"Skip files marked as &system files", false),
      cbSkipBiggerFiles(TabSheet1, L"cbSkipBiggerFiles", CheckBoxRow(5),
                        L"Skip files &bigger than N MBs in size", false),
      SpinEdit1(TabSheet1, L"SpinEdit1", Bounds(44, 24 + 6 * 32 - 6, 100, 23), kMinSizeLimitMB,
                kMaxSizeLimitMB, kDefaultSizeLimitMB),
      LabelMBs(TabSheet1, L"LabelMBs", 152, 24 + 6 * 32 - 2, L"MB(s)"),
      Label2(TabSheet2, L"Label2", 24, 20, L"&Write your custom output format:"),
      LabeledEdit17(TabSheet2, L"LabeledEdit17", Bounds(24, 40, 513, 23)),
      Label1(TabSheet2, L"Label1", 24, 80, L"&Available variables:"),
      Edit1(TabSheet2, L"Edit1", VariableField(0), true),
      Edit6(TabSheet2, L"Edit6", ExampleField(0), true),
      Edit2(TabSheet2, L"Edit2", VariableField(1), true),
      Edit7(TabSheet2, L"Edit7", ExampleField(1), true),
      Edit3(TabSheet2, L"Edit3", VariableField(2), true),
      Edit8(TabSheet2, L"Edit8", ExampleField(2), true),
      Edit17(TabSheet2, L"Edit17", VariableField(3), true),
      Edit18(TabSheet2, L"Edit18", ExampleField(3), true),
      Edit4(TabSheet2, L"Edit4", VariableField(4), true),
      Edit9(TabSheet2, L"Edit9", ExampleField(4), true),
      Edit5(TabSheet2, L"Edit5", VariableField(5), true),
      Edit10(TabSheet2, L"Edit10", ExampleField(5), true),
      Edit11(TabSheet2, L"Edit11", VariableField(6), true),
      Edit12(TabSheet2, L"Edit12", ExampleField(6), true),
      Edit13(TabSheet2, L"Edit13", VariableField(7), true),
      Edit14(TabSheet2, L"Edit14", ExampleField(7), true),
      Edit15(TabSheet2, L"Edit15", VariableField(8), true),
      Edit16(TabSheet2, L"Edit16", ExampleField(8), true),
      settings_(std::move(settings)),
      snapshot_(std::make_shared<TScanSettingsSnapshot>()) {
  FrmOutputFormat = this;
  SetCaption(L"Filters");
  SetClientSize(kClientWidth, kClientHeight);
  LabeledEdit17.SetText(kDefaultLineTemplate);
  Label2.SetFocusControl(LabeledEdit17);
  Label1.SetFocusControl(Edit1);

  const auto variable = [](TDigestKind kind) { return DigestKindRow(kind).Variable; };
  const std::pair<ui::Edit*, std::wstring_view> variables[] = {
      {&Edit1, L"%PATH%"},
      {&Edit2, L"%FILENAME%"},
      {&Edit3, L"%SIZE%"},
      {&Edit17, L"%WSIZE%"},
      {&Edit4, variable(TDigestKind::MD5)},
      {&Edit5, variable(TDigestKind::SHA1)},
      {&Edit11, variable(TDigestKind::SHA256)},
      {&Edit13, variable(TDigestKind::SHA384)},
      {&Edit15, variable(TDigestKind::SHA512)},
  };
  for (const auto& [field, name] : variables) {
    field->SetText(name);
    field->SetEnabled(false);
  }
  const std::pair<ui::Edit*, const wchar_t*> examples[] = {
      {&Edit6, L"C:\\Program Files\\Example\\"},
      {&Edit7, L"example.exe"},
      {&Edit8, L"398336"},
      {&Edit18, L"35.1 KB (35,974 bytes)"},
      {&Edit9, L"D41D8CD98F00B204E9800998ECF8427E"},
      {&Edit10, L"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {&Edit12, L"9834876DCFB05CB167A5C24953EBA58C4AC89B1ADF57F28F2F9D09AF107EE8F0"},
      {&Edit14,
       L"8E07E5BDD64AA37536C1F257A6B44963CC327B7D7DCB2CB47A22073D33414462BFA184487CF372CE0A19DFC83F"
       L"8336D8"},
      {&Edit16,
       L"D6F644B19812E97B5D871658D6D3400ECD4787FAEB9B8990C1E7608288664BE77257104A58D033BCF1A0E0945F"
       L"F06468EBE53E2DFF36E248424C7273117DAC09"},
  };
  for (const auto& [field, text] : examples) field->SetText(text);

  CheckBox1.OnClick = [this] { CheckBox1Click(); };
  CheckBox2.OnClick = [this] { CheckBox2Click(); };
  CheckBox3.OnClick = [this] { CheckBox3Click(); };
  cbSkipHiddenFiles.OnClick = [this] { cbSkipHiddenFilesClick(); };
  cbSkipSystemFiles.OnClick = [this] { cbSkipSystemFilesClick(); };
  cbSkipBiggerFiles.OnClick = [this] { cbSkipBiggerFilesClick(); };
  SpinEdit1.OnChange = [this] { SpinEdit1Change(); };
  // A running scan takes the template as it is typed.
  LabeledEdit17.OnChange = [this] { Publish(); };
  OnClose = [this] { FormClose(); };

  FormCreate();
  Publish();
}

TFrmOutputFormat::~TFrmOutputFormat() {
  if (FrmOutputFormat == this) FrmOutputFormat = nullptr;
}

void TFrmOutputFormat::LoadBool(const wchar_t* name, ui::CheckBox& box) {
  if (RegValueExists(settings_.Root, settings_.Path, name))
    box.SetChecked(RegReadBool(settings_.Root, settings_.Path, name));
}

void TFrmOutputFormat::FormCreate() {
  const auto& root = settings_.Root;
  const auto& path = settings_.Path;
  RunCreationSteps(ui::Application::ActiveWindow(),
                   {
                       [&] { LoadBool(L"RecursiveMode", CheckBox2); },
                       [&] { LoadBool(L"SkipZeroBytes", CheckBox1); },
                       [&] { LoadBool(L"ValidPE", CheckBox3); },
                       [&] {
                         if (RegValueExists(root, path, L"OutputFormat"))
                           LabeledEdit17.SetText(RegReadString(root, path, L"OutputFormat"));
                       },
                       [&] { LoadBool(L"cbSkipHiddenFiles", cbSkipHiddenFiles); },
                       [&] { LoadBool(L"cbSkipSystemFiles", cbSkipSystemFiles); },
                       [&] { LoadBool(L"cbSkipBiggerFiles", cbSkipBiggerFiles); },
                       [&] {
                         if (RegValueExists(root, path, L"SpinEdit1"))
                           SpinEdit1.SetValue(RegReadInteger(root, path, L"SpinEdit1"));
                       },
                   });
}

void TFrmOutputFormat::ShowOver(HWND owner) {
  CenterOver(owner);
  ShowModal();
}

void TFrmOutputFormat::Publish() {
  TScanSettings now;
  now.Filters.SkipEmpty = CheckBox1.Checked();
  now.Filters.ValidPEOnly = CheckBox3.Checked();
  now.Filters.SkipHidden = cbSkipHiddenFiles.Checked();
  now.Filters.SkipSystem = cbSkipSystemFiles.Checked();
  now.Filters.SkipBigger = cbSkipBiggerFiles.Checked();
  // While a number is being typed it may lie outside the range; the scan
  // takes the nearer bound, as the field will once it loses the focus.
  now.Filters.LimitMB = std::clamp(SpinEdit1.Value(), kMinSizeLimitMB, kMaxSizeLimitMB);
  now.Template = LabeledEdit17.Text();
  snapshot_->Publish(std::move(now));
}

void TFrmOutputFormat::StoreBool(const wchar_t* name, const ui::CheckBox& box) {
  Publish();
  RunShowingRegistryError(ui::Application::ActiveWindow(), [&] {
    RegWriteBool(settings_.Root, settings_.Path, name, box.Checked());
  });
}

void TFrmOutputFormat::CheckBox1Click() { StoreBool(L"SkipZeroBytes", CheckBox1); }
void TFrmOutputFormat::CheckBox2Click() { StoreBool(L"RecursiveMode", CheckBox2); }
void TFrmOutputFormat::CheckBox3Click() { StoreBool(L"ValidPE", CheckBox3); }
void TFrmOutputFormat::cbSkipHiddenFilesClick() {
  StoreBool(L"cbSkipHiddenFiles", cbSkipHiddenFiles);
}
void TFrmOutputFormat::cbSkipSystemFilesClick() {
  StoreBool(L"cbSkipSystemFiles", cbSkipSystemFiles);
}
void TFrmOutputFormat::cbSkipBiggerFilesClick() {
  StoreBool(L"cbSkipBiggerFiles", cbSkipBiggerFiles);
}

void TFrmOutputFormat::SpinEdit1Change() {
  Publish();
  RunShowingRegistryError(ui::Application::ActiveWindow(), [&] {
    RegWriteInteger(settings_.Root, settings_.Path, L"SpinEdit1", SpinEdit1.Value());
  });
}

void TFrmOutputFormat::FormClose() {
  Publish();
  RunShowingRegistryError(ui::Application::ActiveWindow(), [&] {
    RegWriteString(settings_.Root, settings_.Path, L"OutputFormat", LabeledEdit17.Text());
  });
}

}  // namespace korvane
