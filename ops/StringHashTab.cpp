#include "ops/StringHashTab.h"

#include <array>
#include <string>
#include <utility>

#include "hash/uDigestRoutines.h"
#include "ops/ReportExport.h"
#include "ops/ReportTexts.h"
#include "settings/LanguageVar.h"
#include "ui/Form.h"

namespace korvane {

using ui::Bounds;

TStringHashTab::TStringHashTab(ui::TabSheet& page)
    : Label2(page, L"Label2", 24, 24, L"&Insert string to compute hash checksum:"),
      Edit2(page, L"Edit2", Bounds(24, 47, 518, 23)),
      Button4(page, L"Button4", Bounds(548, 46, 140, 25), L"&Generate"),
      Label12(page, L"Label12", 24, 89, L"String &length:"),
      edStringLength(page, L"edStringLength", Bounds(24, 108, 320, 23)),
      Label13(page, L"Label13", 24, 150, L"&MD5 checksum:"),
      edMD5String(page, L"edMD5String", Bounds(24, 170, 320, 23)),
      Label14(page, L"Label14", 24, 214, L"SHA&1 checksum:"),
      edSHA1String(page, L"edSHA1String", Bounds(24, 234, 320, 23)),
      Label15(page, L"Label15", 368, 89, L"SHA&256 checksum:"),
      edSHA256String(page, L"edSHA256String", Bounds(368, 108, 320, 23)),
      Label16(page, L"Label16", 368, 150, L"SHA&384 checksum:"),
      edSHA384String(page, L"edSHA384String", Bounds(368, 170, 320, 23)),
      Label17(page, L"Label17", 368, 214, L"SHA&512 checksum:"),
      edSHA512String(page, L"edSHA512String", Bounds(368, 234, 320, 23)),
      Button2(page, L"Button2", Bounds(24, 310, 140, 25), L"&Export"),
      Button17(page, L"Button17", Bounds(171, 310, 140, 25), L"&Clipboard") {
  Button4.SetFont(Button4.Font().WithBold());
  const std::pair<ui::Label*, ui::Edit*> named[] = {
      {&Label2, &Edit2},          {&Label12, &edStringLength}, {&Label13, &edMD5String},
      {&Label14, &edSHA1String},  {&Label15, &edSHA256String}, {&Label16, &edSHA384String},
      {&Label17, &edSHA512String}};
  for (const auto& [label, field] : named) label->SetFocusControl(*field);
  page.SetDefaultButton(&Button4);
  Button4.OnClick = [this] { Button4Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  Button17.OnClick = [this] { Button17Click(); };
}

void TStringHashTab::Button4Click() {
  // The length counts UTF-16 code units; the digests are of the text's bytes
  // in the ANSI code page, so the two can differ.
  std::wstring length = SetLanguageVar(L"STRING_LENGTH", L"%COUNT% characters");
  if (const size_t at = length.find(L"%COUNT%"); at != std::wstring::npos) {
    length.replace(at, 7, std::to_wstring(Edit2.Text().size()));
  }
  edStringLength.SetText(length);
  edMD5String.SetText(GenerateStringMD5(Edit2.Text()));
  edSHA1String.SetText(GenerateStringSHA1(Edit2.Text()));
  edSHA256String.SetText(GenerateStringSHA256(Edit2.Text()));
  edSHA384String.SetText(GenerateStringSHA384(Edit2.Text()));
  edSHA512String.SetText(GenerateStringSHA512(Edit2.Text()));
}

template <class Build>
std::wstring TStringHashTab::FieldsText(Build build) {
  const std::wstring typed = Edit2.Text();
  const std::wstring length = edStringLength.Text();
  const std::array<std::wstring, 5> digests = {edMD5String.Text(), edSHA1String.Text(),
                                               edSHA256String.Text(), edSHA384String.Text(),
                                               edSHA512String.Text()};
  TStringReportFields fields;
  fields.String = typed;
  fields.Length = length;
  for (size_t i = 0; i < digests.size(); ++i) fields.Digests[i] = digests[i];
  return build(fields);
}

void TStringHashTab::Button2Click() {
  if (edStringLength.Text().empty()) return;
  ExportReport(kStringReportName, FieldsText(&StringReportText));
}

void TStringHashTab::Button17Click() {
  if (edStringLength.Text().empty()) return;
  PutClipboardText(Button17.OwnerForm().Handle(), FieldsText(&StringClipboardText));
}

}  // namespace korvane
