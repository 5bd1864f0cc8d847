// Splitting the program's command line into arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using korvane::CommandLineArgument;
using korvane::CommandLineArgumentCount;

struct SplitCase {
  const wchar_t* Name;
  std::wstring Line;
  std::vector<std::wstring> Arguments;  // argument 0 first; all that are read
};

class CommandLineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, ReadsEachArgumentAndNothingBeyond) {
  const SplitCase& c = GetParam();
  for (size_t i = 0; i < c.Arguments.size(); ++i) {
    EXPECT_EQ(CommandLineArgument(c.Line, static_cast<int>(i)), c.Arguments[i]) << "argument " << i;
  }
  EXPECT_EQ(CommandLineArgument(c.Line, static_cast<int>(c.Arguments.size())), L"");
  EXPECT_EQ(CommandLineArgument(c.Line, static_cast<int>(c.Arguments.size()) + 5), L"");
  const int expectedCount = c.Arguments.empty() ? 0 : static_cast<int>(c.Arguments.size()) - 1;
  EXPECT_EQ(CommandLineArgumentCount(c.Line), expectedCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSplit,
    ::testing::Values(
        SplitCase{L"Plain", L"prog a b", {L"prog", L"a", L"b"}},
        SplitCase{L"QuotedBlanks",
                  L"\"C:\\Program Files\\K\\Korvane.exe\" \"C:\\My Files\\a.pdf\"",
                  {L"C:\\Program Files\\K\\Korvane.exe", L"C:\\My Files\\a.pdf"}},
        // The asterisk stands for a blank only to the caller, not here.
        SplitCase{L"AsteriskKept",
                  L"prog C:\\My*Files\\report.pdf",
                  {L"prog", L"C:\\My*Files\\report.pdf"}},
        SplitCase{L"EmptyPairSkipped", L"prog \"\" C:\\x.pdf", {L"prog", L"C:\\x.pdf"}},
        SplitCase{L"SeveralEmptyPairs", L"prog \"\" \"\"\"\" x", {L"prog", L"x"}},
        SplitCase{L"EmptyPairThenQuoted", L"prog \"\"\"a b\"", {L"prog", L"a b"}},
        SplitCase{L"EmptyPairBetweenArguments", L"prog a \"\" b", {L"prog", L"a", L"b"}},
        SplitCase{L"QuotesInsideAreDropped", L"prog a\"\"b \"x y\"z", {L"prog", L"ab", L"x yz"}},
        SplitCase{L"UnterminatedQuoteRunsToTheEnd", L"prog \"a b", {L"prog", L"a b"}},
        SplitCase{L"QuotedBlankIsAnArgument", L"prog \" \" b", {L"prog", L" ", L"b"}},
        SplitCase{L"ControlCharactersSeparate",
                  L"\t prog\ta\x01"
                  L"b\r\n",
                  {L"prog", L"a", L"b"}},
        SplitCase{L"NulEndsTheLine", std::wstring(L"prog a\0b", 8), {L"prog", L"a"}},
        SplitCase{L"TrailingEmptyPairEndsTheList", L"prog a \"\"", {L"prog", L"a"}},
        SplitCase{L"OnlyBlanks", L"   ", {}}, SplitCase{L"Empty", L"", {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
      std::string name;
      for (const wchar_t* p = info.param.Name; *p; ++p) name += static_cast<char>(*p);
      return name;
    });

TEST(CommandLineArgumentTest, NegativeIndexIsEmpty) {
  EXPECT_EQ(CommandLineArgument(L"prog a", -1), L"");
}

}  // namespace
