// korvane-sum's pure parts: its command line split as Windows programs
// split theirs, its options read as getopt_long reads them with coreutils'
// checks after, and the texts it writes (names quoted in messages as
// coreutils quotes them, check results, JSON strings, checksum lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ChecksumLines.h"
#include "sum/SumArgs.h"
#include "sum/SumOptions.h"
#include "sum/SumText.h"

namespace {

using korvane::TCommandArg;
using korvane::TSumAction;

std::vector<TCommandArg> Args(std::initializer_list<const wchar_t*> Texts) {
  std::vector<TCommandArg> args;
  for (const wchar_t* text : Texts) args.push_back({text, false});
  return args;
}

TEST(SumCommandLineTest, SplitsAsTheRuntimeDoesAndKeepsWhatWasQuoted) {
  struct TCase {
    const wchar_t* Line;
    std::vector<TCommandArg> Want;
  };
  const TCase cases[] = {
      {L"prog a  b\tc", {{L"a", false}, {L"b", false}, {L"c", false}}},
      {L"\"C:\\Program Files\\k.exe\" -c x", {{L"-c", false}, {L"x", false}}},
      {L"prog \"a b\" \"\"", {{L"a b", true}, {L"", true}}},
      {L"prog a\\\\\\\"b", {{L"a\\\"b", false}}},              // 3 backslashes, quote: \ and "
      {L"prog \"a\\\\\" b", {{L"a\\", true}, {L"b", false}}},  // 2 before the closing quote
      {L"prog a\\b\\ c\\", {{L"a\\b\\", false}, {L"c\\", false}}},
      {L"prog \"say \"\"hi\"\"\"", {{L"say \"hi\"", true}}},
      {L"prog *.iso \"*.iso\" x\"*\"y", {{L"*.iso", false}, {L"*.iso", true}, {L"x*y", true}}},
      {L"prog", {}},
      {L"prog   ", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << testing::PrintToString(std::wstring(c.Line)));
    EXPECT_EQ(korvane::SplitCommandLine(c.Line), c.Want);
  }
}

TEST(SumCommandLineTest, OnlyTheLastPartOfANameIsAWildcard) {
  EXPECT_TRUE(korvane::HasWildcard(L"*.iso"));
  EXPECT_TRUE(korvane::HasWildcard(L"dir\\a?.txt"));
  EXPECT_TRUE(korvane::HasWildcard(L"C:*"));
  EXPECT_FALSE(korvane::HasWildcard(L"d*r\\a.txt"));
  EXPECT_FALSE(korvane::HasWildcard(L"\\\\?\\C:\\x\\*"));
  EXPECT_FALSE(korvane::HasWildcard(L"plain"));
}

TEST(SumOptionsTest, OptionsAndFilesInAnyOrderGroupedAndAbbreviated) {
  const auto parse =
      korvane::ParseSumOptions(Args({L"x", L"-bz", L"-asha1", L"--algorithm", L"SHA-256", L"--rec",
                                     L"-a", L"md5", L"-aSHA1", L"-j3", L"--", L"-c", L"-"}));
  ASSERT_EQ(parse.Action, TSumAction::Run) << testing::PrintToString(parse.Error);
  const auto& o = parse.Options;
  EXPECT_EQ(o.Kinds, (std::vector{TDigestKind::SHA1, TDigestKind::SHA256, TDigestKind::MD5}));
  EXPECT_TRUE(o.Binary);
  EXPECT_TRUE(o.Zero);
  EXPECT_TRUE(o.Recursive);
  EXPECT_EQ(o.Jobs, 3u);
  ASSERT_EQ(o.Files.size(), 3u);
  EXPECT_EQ(o.Files[0].Text, L"x");
  EXPECT_EQ(o.Files[1].Text, L"-c");  // after "--"
  EXPECT_EQ(o.Files[2].Text, L"-");
}

TEST(SumOptionsTest, TheDefaultKindAndTheModes) {
  auto parse = korvane::ParseSumOptions(Args({L"f"}));
  ASSERT_EQ(parse.Action, TSumAction::Run);
  EXPECT_EQ(parse.Options.HashKinds(), std::vector{TDigestKind::SHA256});
  EXPECT_FALSE(parse.Options.Binary);
  // --tag writes no mode; -t before it is taken back, and --untagged
  // undoes it alone.
  parse = korvane::ParseSumOptions(Args({L"-t", L"--tag", L"f"}));
  ASSERT_EQ(parse.Action, TSumAction::Run);
  EXPECT_TRUE(parse.Options.Tag);
  parse = korvane::ParseSumOptions(Args({L"--tag", L"--untagged", L"f"}));
  ASSERT_EQ(parse.Action, TSumAction::Run);
  EXPECT_FALSE(parse.Options.Tag);
  EXPECT_FALSE(parse.Options.Binary);
  parse = korvane::ParseSumOptions(Args({L"-b", L"--tag", L"--untagged", L"f"}));
  ASSERT_EQ(parse.Action, TSumAction::Run);
  EXPECT_TRUE(parse.Options.Binary);
  // The last of --quiet, --status and --warn wins.
  parse = korvane::ParseSumOptions(Args({L"-c", L"--quiet", L"--status", L"-w", L"f"}));
  ASSERT_EQ(parse.Action, TSumAction::Run);
  EXPECT_TRUE(parse.Options.Warn);
  EXPECT_FALSE(parse.Options.Status);
  EXPECT_FALSE(parse.Options.Quiet);
}

TEST(SumOptionsTest, EveryKindOfTheTableByItsNameAndItsTags) {
  for (const TDigestKindRow& row : kDigestKindTable) {
    const std::wstring lower = korvane::SumKindName(row.Id);
    EXPECT_EQ(korvane::SumKindNamed(lower), row.Id);
    EXPECT_EQ(korvane::SumKindNamed(row.Name), row.Id);
    for (const std::wstring_view tag : row.Tags) EXPECT_EQ(korvane::SumKindNamed(tag), row.Id);
    EXPECT_NE(korvane::SumHelpText().find(lower), std::wstring::npos);
  }
  EXPECT_EQ(korvane::SumKindNamed(L"sha"), std::nullopt);
  EXPECT_EQ(korvane::SumKindNamed(L""), std::nullopt);
}

TEST(SumOptionsTest, FailuresSayWhatGetoptAndCoreutilsSay) {
  const std::wstring tryHelp = L"Try 'korvane-sum --help' for more information.\n";
  struct TCase {
    std::vector<TCommandArg> Args;
    std::wstring First;  // the message's first line
  };
  const TCase cases[] = {
      {Args({L"-x"}), L"korvane-sum: invalid option -- 'x'\n"},
      {Args({L"--foo=1"}), L"korvane-sum: unrecognized option '--foo=1'\n"},
      {Args({L"--st"}),
       L"korvane-sum: option '--st' is ambiguous; possibilities: '--status' '--strict'\n"},
      {Args({L"--check=1"}), L"korvane-sum: option '--check' doesn't allow an argument\n"},
      {Args({L"-a"}), L"korvane-sum: option requires an argument -- 'a'\n"},
      {Args({L"--jobs"}), L"korvane-sum: option '--jobs' requires an argument\n"},
      {Args({L"-j", L"0"}), L"korvane-sum: invalid number of jobs: '0' (from 1 to 64)\n"},
      {Args({L"-j", L"65"}), L"korvane-sum: invalid number of jobs: '65' (from 1 to 64)\n"},
      {Args({L"-j", L"99999999999"}),
       L"korvane-sum: invalid number of jobs: '99999999999' (from 1 to 64)\n"},
      {Args({L"-j", L"2x"}), L"korvane-sum: invalid number of jobs: '2x' (from 1 to 64)\n"},
      {Args({L"--tag", L"-t", L"-c"}), L"korvane-sum: --tag does not support --text mode\n"},
      {Args({L"-z", L"--tag", L"-c"}),
       L"korvane-sum: the --zero option is not supported when verifying checksums\n"},
      {Args({L"--tag", L"-c"}),
       L"korvane-sum: the --tag option is meaningless when verifying checksums\n"},
      {Args({L"-t", L"-c"}),
       L"korvane-sum: the --binary and --text options are meaningless when verifying checksums\n"},
      {Args({L"--status", L"--ignore-missing"}),
       L"korvane-sum: the --ignore-missing option is meaningful only when verifying checksums\n"},
      {Args({L"--strict", L"--status"}),
       L"korvane-sum: the --status option is meaningful only when verifying checksums\n"},
      {Args({L"--strict", L"-w"}),
       L"korvane-sum: the --warn option is meaningful only when verifying checksums\n"},
      {Args({L"--strict", L"--quiet"}),
       L"korvane-sum: the --quiet option is meaningful only when verifying checksums\n"},
      {Args({L"--strict"}),
       L"korvane-sum: the --strict option is meaningful only when verifying checksums\n"},
  };
  for (const TCase& c : cases) {
    const auto parse = korvane::ParseSumOptions(c.Args);
    SCOPED_TRACE(testing::PrintToString(c.First));
    EXPECT_EQ(parse.Action, TSumAction::Fail);
    EXPECT_EQ(parse.Error, c.First + tryHelp);
  }
  const auto bad = korvane::ParseSumOptions(Args({L"-a", L"whirlpool"}));
  EXPECT_EQ(bad.Action, TSumAction::Fail);
  EXPECT_EQ(bad.Error.rfind(L"korvane-sum: invalid argument 'whirlpool' for '--algorithm'\n"
                            L"Valid arguments are:\n  - 'md5'\n",
                            0),
            0u);
  // --help and --version end the reading where they stand.
  EXPECT_EQ(korvane::ParseSumOptions(Args({L"--help", L"--foo"})).Action, TSumAction::Help);
  EXPECT_EQ(korvane::ParseSumOptions(Args({L"--vers"})).Action, TSumAction::Version);
  EXPECT_EQ(korvane::ParseSumOptions(Args({L"--foo", L"--help"})).Action, TSumAction::Fail);
}

TEST(SumTextTest, NamesInMessagesAreQuotedAsCoreutilsQuotesThem) {
  // What sha256sum 9.1 printed for each name (a missing file's message).
  struct TCase {
    const wchar_t* Name;
    const wchar_t* Shown;
  };
  const TCase cases[] = {
      {L"plain-name_1.0+x,y%z@w]", L"plain-name_1.0+x,y%z@w]"},
      {L"a b", L"'a b'"},
      {L"", L"''"},
      {L"a:b", L"'a:b'"},
      {L"a\\b", L"'a\\b'"},
      {L"a$b", L"'a$b'"},
      {L"a\"b", L"'a\"b'"},
      {L"it's", L"\"it's\""},
      {L"it's gone", L"\"it's gone\""},
      {L"it's $5", L"'it'\\''s $5'"},
      {L"#x", L"'#x'"},
      {L"a#b", L"a#b"},
      {L"~x", L"'~x'"},
      {L"a~b", L"a~b"},
      {L"{", L"'{'"},
      {L"a{b}", L"a{b}"},
      {L"a\tb", L"'a'$'\\t''b'"},
      {L"\tb", L"''$'\\t''b'"},
      {L"p\nq", L"'p'$'\\n''q'"},
      {L"a\x7f"
       L"b",
       L"'a'$'\\177''b'"},
      {L"a\x85"
       L"b",
       L"'a'$'\\302\\205''b'"},
      {L"\u00e9\u6f22", L"\u00e9\u6f22"},
      {L"standard input", L"'standard input'"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(korvane::QuoteForMessage(c.Name), c.Shown)
        << testing::PrintToString(std::wstring(c.Name));
  }
}

TEST(SumTextTest, CheckResultsEscapeANameOnlyForItsLineFeeds) {
  EXPECT_EQ(korvane::CheckResultName(L"a\\b"), L"a\\b");
  EXPECT_EQ(korvane::CheckResultName(L"a\rb"), L"a\rb");
  EXPECT_EQ(korvane::CheckResultName(L"n\nl\\x\ry"), L"\\n\\nl\\\\x\\ry");
}

TEST(SumTextTest, JsonStrings) {
  EXPECT_EQ(korvane::JsonString(L"a\"b\\c"), L"\"a\\\"b\\\\c\"");
  EXPECT_EQ(korvane::JsonString(L"\n\r\t\b\f\x01\x1f"), L"\"\\n\\r\\t\\b\\f\\u0001\\u001f\"");
  EXPECT_EQ(korvane::JsonString(L"\u00e9/\x7f"), L"\"\u00e9/\x7f\"");
  EXPECT_EQ(korvane::JsonString(L""), L"\"\"");
  if constexpr (sizeof(wchar_t) == 2) {
    const wchar_t pair[] = {0xD83D, 0xDE00, 0};
    const wchar_t lone[] = {L'a', 0xD83D, L'b', 0xDE00, 0};
    EXPECT_EQ(korvane::JsonString(pair), std::wstring(L"\"") + pair + L"\"");
    EXPECT_EQ(korvane::JsonString(lone), L"\"a\\ud83db\\ude00\"");
  }
}

TEST(SumTextTest, WarningsCountInTheSingularAndThePlural) {
  EXPECT_EQ(korvane::BadLinesWarning(1), L"1 line is improperly formatted");
  EXPECT_EQ(korvane::BadLinesWarning(3), L"3 lines are improperly formatted");
  EXPECT_EQ(korvane::UnreadWarning(1), L"1 listed file could not be read");
  EXPECT_EQ(korvane::UnreadWarning(0), L"0 listed files could not be read");
  EXPECT_EQ(korvane::MismatchWarning(1), L"1 computed checksum did NOT match");
  EXPECT_EQ(korvane::MismatchWarning(20000), L"20000 computed checksums did NOT match");
}

TEST(ChecksumLineFormTest, TheThreeFormsEscapedOrEndedInNul) {
  using korvane::FormatChecksumLine;
  using korvane::TChecksumLineForm;
  const auto k = TDigestKind::SHA256;
  EXPECT_EQ(FormatChecksumLine(k, L"ab", L"x y", TChecksumLineForm::Text), L"ab  x y\n");
  EXPECT_EQ(FormatChecksumLine(k, L"ab", L"x", TChecksumLineForm::Binary), L"ab *x\n");
  EXPECT_EQ(FormatChecksumLine(k, L"ab", L"x", TChecksumLineForm::Tagged), L"SHA256 (x) = ab\n");
  EXPECT_EQ(FormatChecksumLine(TDigestKind::MD5, L"ab", L"d\\x\n", TChecksumLineForm::Tagged),
            L"\\MD5 (d\\\\x\\n) = ab\n");
  EXPECT_EQ(FormatChecksumLine(k, L"ab", L"a\rb", TChecksumLineForm::Text), L"\\ab  a\\rb\n");
  EXPECT_EQ(FormatChecksumLine(k, L"ab", L"d\\x\n", TChecksumLineForm::Text, true),
            std::wstring(L"ab  d\\x\n") + L'\0');
  // Each form reads back as the entry it wrote.
  for (const auto form :
       {TChecksumLineForm::Text, TChecksumLineForm::Binary, TChecksumLineForm::Tagged}) {
    const std::wstring hex(64, L'a');
    std::wstring line = FormatChecksumLine(k, hex, L"sub\\a b\n", form);
    line.pop_back();
    const auto parsed = korvane::ParseChecksumLine(line);
    ASSERT_EQ(parsed.Kind, korvane::TChecksumLineKind::Entry);
    EXPECT_EQ(parsed.Name, L"sub\\a b\n");
    EXPECT_EQ(parsed.Hex, hex);
  }
}

TEST(ChecksumLineFormTest, CoreutilsRulesSkipOnlyEmptyLinesAndAHashInTheFirstColumn) {
  using korvane::TChecksumLineKind;
  using korvane::TChecksumLineRules;
  struct TCase {
    const wchar_t* Line;
    TChecksumLineKind Lenient;
    TChecksumLineKind Coreutils;
  };
  const TCase cases[] = {
      {L"", TChecksumLineKind::Skip, TChecksumLineKind::Skip},
      {L"\r", TChecksumLineKind::Skip, TChecksumLineKind::Skip},
      {L"# note", TChecksumLineKind::Skip, TChecksumLineKind::Skip},
      {L"  ", TChecksumLineKind::Skip, TChecksumLineKind::Bad},
      {L" \t# note", TChecksumLineKind::Skip, TChecksumLineKind::Bad},
      {L"  d41d8cd98f00b204e9800998ecf8427e  x", TChecksumLineKind::Entry,
       TChecksumLineKind::Entry},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.Line)));
    EXPECT_EQ(
        korvane::TChecksumLineParser(std::nullopt, TChecksumLineRules::Lenient).Parse(c.Line).Kind,
        c.Lenient);
    EXPECT_EQ(korvane::TChecksumLineParser(std::nullopt, TChecksumLineRules::Coreutils)
                  .Parse(c.Line)
                  .Kind,
              c.Coreutils);
  }
}

}  // namespace
