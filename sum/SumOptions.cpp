#include "sum/SumOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace korvane {
namespace {

enum class TOpt {
  Algorithm,
  Binary,
  Check,
  Tag,
  Untagged,
  Text,
  Zero,
  IgnoreMissing,
  Quiet,
  Status,
  Strict,
  Warn,
  Recursive,
  Jobs,
  Json,
  Help,
  Version,
};

struct TLongOption {
  std::wstring_view Name;
  bool TakesValue;
  TOpt Id;
};

// In the order --help lists them, which is the order an ambiguous prefix
// names its possibilities in.
constexpr std::array<TLongOption, 17> kLongOptions = {{
    {L"algorithm", true, TOpt::Algorithm},
    {L"binary", false, TOpt::Binary},
    {L"check", false, TOpt::Check},
    {L"tag", false, TOpt::Tag},
    {L"untagged", false, TOpt::Untagged},
    {L"text", false, TOpt::Text},
    {L"zero", false, TOpt::Zero},
    {L"recursive", false, TOpt::Recursive},
    {L"jobs", true, TOpt::Jobs},
    {L"json", false, TOpt::Json},
    {L"ignore-missing", false, TOpt::IgnoreMissing},
    {L"quiet", false, TOpt::Quiet},
    {L"status", false, TOpt::Status},
    {L"strict", false, TOpt::Strict},
    {L"warn", false, TOpt::Warn},
    {L"help", false, TOpt::Help},
    {L"version", false, TOpt::Version},
}};

struct TShortOption {
  wchar_t Letter;
  bool TakesValue;
  TOpt Id;
};

constexpr std::array<TShortOption, 8> kShortOptions = {{
    {L'a', true, TOpt::Algorithm},
    {L'b', false, TOpt::Binary},
    {L'c', false, TOpt::Check},
    {L't', false, TOpt::Text},
    {L'z', false, TOpt::Zero},
    {L'r', false, TOpt::Recursive},
    {L'j', true, TOpt::Jobs},
    {L'w', false, TOpt::Warn},
}};

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::wstring TryHelp() {
  return L"Try '" + std::wstring(kSumProgram) + L" --help' for more information.\n";
}

std::wstring Said(std::wstring_view Message) {
  return std::wstring(kSumProgram) + L": " + std::wstring(Message) + L"\n";
}

// The state of the reading and the choices so far.
class TOptionReader {
 public:
  explicit TOptionReader(TSumParse& Out) : out_(Out) {}

  // False once the reading must end (a failure, --help, --version).
  bool Apply(TOpt Id, std::wstring_view Value) {
    TSumOptions& o = out_.Options;
    switch (Id) {
      case TOpt::Algorithm: {
        const auto kind = SumKindNamed(Value);
        if (!kind) return BadAlgorithm(Value);
        if (std::find(o.Kinds.begin(), o.Kinds.end(), *kind) == o.Kinds.end()) {
          o.Kinds.push_back(*kind);
        }
        return true;
      }
      case TOpt::Binary:
        binary_ = 1;
        binaryByTag_ = false;
        return true;
      case TOpt::Text:
        binary_ = 0;
        binaryByTag_ = false;
        return true;
      case TOpt::Check:
        o.Check = true;
        return true;
      case TOpt::Tag:
        o.Tag = true;
        if (binary_ != 1) binaryByTag_ = true;
        binary_ = 1;
        return true;
      case TOpt::Untagged:
        // Back to the usual lines, in the mode asked for before --tag.
        o.Tag = false;
        if (binaryByTag_) binary_ = -1;
        binaryByTag_ = false;
        return true;
      case TOpt::Zero:
        o.Zero = true;
        return true;
      case TOpt::Recursive:
        o.Recursive = true;
        return true;
      case TOpt::Json:
        o.Json = true;
        return true;
      case TOpt::Jobs: {
        unsigned n = 0;
        bool ok = !Value.empty();
        for (const wchar_t c : Value) {
          if (c < L'0' || c > L'9' || n > kMostSumJobs) {
            ok = false;
            break;
          }
          n = n * 10 + static_cast<unsigned>(c - L'0');
        }
        if (!ok || n == 0 || n > kMostSumJobs) {
          out_.Error = Said(L"invalid number of jobs: '" + std::wstring(Value) + L"' (from 1 to " +
                            std::to_wstring(kMostSumJobs) + L")") +
                       TryHelp();
          return false;
        }
        o.Jobs = n;
        return true;
      }
      case TOpt::IgnoreMissing:
        o.IgnoreMissing = true;
        return true;
      case TOpt::Quiet:
        o.Quiet = true;
        o.Status = o.Warn = false;
        return true;
      case TOpt::Status:
        o.Status = true;
        o.Quiet = o.Warn = false;
        return true;
      case TOpt::Warn:
        o.Warn = true;
        o.Quiet = o.Status = false;
        return true;
      case TOpt::Strict:
        o.Strict = true;
        return true;
      case TOpt::Help:
        out_.Action = TSumAction::Help;
        return false;
      case TOpt::Version:
        out_.Action = TSumAction::Version;
        return false;
    }
    return true;
  }

  bool Fail(std::wstring_view Message) {
    out_.Error = Said(Message) + TryHelp();
    return false;
  }

  // The checks after the options, coreutils' in its order.
  bool Validate() {
    const TSumOptions& o = out_.Options;
    if (o.Tag && binary_ == 0) return Fail(L"--tag does not support --text mode");
    if (o.Zero && o.Check)
      return Fail(L"the --zero option is not supported when verifying checksums");
    if (o.Tag && o.Check) return Fail(L"the --tag option is meaningless when verifying checksums");
    if (binary_ >= 0 && o.Check) {
      return Fail(L"the --binary and --text options are meaningless when verifying checksums");
    }
    const auto onlyChecking = [&](bool Given, std::wstring_view Option) {
      return !Given || o.Check ||
             Fail(L"the " + std::wstring(Option) +
                  L" option is meaningful only when verifying checksums");
    };
    if (!onlyChecking(o.IgnoreMissing, L"--ignore-missing")) return false;
    if (!onlyChecking(o.Status, L"--status")) return false;
    if (!onlyChecking(o.Warn, L"--warn")) return false;
    if (!onlyChecking(o.Quiet, L"--quiet")) return false;
    if (!onlyChecking(o.Strict, L"--strict")) return false;
    out_.Options.Binary = binary_ == 1 && !o.Tag;
    return true;
  }

 private:
  bool BadAlgorithm(std::wstring_view Value) {
    std::wstring text = Said(L"invalid argument '" + std::wstring(Value) + L"' for '--algorithm'");
    text += L"Valid arguments are:\n";
    for (const TDigestKindRow& row : kDigestKindTable)
      text += L"  - '" + SumKindName(row.Id) + L"'\n";
    out_.Error = text + TryHelp();
    return false;
  }

  TSumParse& out_;
  int binary_ = -1;           // -1: not said; 0: text; 1: binary
  bool binaryByTag_ = false;  // binary_ is 1 through --tag alone
};

}  // namespace

std::vector<TDigestKind> TSumOptions::HashKinds() const {
  if (!Kinds.empty()) return Kinds;
  return {TDigestKind::SHA256};
}

std::optional<TDigestKind> SumKindNamed(std::wstring_view Name) {
  for (const TDigestKindRow& row : kDigestKindTable) {
    if (EqualsIgnoringCase(Name, row.Name)) return row.Id;
    for (const std::wstring_view tag : row.Tags) {
      if (EqualsIgnoringCase(Name, tag)) return row.Id;
    }
  }
  return std::nullopt;
}

std::wstring SumKindName(TDigestKind Kind) {
  std::wstring name(DigestKindName(Kind));
  for (wchar_t& c : name) c = FoldAscii(c);
  return name;
}

TSumParse ParseSumOptions(const std::vector<TCommandArg>& Args) {
  TSumParse out;
  out.Action = TSumAction::Run;
  TOptionReader reader(out);
  const auto failed = [&] {
    if (out.Action == TSumAction::Run) out.Action = TSumAction::Fail;
    return out;
  };
  bool optionsEnded = false;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::wstring_view arg = Args[i].Text;
    if (optionsEnded || arg.size() < 2 || arg[0] != L'-') {
      out.Options.Files.push_back(Args[i]);
      continue;
    }
    if (arg == L"--") {
      optionsEnded = true;
      continue;
    }
    if (arg[1] == L'-') {
      const std::wstring_view body = arg.substr(2);
      const size_t equals = body.find(L'=');
      const std::wstring_view name = body.substr(0, equals);
      const TLongOption* found = nullptr;
      std::vector<const TLongOption*> matches;
      for (const TLongOption& option : kLongOptions) {
        if (name.empty()) break;
        if (option.Name == name) {
          found = &option;
          break;
        }
        if (option.Name.substr(0, name.size()) == name) matches.push_back(&option);
      }
      if (!found && matches.size() == 1) found = matches.front();
      if (!found && matches.size() > 1) {
        std::wstring text = L"option '" + std::wstring(arg) + L"' is ambiguous; possibilities:";
        for (const TLongOption* m : matches) text += L" '--" + std::wstring(m->Name) + L"'";
        reader.Fail(text);
        return failed();
      }
      if (!found) {
        reader.Fail(L"unrecognized option '" + std::wstring(arg) + L"'");
        return failed();
      }
      const std::wstring spelled = L"--" + std::wstring(found->Name);
      std::wstring_view value;
      if (equals != std::wstring_view::npos) {
        if (!found->TakesValue) {
          reader.Fail(L"option '" + spelled + L"' doesn't allow an argument");
          return failed();
        }
        value = body.substr(equals + 1);
      } else if (found->TakesValue) {
        if (i + 1 == Args.size()) {
          reader.Fail(L"option '" + spelled + L"' requires an argument");
          return failed();
        }
        value = Args[++i].Text;
      }
      if (!reader.Apply(found->Id, value)) return failed();
      continue;
    }
    // A group of short options.
    for (size_t k = 1; k < arg.size(); ++k) {
      const wchar_t letter = arg[k];
      const auto option = std::find_if(kShortOptions.begin(), kShortOptions.end(),
                                       [&](const TShortOption& o) { return o.Letter == letter; });
      if (option == kShortOptions.end()) {
        reader.Fail(L"invalid option -- '" + std::wstring(1, letter) + L"'");
        return failed();
      }
      if (!option->TakesValue) {
        if (!reader.Apply(option->Id, {})) return failed();
        continue;
      }
      std::wstring_view value;
      if (k + 1 < arg.size()) {
        value = arg.substr(k + 1);
      } else if (i + 1 < Args.size()) {
        value = Args[++i].Text;
      } else {
        reader.Fail(L"option requires an argument -- '" + std::wstring(1, letter) + L"'");
        return failed();
      }
      if (!reader.Apply(option->Id, value)) return failed();
      break;
    }
  }
  if (!reader.Validate()) return failed();
  return out;
}

std::wstring SumHelpText() {
  std::wstring kinds;
  for (const TDigestKindRow& row : kDigestKindTable) {
    if (!kinds.empty()) kinds += L", ";
    kinds += SumKindName(row.Id);
  }
  std::wstring text;
  text += L"Usage: korvane-sum [-a KIND]... [OPTION]... [FILE]...\n";
  text += L"  or:  korvane-sum -c [OPTION]... [FILE]...\n";
  text += L"Print or check checksums of files, as coreutils' sha256sum and its kin do.\n";
  text += L"\n";
  text += L"With no FILE, or when FILE is -, read standard input. Wildcards (* and ?)\n";
  text += L"in the last part of an unquoted FILE are expanded here, sorted by name.\n";
  text += L"  -a, --algorithm=KIND  the kind of checksum: " + kinds + L"\n";
  text += L"                          (sha256 unless given); given more than once, every\n";
  text += L"                          kind in one pass, a line for each kind of each file\n";
  text += L"  -b, --binary          put '*' before each name (binary mode)\n";
  text += L"  -c, --check           read checksums from the FILEs and check them\n";
  text += L"      --tag             write BSD-style lines: KIND (NAME) = CHECKSUM\n";
  text += L"      --untagged        write the usual lines: CHECKSUM  NAME (default)\n";
  text += L"  -t, --text            put ' ' before each name (text mode, the default)\n";
  text += L"  -z, --zero            end each output line with NUL, not newline,\n";
  text += L"                          and leave file names unescaped\n";
  text += L"  -r, --recursive       read the files of folders and their sub-folders\n";
  text += L"  -j, --jobs=N          digest up to N files at once (default: one per\n";
  text += L"                          processor, at most 8)\n";
  text += L"      --json            write one JSON object per file instead of lines\n";
  text += L"\n";
  text += L"The following five options are useful only when verifying checksums:\n";
  text += L"      --ignore-missing  don't fail or report status for missing files\n";
  text += L"      --quiet           don't print OK for each successfully verified file\n";
  text += L"      --status          don't output anything, status code shows success\n";
  text += L"      --strict          exit non-zero for improperly formatted checksum lines\n";
  text += L"  -w, --warn            warn about improperly formatted checksum lines\n";
  text += L"\n";
  text += L"      --help     display this help and exit\n";
  text += L"      --version  output version information and exit\n";
  text += L"\n";
  text += L"When checking, the kind of each line is the one -a names, else the line's\n";
  text += L"tag, else the one its checksum's length tells. Names are found from the\n";
  text += L"current folder. Written lines are UTF-8 when not shown on a console.\n";
  text += L"\n";
  text += L"Exit status: 0 when every file was read (and, when checking, every\n";
  text += L"checksum matched), 1 otherwise, 130 when interrupted.\n";
  return text;
}

std::wstring SumVersionText(std::wstring_view Version) {
  return L"korvane-sum (Vellumark Korvane) " + std::wstring(Version) +
         L"\nCopyright (C) Vellumark\n";
}

}  // namespace korvane
