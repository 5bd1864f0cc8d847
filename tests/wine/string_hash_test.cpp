// The String Hash tab driven with real messages: the length in UTF-16 code
// units and the five digests of the text's bytes in the ANSI code page
// (Windows-1252 here), for texts inside and outside that code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "tests/wine/check_test_support.h"
#include "tests/wine/form_fixture.h"

namespace korvane::testing {
namespace {

using DigestTexts = std::array<std::wstring, 5>;

// Zero bytes.
const DigestTexts kZeroBytes = {
    L"D41D8CD98F00B204E9800998ECF8427E", L"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
    L"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855",
    L"38B060A751AC96384CD9327EB1B1E36A21FDB71114BE07434C0CC7BF63F6E1DA274ED"
    L"EBFE76F65FBD51AD2F14898B95B",
    L"CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE47D0D"
    L"13C5D85F2B0FF8318D2877EEC2F63B931BD47417A81A538327AF927DA3E"};

const DigestTexts kAbc = {kAbcDigests[0], kAbcDigests[1], kAbcDigests[2], kAbcDigests[3],
                          kAbcDigests[4]};
// The single byte 0xE9.
const DigestTexts kByteE9 = {
    L"3406877694691DDD1DFB0ACA54681407", L"1599E9FA41EC68C80230491902786BEE889F5BCB",
    L"DE2E331D891AE267A7009CB45B4E8830F170E0C937288EA2731A1941C7A53B0D",
    L"CF16E9B450D92416B3A86E452A5162E8D6D496A9E126DCEAD3D60CE8CB9242BAEB94B24C"
    L"73AF76C71C00C11A7C0ACC03",
    L"B164716D213DDEC0E2DBF8F2C7CC16D673B14C7A5CE46826E10AD36ABE97FDEB9A34BB37"
    L"9DA49EDF29A46F4D2B77883C97786B63D543924DAD3873C43A91A1AF"};
// The single byte "A".
const DigestTexts kByteA = {
    L"7FC56270E7A70FA81A5935B72EACBE29", L"6DCD4CE23D88E2EE9568BA546C007C63D9131C1B",
    L"559AEAD08264D5795D3909718CDD05ABD49572E84FE55590EEF31A88A08FDFFD",
    L"AD14AAF25020BEF2FD4E3EB5EC0C50272CDFD66074B0ED037C9A11254321AAC0729985374"
    L"BEEAA5B80A504D048BE1864",
    L"21B4F4BD9E64ED355C3EB676A28EBEDAF6D8F17BDC365995B319097153044080516BD083B"
    L"FCCE66121A3072646994C8430CC382B8DC543E84880183BF856CFF5"};
// The single byte "?".
const DigestTexts kQuestionMark = {
    L"D1457B72C3FB323A2671125AEF3EAB5D", L"5BAB61EB53176449E25C2C82F172B82CB13FFB9D",
    L"8A8DE823D5ED3E12746A62EF169BCF372BE0CA44F0A1236ABC35DF05D96928E1",
    L"000F49A27E6D5622A6E521DF9355BB938C391C9A5C1871CE528D9088E1CDA2223B"
    L"4AFE2AAFAA481321D649082DB6E547",
    L"CA63C07AD35D8C9FB0C92D6146759B122D4EC5D3F67EBE2F30DDB69F9E6C9FD3BF"
    L"31A5E408B08F1D4D9CD68120CCED9E57F010BEF3CDE97653FED5470DA7D1A0"};
// The two bytes "??".
const DigestTexts kTwoQuestionMarks = {
    L"EA03FCB8C47822BCE772CF6C07D0EBBB", L"16C8F8AC7B57BD5B58B41327228E3FA21201DB68",
    L"E270AEB347F2165574C3A5C5BF11D038BCD3ACD5ABFDB5AE8A1B52D91CB842F0",
    L"564113B6BD424A12DB8B1F8466B860762191253B98E266099E552699FB86DD02114FC5B0D0CDA09C517116DF7A1C1"
    L"F40",
    L"BA9D649173D7FFC9D754C29F50D8F45D36183C02E87CDB915D4EBA9D3972B5F258B3E9224A1A5A48834E89EAB16D1"
    L"5C27926E55796921CA3CFD43A7CBF47AD5C"};
// The five bytes " a b ".
const DigestTexts kSpacedAB = {
    L"B974A5B92E7C0D2421EA8B6B5CB52260", L"AB51B9B984029A2BEE7AA317BF678EC01FDEC97C",
    L"31F3D5F3288A0017755536CA6B2E8C2659F9BE9CE1CADC013DC216AC6D39C143",
    L"402CAA1D30C37AA385029FBF856A543AD52F1E948A542848B188CEBBC93EAA6C5612F1"
    L"C3963A7830818FCF51110CD071",
    L"789130C74A82504148FB594CCB6D1B129974CEF2FF9B2451B6EE59174A3D247A0ABE33"
    L"46733783DB32728403ABA8C0C02B5E0E74CA72EB404EE3589FEA8FA8C7"};
// 40,000 bytes "a".
const DigestTexts kFortyThousandA = {
    L"15725C9AAAC02FDA4D458AD5416F6992", L"21359AE00FDAE480D2157C838DD5690570FEBAEB",
    L"72A2F8D2643328A2E03DCB1B66FDC6610B95BA3019D88D8849CE060D0BE634CE",
    L"6783CFD5682FFB8C65DAE8838AA80FB174BC64ED7B19D4DBB44088DA37375523C51A041D86138341ED33D945D18C8"
    L"4AC",
    L"857C86D5463583D54BE191946F8A42D0B03F65AFC5D1FD32BE7EEE245FC95EA77FA58B423648221115DDBF9A18D67"
    L"E780430D7D7DA0611160064D5972829A0B5"};

class StringHashTest : public MainWindowTest {
 protected:
  TStringHashTab& S() { return form_->StringHash; }

  DigestTexts Shown() {
    return {S().edMD5String.Text(), S().edSHA1String.Text(), S().edSHA256String.Text(),
            S().edSHA384String.Text(), S().edSHA512String.Text()};
  }
  void FillResults(const std::wstring& text) {
    for (ui::Edit* field : {&S().edStringLength, &S().edMD5String, &S().edSHA1String,
                            &S().edSHA256String, &S().edSHA384String, &S().edSHA512String}) {
      field->SetText(text);
    }
  }
};

TEST_F(StringHashTest, LengthAndDigestsInTheAnsiCodePage) {
  // The expected bytes are those of Windows-1252.
  ASSERT_EQ(::GetACP(), 1252u);
  const struct {
    const char* Name;
    std::wstring Text;
    const wchar_t* Length;
    const DigestTexts& Expected;
  } cases[] = {
      {"empty", L"", L"0 characters", kZeroBytes},
      {"abc", L"abc", L"3 characters", kAbc},
      {"e acute is one byte", L"\x00E9", L"1 characters", kByteE9},
      // Without an exact mapping the code page takes its best fit ...
      {"A with macron, best fit", L"\x0100", L"1 characters", kByteA},
      // ... and without any, its default character.
      {"a CJK character", L"\x4E2D", L"1 characters", kQuestionMark},
      // Outside the BMP: two code units, each without a mapping.
      {"an emoji", L"\xD83D\xDE00", L"2 characters", kTwoQuestionMarks},
      {"spaces are kept", L" a b ", L"5 characters", kSpacedAB},
  };
  TForm1& form = Create();
  form.PageControl1.SetActivePageIndex(4);
  EXPECT_EQ(S().edStringLength.Text(), L"");
  for (const auto& c : cases) {
    S().Edit2.SetText(c.Text);
    FillResults(L"typed by the user");
    Click(S().Button4);
    EXPECT_EQ(S().edStringLength.Text(), c.Length) << c.Name;
    const DigestTexts shown = Shown();
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i], c.Expected[i]) << c.Name << ", digest " << i;
    }
    EXPECT_EQ(S().Edit2.Text(), c.Text) << c.Name;
  }
}

TEST_F(StringHashTest, PastedTextLongerThanTheSystemsDefaultLimitIsHashedWhole) {
  const ClipboardTestLock clipboard;
  const std::wstring text(40000, L'a');
  ASSERT_TRUE(SetClipboardText(&text));
  Create();
  // Pasting is what the user does; the limit of an edit box applies to it.
  ::SendMessageW(S().Edit2.Handle(), WM_PASTE, 0, 0);
  ASSERT_EQ(S().Edit2.Text().size(), 40000u);
  Click(S().Button4);
  EXPECT_EQ(S().edStringLength.Text(), L"40000 characters");
  EXPECT_EQ(Shown(), kFortyThousandA);
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(StringHashTest, ControlsWhereTheDesignPutsThem) {
  TForm1& form = Create();
  const struct {
    const wchar_t* Name;
    RECT Bounds;
    const wchar_t* Text;
  } places[] = {
      {L"Edit2", ui::Bounds(24, 47, 518, 23), L""},
      {L"Button4", ui::Bounds(548, 46, 140, 25), L"&Generate"},
      {L"edStringLength", ui::Bounds(24, 108, 320, 23), L""},
      {L"edMD5String", ui::Bounds(24, 170, 320, 23), L""},
      {L"edSHA1String", ui::Bounds(24, 234, 320, 23), L""},
      {L"edSHA256String", ui::Bounds(368, 108, 320, 23), L""},
      {L"edSHA384String", ui::Bounds(368, 170, 320, 23), L""},
      {L"edSHA512String", ui::Bounds(368, 234, 320, 23), L""},
      {L"Button2", ui::Bounds(24, 310, 140, 25), L"&Export"},
      {L"Button17", ui::Bounds(171, 310, 140, 25), L"&Clipboard"},
  };
  for (const auto& p : places) {
    ui::Control* control = form.FindControl(p.Name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(::GetParent(control->Handle()), form.TabSheet2.Handle());
    EXPECT_TRUE(SameRect(control->BoundsRect(), p.Bounds)) << p.Name;
    EXPECT_EQ(control->Text(), p.Text);
    const LOGFONTW lf = FontOf(control->Handle());
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, L"Verdana");
    EXPECT_EQ(lf.lfWeight >= FW_BOLD, std::wstring(p.Name) == L"Button4");
    // The result boxes are ordinary edit boxes the user may change.
    if (auto* edit = dynamic_cast<ui::Edit*>(control)) {
      EXPECT_FALSE(edit->ReadOnly()) << p.Name;
    }
  }
  const struct {
    const wchar_t* Name;
    POINT At;
    const wchar_t* Text;
  } labels[] = {
      {L"Label2", {24, 24}, L"&Insert string to compute hash checksum:"},
      {L"Label12", {24, 89}, L"String &length:"},
      {L"Label13", {24, 150}, L"&MD5 checksum:"},
      {L"Label14", {24, 214}, L"SHA&1 checksum:"},
      {L"Label15", {368, 89}, L"SHA&256 checksum:"},
      {L"Label16", {368, 150}, L"SHA&384 checksum:"},
      {L"Label17", {368, 214}, L"SHA&512 checksum:"},
  };
  for (const auto& l : labels) {
    ui::Control* label = form.FindControl(l.Name);
    ASSERT_NE(label, nullptr);
    const RECT r = label->BoundsRect();
    EXPECT_EQ(r.left, l.At.x);
    EXPECT_EQ(r.top, l.At.y);
    EXPECT_EQ(label->Text(), l.Text);
    // Sized to the text, nothing clipped.
    EXPECT_GE(r.right - r.left, TextWidthIn(label->Handle(), l.Text));
  }
}

}  // namespace
}  // namespace korvane::testing
