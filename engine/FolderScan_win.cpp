#include <windows.h>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/DigestAhead.h"
#include "engine/EntryFilter.h"
#include "engine/FolderScan.h"
#include "engine/ValidPEFile.h"
#include "win32/Handles.h"
#include "win32/LongPath.h"

namespace korvane {

namespace {

constexpr uint32_t kRuledAttrs = kAttrHidden | kAttrSystem | kAttrVolumeLabel | kAttrDirectory;

// Calls `Visit` for each entry of `Pattern` whose attributes share no bit
// with the ruled attributes left out of `Wanted`, until `Visit` returns false
// or the search ends (no more entries, or an error). False when stopped by
// `Visit`.
bool EnumerateEntries(const std::wstring& Pattern, uint32_t Wanted,
                      FunctionRef<bool(const WIN32_FIND_DATAW&)> Visit) {
  const uint32_t excluded = kRuledAttrs & ~Wanted;
  WIN32_FIND_DATAW entry;
  const UniqueFind search(::FindFirstFileW(Pattern.c_str(), &entry));
  if (!search) return true;
  do {
    if ((entry.dwFileAttributes & excluded) != 0) continue;
    if (!Visit(entry)) return false;
  } while (::FindNextFileW(search.get(), &entry));
  return true;
}

// A folder as the lines show it (ending in one backslash), and the form in
// which the system is given paths inside it.
class TFolderPath {
 public:
  explicit TFolderPath(std::wstring shown) : shown_(std::move(shown)) {}

  const std::wstring& Shown() const { return shown_; }

  std::wstring ForApi(std::wstring_view tail) {
    if (shown_.size() + tail.size() < MAX_PATH) return shown_ + std::wstring(tail);
    if (extended_.empty()) extended_ = PathForFileApi(shown_);
    return extended_ + std::wstring(tail);
  }

 private:
  std::wstring shown_;
  std::wstring extended_;  // made when first needed
};

// Which folder a path names, to tell a link that leads back to a folder
// being scanned.
struct TFolderId {
  DWORD Volume = 0;
  DWORD High = 0;
  DWORD Low = 0;
  bool operator==(const TFolderId&) const = default;
};

std::optional<TFolderId> FolderIdOf(const std::wstring& apiPath) {
  const UniqueFileHandle folder(::CreateFileW(
      apiPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!folder || !::GetFileInformationByHandle(folder.get(), &info)) return std::nullopt;
  return TFolderId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

struct TSubfolder {
  std::wstring Name;
  bool Link = false;  // a reparse point
};

// One folder on the way down: its path, its sub-folders and the next one.
struct TFolderFrame {
  TFolderPath Path;
  std::vector<TSubfolder> Subfolders;
  size_t Next = 0;
  std::optional<TFolderId> Id;  // read only when a link is met below

  const std::optional<TFolderId>& IdRead() {
    if (!Id) Id = FolderIdOf(Path.ForApi(L""));
    return Id;
  }
};

// A file considered and not yet reported. A file considered while others
// were still in flight was judged ahead of its turn; when its turn comes it
// is judged again by the rules of then, and reported with those.
struct TPendingFile {
  TScanRules Judged;               // the rules it was considered with
  std::optional<TScanRules> Turn;  // asked when its turn came
  std::wstring ApiPath;
  std::wstring Folder;
  std::wstring Name;
  TEntryFacts Facts;
  std::optional<bool> ValidPE;  // the PE test's answer, once asked
  bool Handed = false;          // reported when judged, and handed on for its digests
};

// Files judged ahead and skipped are kept until their turn, in case the
// settings then report them; past this many the scan waits for the oldest.
constexpr size_t kMostSkippedAhead = 4096;

class TFolderScanner {
 public:
  TFolderScanner(const std::wstring& mask, const TScanContext& context)
      : mask_(mask), context_(context), ahead_(context.Helpers, context.Digest, context.Stop) {}

  uint64_t Run(const std::wstring& folder, bool recursive) {
    if (Walk(folder, recursive)) WriteAll();
    return reported_;
  }

 private:
  // The folders and their files in enumeration order; false when stopped.
  bool Walk(const std::wstring& folder, bool recursive) {
    std::wstring shown = folder;
    if (shown.empty() || shown.back() != L'\\') shown.push_back(L'\\');
    frames_.push_back(TFolderFrame{TFolderPath(std::move(shown)), {}, 0, std::nullopt});
    if (!ScanFiles(frames_.back())) return false;
    if (!recursive) return true;
    ListSubfolders(frames_.back());
    while (!frames_.empty()) {
      if (context_.Stop || !WriteDone()) return false;
      TFolderFrame& top = frames_.back();
      if (top.Next == top.Subfolders.size()) {
        frames_.pop_back();
        continue;
      }
      const TSubfolder sub = top.Subfolders[top.Next++];
      TFolderFrame child{TFolderPath(top.Path.Shown() + sub.Name + L"\\"), {}, 0, std::nullopt};
      if (sub.Link && LeadsBackUp(child)) continue;
      frames_.push_back(std::move(child));
      if (!ScanFiles(frames_.back())) return false;
      ListSubfolders(frames_.back());
    }
    return true;
  }

  // The files pass; false when the scan was stopped.
  bool ScanFiles(TFolderFrame& frame) {
    if (context_.Stop) return false;
    return EnumerateEntries(frame.Path.ForApi(mask_), ~kAttrDirectory,
                            [&](const WIN32_FIND_DATAW& entry) { return ScanFile(frame, entry); });
  }

  bool ScanFile(TFolderFrame& frame, const WIN32_FIND_DATAW& entry) {
    if (context_.Stop || !WriteDone()) return false;
    // Room for one more file in flight comes before the file is considered,
    // so that it is judged by the settings published by then.
    while (ahead_.Full() || skippedAhead_ >= kMostSkippedAhead) {
      if (!WriteOldest()) return false;
    }
    TPendingFile file;
    file.Judged = context_.Rules();
    file.Name = entry.cFileName;
    file.Facts = TEntryFacts{
        static_cast<int64_t>((uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow),
        entry.dwFileAttributes};
    const auto apiPath = [&]() -> const std::wstring& {
      if (file.ApiPath.empty()) file.ApiPath = frame.Path.ForApi(file.Name);
      return file.ApiPath;
    };
    file.Handed = Judge(file, file.Judged.Filters, apiPath);
    // A file that is its own turn already is done with when skipped.
    const bool ahead = !pending_.empty();
    if (!file.Handed && !ahead) return true;
    apiPath();
    file.Folder = frame.Path.Shown();
    if (!ahead) file.Turn = file.Judged;
    if (file.Handed) {
      // The digests asked for are those of the rules it was judged with.
      ahead_.Hand({file.ApiPath, file.Judged.Kinds, file.Facts.Size});
    } else {
      ++skippedAhead_;
    }
    pending_.push_back(std::move(file));
    return WriteDone();
  }

  // Whether `Filters` report the file; the PE test is asked at most once.
  template <typename PathFn>
  static bool Judge(TPendingFile& file, const TScanFilters& Filters, PathFn&& apiPath) {
    return JudgeEntry(file.Facts, Filters, [&] {
             if (!file.ValidPE) file.ValidPE = IsValidPEFile(apiPath());
             return *file.ValidPE;
           }) == TEntryVerdict::Report;
  }

  // The lines of the oldest files whose digests are done, and the files
  // skipped ahead whose turn has come; false when the scan was stopped.
  bool WriteDone() {
    while (!pending_.empty() && (!pending_.front().Handed || ahead_.OldestDone())) {
      if (!WriteOldest()) return false;
    }
    return true;
  }

  // Every line still in flight, in order; false when the scan was stopped.
  bool WriteAll() {
    while (!pending_.empty()) {
      if (!WriteOldest()) return false;
    }
    return true;
  }

  // The oldest file's turn: waits for its digests and reports it as the
  // rules of its turn judge it, unless the scan has been stopped meanwhile:
  // then neither it nor any later file is reported.
  bool WriteOldest() {
    TPendingFile& file = pending_.front();
    if (!file.Turn) file.Turn = context_.Rules();
    std::optional<TDigestResult> checksums;
    if (file.Handed) checksums = ahead_.TakeOldest();
    if (context_.Stop) return false;
    if (!file.Handed) --skippedAhead_;

    const TScanRules& turn = *file.Turn;
    bool reported = file.Handed;
    if (!(turn.Filters == file.Judged.Filters && turn.Kinds == file.Judged.Kinds)) {
      // The rules changed since the file was judged: what was done ahead is
      // kept where it still fits.
      reported = Judge(file, turn.Filters, [&]() -> const std::wstring& { return file.ApiPath; });
      if (reported && (!checksums || !DigestKindsCover(file.Judged.Kinds, turn.Kinds))) {
        checksums = ahead_.DigestHere({file.ApiPath, turn.Kinds, file.Facts.Size});
        if (context_.Stop) return false;
      }
    }
    if (reported) {
      context_.Report(TScanHit{std::move(file.Folder), std::move(file.Name), file.Facts,
                               std::move(*checksums), std::move(*file.Turn)});
      ++reported_;
    }
    pending_.pop_front();
    // The next file's turn comes now, as it would after this report with one
    // helper.
    if (!pending_.empty() && !pending_.front().Turn) pending_.front().Turn = context_.Rules();
    return true;
  }

  // The folders pass: hidden, system and volume-label entries are passed
  // over by the enumeration itself.
  void ListSubfolders(TFolderFrame& frame) {
    EnumerateEntries(frame.Path.ForApi(L"*.*"), kAttrDirectory, [&](const WIN32_FIND_DATAW& entry) {
      const std::wstring_view name = entry.cFileName;
      if ((entry.dwFileAttributes & kAttrDirectory) != 0 && name != L"." && name != L"..") {
        frame.Subfolders.push_back(
            TSubfolder{std::wstring(name), (entry.dwFileAttributes & kAttrReparsePoint) != 0});
      }
      return !context_.Stop;
    });
  }

  // True when a linked folder is one of the folders on the way down to it,
  // which would make the scan go round for ever.
  bool LeadsBackUp(TFolderFrame& child) {
    const std::optional<TFolderId> id = child.IdRead();
    if (!id) return false;
    for (TFolderFrame& frame : frames_) {
      if (frame.IdRead() == id) return true;
    }
    return false;
  }

  const std::wstring& mask_;
  const TScanContext& context_;
  std::vector<TFolderFrame> frames_;
  // The files considered and not yet reported, oldest first: their facts
  // here, the digests of those handed on in ahead_, in the same order.
  std::deque<TPendingFile> pending_;
  size_t skippedAhead_ = 0;  // of pending_, those not handed on
  TDigestAhead ahead_;
  uint64_t reported_ = 0;
};

}  // namespace

uint64_t ScanFolder(const std::wstring& Folder, const std::wstring& Mask, bool Recursive,
                    const TScanContext& Context) {
  return TFolderScanner(Mask, Context).Run(Folder, Recursive);
}

}  // namespace korvane
