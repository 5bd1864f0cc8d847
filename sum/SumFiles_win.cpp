#include "sum/SumFiles_win.h"

#include <algorithm>
#include <memory>

#include "hash/ChosenHashes.h"
#include "win32/Handles.h"
#include "win32/LongPath.h"

namespace korvane {

std::vector<std::wstring> ExpandWildcard(const std::wstring& Pattern) {
  const size_t cut = Pattern.find_last_of(L"\\/:");
  const std::wstring folder =
      cut == std::wstring::npos ? std::wstring() : Pattern.substr(0, cut + 1);
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry;
  const UniqueFind search(::FindFirstFileW(PathForFileApi(Pattern).c_str(), &entry));
  if (!search) return names;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    names.emplace_back(name);
  } while (::FindNextFileW(search.get(), &entry));
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const int order = ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                             static_cast<int>(b.size()), TRUE);
    if (order != CSTR_EQUAL) return order == CSTR_LESS_THAN;
    return a < b;
  });
  for (std::wstring& name : names) name = folder + name;
  return names;
}

TFileError FileErrorOfCode(DWORD Code) {
  switch (Code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    // A name no file can have on Windows (a line feed, a wildcard, a
    // colon out of place) names no file.
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
    case ERROR_BAD_PATHNAME:
      return TFileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return TFileError::Denied;
    case ERROR_FILENAME_EXCED_RANGE:
      return TFileError::NameTooLong;
    default:
      return TFileError::ReadFailed;
  }
}

TPathFacts ProbePath(const std::wstring& Name) {
  TPathFacts facts;
  if (Name.empty()) return facts;  // as coreutils finds "": no such file
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(PathForFileApi(Name).c_str(), GetFileExInfoStandard, &data)) {
    const DWORD code = ::GetLastError();
    facts.Error = FileErrorOfCode(code);
    // A file open elsewhere without sharing still has a size to ask for
    // through its folder; the open will tell what is wrong.
    if (code == ERROR_SHARING_VIOLATION) facts.What = TPathFacts::TWhat::File;
    return facts;
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    facts.What = TPathFacts::TWhat::Folder;
    facts.Error = TFileError::IsFolder;
    return facts;
  }
  facts.What = TPathFacts::TWhat::File;
  facts.Size = static_cast<int64_t>((uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
  return facts;
}

TFileError OpenErrorOf(const std::wstring& Name) {
  const TPathFacts facts = ProbePath(Name);
  if (facts.What == TPathFacts::TWhat::Folder) return TFileError::IsFolder;
  if (facts.What == TPathFacts::TWhat::Failed) return facts.Error;
  const UniqueFileHandle file(::CreateFileW(PathForFileApi(Name).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return FileErrorOfCode(::GetLastError());
  // It opens now: the failure was in its reads (or it is no disk file).
  return TFileError::ReadFailed;
}

TStdinSource::TStdinSource() : handle_(::GetStdHandle(STD_INPUT_HANDLE)) {}

std::optional<size_t> TStdinSource::Read(void* Buffer, size_t Size) {
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return 0;
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(std::min<size_t>(Size, 1 << 20));
  if (!::ReadFile(handle_, Buffer, asked, &got, nullptr)) {
    const DWORD code = ::GetLastError();
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
    return std::nullopt;
  }
  return got;
}

std::optional<TDigests> DigestStdin(const TDigestSet& Kinds, const std::atomic<bool>& Stop,
                                    std::atomic<uint64_t>& Fed) {
  TChosenHashes hashes(Kinds);
  TStdinSource input;
  std::vector<uint8_t> buffer(256 * 1024);
  while (true) {
    if (Stop.load()) return std::nullopt;
    const std::optional<size_t> got = input.Read(buffer.data(), buffer.size());
    if (!got) return std::nullopt;
    if (*got == 0) break;
    hashes.Feed(buffer.data(), *got);
    Fed += *got;
  }
  TDigests digests;
  hashes.Finish(digests);
  return digests;
}

}  // namespace korvane
