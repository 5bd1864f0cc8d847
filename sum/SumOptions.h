// korvane-sum's options, read as GNU programs read theirs (getopt_long):
// options and files in any order, "--" ends the options, short options
// grouped ("-bz"), an option's value joined or next ("-asha1", "-a sha1",
// "--algorithm=sha1"), long options by any prefix that tells one apart.
// The checks that follow are coreutils' own, in its order, with its words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hash/DigestKind.h"
#include "sum/SumArgs.h"

namespace korvane {

inline constexpr std::wstring_view kSumProgram = L"korvane-sum";

struct TSumOptions {
  // The kinds asked for, in the order first asked; none: SHA-256 when
  // hashing, and in a check every kind (the line's tag or its length tells).
  std::vector<TDigestKind> Kinds;
  bool Check = false;
  bool Binary = false;  // "*" before the names
  bool Tag = false;     // BSD lines
  bool Zero = false;    // lines end in NUL, names not escaped
  bool Quiet = false;
  bool Status = false;
  bool Strict = false;
  bool Warn = false;
  bool IgnoreMissing = false;
  bool Recursive = false;
  bool Json = false;
  std::optional<unsigned> Jobs;  // none: one helper per processor, up to 8
  std::vector<TCommandArg> Files;

  // The kinds to hash: those asked for, or SHA-256.
  std::vector<TDigestKind> HashKinds() const;
};

enum class TSumAction { Run, Help, Version, Fail };

struct TSumParse {
  TSumAction Action = TSumAction::Fail;
  TSumOptions Options;
  // For Fail: what goes to standard error, each line ending in a line feed.
  std::wstring Error;
};

// The most helpers -j takes.
inline constexpr unsigned kMostSumJobs = 64;

TSumParse ParseSumOptions(const std::vector<TCommandArg>& Args);

// The kind a KIND names: a kind's Name in any letter case ("sha256",
// "SHA256") or any of its Tags ("sha-256", "SHA2-256"); none otherwise.
std::optional<TDigestKind> SumKindNamed(std::wstring_view Name);

// "sha256": the name korvane-sum gives a kind (its Name in lower case).
std::wstring SumKindName(TDigestKind Kind);

// What --help and --version print.
std::wstring SumHelpText();
std::wstring SumVersionText(std::wstring_view Version);

}  // namespace korvane
