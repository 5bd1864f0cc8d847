// Checksum files and coreutils: md5sum/sha1sum/sha256sum/sha384sum/sha512sum
// -c accept the files written here, and the lines those tools write (plain
// and with --tag) read back here with the same names and digests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ChecksumLines.h"
#include "engine/ScanChecksumFile.h"
#include "hash/FileDigest.h"
#include "tests/common/checksum_formats.h"
#include "win32/StringConv.h"

namespace {

namespace fs = std::filesystem;

// Runs `argv` in `folder` with stdout into `out`; the exit code.
int RunTool(const fs::path& folder, const std::vector<std::string>& argv, const fs::path& out) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0 || chdir(folder.c_str()) != 0) _exit(120);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(121);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

class ChecksumCoreutilsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvane-sums-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(root_ / "sub dir");
    fs::create_directory(root_ / "out");
    // Names with blanks, non-ASCII, a backslash and a line feed.
    names_ = {"plain.txt",   "with blank.bin", "non-ascii \xC3\xA9\xE2\x82\xAC.txt",
              "back\\slash", "line\nfeed",     "sub dir/inner file",
              "empty"};
    for (size_t i = 0; i < names_.size(); ++i) {
      std::ofstream(root_ / names_[i], std::ios::binary) << std::string(i * 1000, 'a' + i);
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  // The digest of a file in this program's text (upper case).
  std::wstring DigestOf(const std::string& name, TDigestKind kind) {
    TDigestSet kinds{};
    kinds[static_cast<size_t>(kind)] = true;
    korvane::FileDigestHooks none;
    const korvane::PathDigests sums =
        korvane::DigestFileAt(korvane::Utf8ToWide((root_ / name).string()), kinds, none);
    EXPECT_EQ(sums.End, korvane::FileDigestEnd::Complete) << name;
    return korvane::DigestText(sums.Digests[static_cast<size_t>(kind)]);
  }

  fs::path root_;
  std::vector<std::string> names_;
};

const std::map<TDigestKind, std::string> kTools = {{TDigestKind::MD5, "md5sum"},
                                                   {TDigestKind::SHA1, "sha1sum"},
                                                   {TDigestKind::SHA256, "sha256sum"},
                                                   {TDigestKind::SHA384, "sha384sum"},
                                                   {TDigestKind::SHA512, "sha512sum"}};

TEST_F(ChecksumCoreutilsTest, CoreutilsAcceptWhatIsWritten) {
  for (const auto& [kind, tool] : kTools) {
    SCOPED_TRACE(tool);
    std::string file;
    for (const std::string& name : names_) {
      file += korvane::ChecksumFileLine(DigestOf(name, kind), korvane::Utf8ToWide(name));
    }
    const fs::path sums = root_ / "out" / (tool + ".txt");
    std::ofstream(sums, std::ios::binary) << file;
    EXPECT_EQ(RunTool(root_, {tool, "--strict", "-c", sums.string()}, root_ / "out" / "log"), 0)
        << ReadAll(root_ / "out" / "log");
    // A changed digest is refused: the check is not vacuous.
    std::string changed = file;
    changed[changed.find(" *") - 1] = changed[changed.find(" *") - 1] == '0' ? '1' : '0';
    std::ofstream(sums, std::ios::binary) << changed;
    EXPECT_EQ(RunTool(root_, {tool, "-c", sums.string()}, root_ / "out" / "log"), 1);
  }
}

TEST_F(ChecksumCoreutilsTest, ReadsWhatCoreutilsWrite) {
  std::vector<std::pair<std::string, std::vector<std::string>>> runs;
  for (const auto& [kind, tool] : kTools) {
    std::vector<std::string> argv = {tool, "--"};
    argv.insert(argv.end(), names_.begin(), names_.end());
    runs.push_back({tool, argv});
  }
  std::vector<std::string> tagged = {"sha256sum", "--tag", "--"};
  tagged.insert(tagged.end(), names_.begin(), names_.end());
  runs.push_back({"sha256sum --tag", tagged});
  std::vector<std::string> binary = {"sha1sum", "-b", "--"};
  binary.insert(binary.end(), names_.begin(), names_.end());
  runs.push_back({"sha1sum -b", binary});

  for (const auto& [label, argv] : runs) {
    SCOPED_TRACE(label);
    const fs::path out = root_ / "out" / "written";
    ASSERT_EQ(RunTool(root_, argv, out), 0);
    const auto items = korvane::ParseChecksumText(
        korvane::DecodeChecksumText(ReadAll(out), [](std::string_view) { return std::wstring(); }));
    ASSERT_EQ(items.size(), names_.size());
    for (size_t i = 0; i < names_.size(); ++i) {
      const korvane::TChecksumLine& line = items[i].Line;
      ASSERT_EQ(line.Kind, korvane::TChecksumLineKind::Entry) << korvane::WideToUtf8(items[i].Text);
      EXPECT_EQ(line.Name, korvane::Utf8ToWide(names_[i]));
      EXPECT_EQ(Lower(line.Hex), Lower(DigestOf(names_[i], line.Digest)));
    }
  }
}

// Every row of the formats table that coreutils reads as this reader does,
// given to the tool of each kind: each entry's digest is that of a file of
// the wanted name (and no other file exists), so coreutils finds the row's
// entries OK only when it reads the same names, an empty name as no file,
// and reports the wanted bad lines as improperly formatted.
TEST_F(ChecksumCoreutilsTest, CoreutilsReadTheFormatsTableAsItSays) {
  namespace f = korvane::formats;
  size_t checked = 0;
  for (const auto& [kind, tool] : kTools) {
    const TDigestKind other = f::OtherLengthKind(kind);
    for (const f::TFormatRow& row : f::FormatRows()) {
      if (!row.Coreutils) continue;
      SCOPED_TRACE(testing::Message() << tool << ": " << row.What);
      const fs::path folder = root_ / "row";
      fs::remove_all(folder);
      fs::create_directory(folder);
      std::string file;
      size_t found = 0;
      size_t unnamed = 0;
      std::set<size_t> bad;
      for (size_t i = 0; i < row.Lines.size(); ++i) {
        const f::TWant& want = row.Want[i];
        std::wstring hex = f::HexOfLength(DigestKindTextLength(kind), i);
        if (want.Kind == korvane::TChecksumLineKind::Bad) bad.insert(i + 1);
        if (want.Kind == korvane::TChecksumLineKind::Entry && want.Name.empty()) ++unnamed;
        if (want.Kind == korvane::TChecksumLineKind::Entry && !want.Name.empty()) {
          const std::string name = korvane::WideToUtf8(want.Name);
          std::ofstream(folder / name, std::ios::binary) << "content of " << name;
          hex = DigestOf("row/" + name, kind);
          ++found;
        }
        const f::TFill fill{hex, std::wstring(DigestKindName(kind)),
                            f::HexOfLength(DigestKindTextLength(other), 3),
                            std::wstring(DigestKindName(other))};
        file += korvane::WideToUtf8(f::Expand(row.Lines[i], fill)) + "\n";
      }
      const fs::path sums = root_ / "out" / "sums";
      std::ofstream(sums, std::ios::binary) << file;
      const fs::path log = root_ / "out" / "log";
      RunTool(folder, {tool, "--warn", "-c", sums.string()}, log);
      const std::string said = ReadAll(log);
      SCOPED_TRACE(said);
      std::istringstream lines(said);
      size_t ok = 0;
      size_t unread = 0;
      size_t failed = 0;
      std::set<size_t> improper;
      for (std::string line; std::getline(lines, line);) {
        // "TOOL: FILE: N: improperly formatted KIND checksum line"
        const size_t at = line.find("sums: ");
        const size_t end = line.find(": improperly formatted");
        if (at != std::string::npos && end != std::string::npos && end > at + 6) {
          improper.insert(std::stoul(line.substr(at + 6, end - at - 6)));
        }
        if (line.ends_with(": OK")) ++ok;
        if (line.ends_with(": FAILED open or read")) ++unread;
        if (line.ends_with(": FAILED")) ++failed;
      }
      EXPECT_EQ(ok, found);
      EXPECT_EQ(unread, unnamed);
      EXPECT_EQ(failed, 0u);
      EXPECT_EQ(improper, bad);
      ++checked;
    }
  }
  EXPECT_GT(checked, kTools.size() * 40);
}

// A scan's checksum file as the Scan Folder tab exports it, for a scanned
// folder whose Windows name is the Linux folder's own: saved in that folder,
// in its parent and in a folder below it, sha256sum -c accepts each from the
// folder it was saved in (where its relative names start).
TEST_F(ChecksumCoreutilsTest, CoreutilsAcceptAScansExportFromWhereItIsSaved) {
  const std::wstring base = korvane::Utf8ToWide(root_.filename().string());
  const std::wstring scanned = L"C:\\" + base + L"\\";
  std::vector<korvane::TScannedFile> files;
  TDigestSet sha256{};
  sha256[static_cast<size_t>(TDigestKind::SHA256)] = true;
  for (const std::string& name : names_) {
    if (name.find('\\') != std::string::npos) continue;  // no such name on Windows
    std::wstring path = scanned + korvane::Utf8ToWide(name);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    const size_t slash = path.rfind(L'\\');
    korvane::FileDigestHooks none;
    const korvane::PathDigests sums =
        korvane::DigestFileAt(korvane::Utf8ToWide((root_ / name).string()), sha256, none);
    ASSERT_EQ(sums.End, korvane::FileDigestEnd::Complete) << name;
    files.push_back({path.substr(0, slash + 1), path.substr(slash + 1), 0, sums.Digests, sha256});
  }
  const struct {
    std::wstring Folder;
    fs::path Where;
  } places[] = {
      {scanned, root_},
      {L"C:\\", root_.parent_path()},
      {scanned + L"out\\", root_ / "out"},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.Where.string());
    const fs::path list = root_ / "out" / "export.sha256";
    std::ofstream(list, std::ios::binary)
        << korvane::ScanChecksumFileIn(place.Folder, files, TDigestKind::SHA256);
    EXPECT_EQ(
        RunTool(place.Where, {"sha256sum", "--strict", "-c", list.string()}, root_ / "out" / "log"),
        0);
    // Every file checked, each OK.
    const std::string log = ReadAll(root_ / "out" / "log");
    size_t ok = 0;
    for (size_t at = log.find(": OK\n"); at != std::string::npos; at = log.find(": OK\n", at + 1)) {
      ++ok;
    }
    EXPECT_EQ(ok, files.size()) << log;
  }
}

}  // namespace
