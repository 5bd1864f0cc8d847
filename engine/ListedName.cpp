#include "engine/ListedName.h"

#include <algorithm>
#include <vector>

namespace korvane {
namespace {

enum class TRoot {
  Relative,       // "a\b"
  Rooted,         // "\a": the current drive's root
  DriveRelative,  // "C:a": the drive's current folder
  Full,           // "C:\a", "\\server\share\a", "\\?\C:\a", "\\?\UNC\server\share\a"
  Device,         // any other "\\?\" or "\\.\" form, taken literally
};

struct TSplitPath {
  TRoot Kind = TRoot::Relative;
  std::wstring Root;  // ends in a backslash, but for a relative or drive-relative path
  std::vector<std::wstring> Segments;
};

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t Fold(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return Fold(x) == Fold(y); });
}

// The length of "server\share" (or of "server" alone) at the start of `Path`.
size_t ShareLength(std::wstring_view Path) {
  const size_t server = Path.find(L'\\');
  if (server == std::wstring_view::npos) return Path.size();
  const size_t share = Path.find(L'\\', server + 1);
  return share == std::wstring_view::npos ? Path.size() : share;
}

// Splits a path (backslashes only) into its root and segments; "." and ".."
// are resolved, never above the root (kept at the start of a relative path).
TSplitPath Split(std::wstring_view Path) {
  TSplitPath split;
  size_t rest = 0;
  if (Path.substr(0, 4) == L"\\\\?\\" || Path.substr(0, 4) == L"\\\\.\\") {
    const std::wstring_view inner = Path.substr(4);
    if (inner.size() >= 2 && IsLetter(inner[0]) && inner[1] == L':' &&
        (inner.size() == 2 || inner[2] == L'\\')) {
      split.Kind = TRoot::Full;
      rest = 4 + 2;
    } else if (inner.size() >= 4 && SameIgnoringCase(inner.substr(0, 4), L"UNC\\")) {
      split.Kind = TRoot::Full;
      rest = 8 + ShareLength(inner.substr(4));
    } else {
      split.Kind = TRoot::Device;
      split.Root = std::wstring(Path);
      return split;
    }
  } else if (Path.substr(0, 2) == L"\\\\") {
    split.Kind = TRoot::Full;
    rest = 2 + ShareLength(Path.substr(2));
  } else if (Path.size() >= 2 && IsLetter(Path[0]) && Path[1] == L':') {
    split.Kind = Path.size() > 2 && Path[2] == L'\\' ? TRoot::Full : TRoot::DriveRelative;
    rest = 2;
  } else if (!Path.empty() && Path[0] == L'\\') {
    split.Kind = TRoot::Rooted;
  }
  split.Root = std::wstring(Path.substr(0, rest));
  if (split.Kind == TRoot::Full || split.Kind == TRoot::Rooted) split.Root += L'\\';
  size_t at = rest;
  while (at <= Path.size()) {
    const size_t end = std::min(Path.find(L'\\', at), Path.size());
    const std::wstring_view segment = Path.substr(at, end - at);
    at = end + 1;
    if (segment.empty() || segment == L".") continue;
    if (segment == L"..") {
      if (!split.Segments.empty() && split.Segments.back() != L"..") {
        split.Segments.pop_back();
        continue;
      }
      if (split.Kind != TRoot::Relative && split.Kind != TRoot::DriveRelative) continue;
    }
    split.Segments.emplace_back(segment);
  }
  return split;
}

std::wstring Join(const TSplitPath& Path) {
  std::wstring out = Path.Root;
  for (size_t i = 0; i < Path.Segments.size(); ++i) {
    if (i > 0) out += L'\\';
    out += Path.Segments[i];
  }
  return out;
}

// Whether `Path` is `Folder` or lies under it.
bool IsUnder(const TSplitPath& Path, const TSplitPath& Folder) {
  if (Path.Kind == TRoot::Device || Folder.Kind == TRoot::Device) {
    const std::wstring folder = Join(Folder);
    const std::wstring path = Join(Path);
    return path.size() >= folder.size() && SameIgnoringCase(path.substr(0, folder.size()), folder);
  }
  if (!SameIgnoringCase(Path.Root, Folder.Root) || Path.Segments.size() < Folder.Segments.size()) {
    return false;
  }
  for (size_t i = 0; i < Path.Segments.size(); ++i) {
    if (i < Folder.Segments.size() ? !SameIgnoringCase(Path.Segments[i], Folder.Segments[i])
                                   : Path.Segments[i] == L"..") {
      return false;
    }
  }
  return true;
}

// `Rest` under the folder `Folder` (ending in a backslash, or empty).
std::wstring Under(std::wstring_view Folder, std::wstring_view Rest) {
  std::wstring path(Folder);
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path.append(Rest);
}

}  // namespace

std::wstring ResolveListedName(std::wstring_view ChecksumFolder, std::wstring_view Name,
                               bool* LeavesFolder) {
  std::wstring name(Name);
  std::replace(name.begin(), name.end(), L'/', L'\\');
  std::wstring folderText(ChecksumFolder);
  std::replace(folderText.begin(), folderText.end(), L'/', L'\\');
  const TSplitPath folder = Split(folderText);
  const TSplitPath listed = Split(name);
  std::wstring path;
  switch (listed.Kind) {
    case TRoot::Full:
    case TRoot::Device:
      path = Join(listed);
      break;
    case TRoot::Rooted: {
      // From the root of the checksum file's drive or share.
      std::wstring root = folder.Kind == TRoot::Full ? folder.Root : std::wstring();
      if (!root.empty()) root.pop_back();
      path = Join(Split(root + name));
      break;
    }
    case TRoot::DriveRelative: {
      const bool sameDrive = folder.Kind == TRoot::Full && folder.Root.size() >= 3 &&
                             folder.Root[folder.Root.size() - 2] == L':' &&
                             Fold(folder.Root[folder.Root.size() - 3]) == Fold(name[0]);
      path = Join(Split(sameDrive ? Under(folderText, name.substr(2))
                                  : name.substr(0, 2) + L"\\" + name.substr(2)));
      break;
    }
    case TRoot::Relative:
      path = Join(Split(Under(folderText, name)));
      break;
  }
  if (LeavesFolder != nullptr) *LeavesFolder = !IsUnder(Split(path), folder);
  return path;
}

std::wstring NameToList(std::wstring_view ChecksumFolder, std::wstring_view Path) {
  std::wstring folderText(ChecksumFolder);
  std::replace(folderText.begin(), folderText.end(), L'/', L'\\');
  std::wstring pathText(Path);
  std::replace(pathText.begin(), pathText.end(), L'/', L'\\');
  const TSplitPath folder = Split(folderText);
  const TSplitPath path = Split(pathText);
  if (folder.Kind != TRoot::Full || path.Kind != TRoot::Full ||
      !SameIgnoringCase(folder.Root, path.Root) || path.Segments.empty()) {
    return Join(path);
  }
  // The folders both lie in; the file's own name is never one of them.
  size_t common = 0;
  while (common < folder.Segments.size() && common + 1 < path.Segments.size() &&
         SameIgnoringCase(folder.Segments[common], path.Segments[common])) {
    ++common;
  }
  std::wstring name;
  for (size_t i = common; i < folder.Segments.size(); ++i) name += L"..\\";
  for (size_t i = common; i < path.Segments.size(); ++i) {
    if (i > common) name += L'\\';
    name += path.Segments[i];
  }
  return name;
}

}  // namespace korvane
