#include "engine/CheckListSource.h"

#include <algorithm>
#include <utility>

namespace korvane {

namespace {

constexpr size_t kChunk = 64 * 1024;
// The longest line kept whole, in the file's bytes; a longer one is a bad
// line shown by its start.
constexpr size_t kLongestLine = 128 * 1024;
constexpr size_t kShownBadLine = 1024;
// How far a file with bad lines and no entry is read.
constexpr uint64_t kSniffBytes = 1024 * 1024;

class TLineCheckList final : public TCheckList {
 public:
  TLineCheckList(std::unique_ptr<TCheckBytes> bytes, TAnsiDecoder ansi)
      : bytes_(std::move(bytes)), ansi_(ansi), chunk_(kChunk) {}

  bool Next(std::vector<TChecksumItem>& Out, size_t Most) override {
    const size_t before = Out.size();
    Most = std::max<size_t>(Most, 1);
    while (!done_ && Out.size() - before < Most) {
      if (at_ == end_ && !Fill()) {
        if (!done_ && !started_) EndHead(Out);
        if (!done_ && (lineStarted_ || !line_.empty())) EndLine(Out);
        done_ = true;
        break;
      }
      TakeByte(Out);
    }
    return Out.size() > before;
  }
  bool ReadFailed() const override { return failed_; }
  bool NotAChecksumFile() const override { return refused_; }
  uint64_t BytesRead() const override { return read_; }

 private:
  bool Fill() {
    if (ended_) return false;
    const std::optional<size_t> got = bytes_->Read(chunk_.data(), chunk_.size());
    if (!got) {
      failed_ = true;
      done_ = true;
      line_.clear();
      return false;
    }
    if (*got == 0) {
      ended_ = true;
      return false;
    }
    at_ = 0;
    end_ = *got;
    read_ += *got;
    return true;
  }

  void TakeByte(std::vector<TChecksumItem>& out) { Take(chunk_[at_++], out); }

  // The file's first bytes are held until they tell whether a byte-order
  // mark begins it.
  bool TakeHead(uint8_t byte, std::vector<TChecksumItem>& out) {
    static constexpr std::string_view kUtf16 = "\xFF\xFE", kUtf8 = "\xEF\xBB\xBF";
    head_ += static_cast<char>(byte);
    for (const std::string_view mark : {kUtf16, kUtf8}) {
      if (head_ == mark) {
        utf16_ = mark == kUtf16;
        started_ = true;
        head_.clear();
        return true;
      }
      if (mark.substr(0, head_.size()) == head_) return true;
    }
    EndHead(out);
    return true;
  }
  // No mark: the bytes held are the text's first.
  void EndHead(std::vector<TChecksumItem>& out) {
    started_ = true;
    const std::string held = std::exchange(head_, {});
    for (const char c : held) Take(static_cast<uint8_t>(c), out);
  }

  void Take(uint8_t byte, std::vector<TChecksumItem>& out) {
    if (!started_ && TakeHead(byte, out)) return;
    if (done_) return;
    lineStarted_ = true;
    if (utf16_) {
      if (!low_) {
        low_ = byte;
        return;
      }
      const auto unit = static_cast<uint16_t>(*low_ | byte << 8);
      low_.reset();
      if (unit == 0 && entries_ == 0) return Refuse();
      if (unit == L'\n') return EndLine(out);
      Keep(static_cast<char>(unit & 0xFF));
      Keep(static_cast<char>(unit >> 8));
      return;
    }
    if (byte == 0 && entries_ == 0) return Refuse();
    if (byte == '\n') return EndLine(out);
    Keep(static_cast<char>(byte));
  }

  void Keep(char byte) {
    if (line_.size() < kLongestLine) {
      line_ += byte;
      return;
    }
    tooLong_ = true;
    if (entries_ == 0 && read_ >= kSniffBytes) Refuse();
  }

  void Refuse() {
    refused_ = true;
    done_ = true;
  }

  void EndLine(std::vector<TChecksumItem>& out) {
    ++number_;
    std::wstring text = DecodeChecksumText(utf16_ ? std::string("\xFF\xFE") + line_ : line_, ansi_);
    line_.clear();
    lineStarted_ = false;
    if (!text.empty() && text.back() == L'\r') text.pop_back();
    TChecksumLine parsed = tooLong_ ? TChecksumLine{} : ParseChecksumLine(text);
    tooLong_ = false;
    if (parsed.Kind == TChecksumLineKind::Skip) return;
    if (parsed.Kind == TChecksumLineKind::Entry) {
      ++entries_;
      out.push_back({number_, std::move(parsed), {}});
      return;
    }
    ++bad_;
    if (text.size() > kShownBadLine) text.resize(kShownBadLine);
    out.push_back({number_, std::move(parsed), std::move(text)});
    if (entries_ == 0 && read_ >= kSniffBytes) Refuse();
  }

  std::unique_ptr<TCheckBytes> bytes_;
  TAnsiDecoder ansi_;
  std::vector<uint8_t> chunk_;
  size_t at_ = 0;
  size_t end_ = 0;
  std::string line_;  // its bytes (UTF-16LE units for a UTF-16 file)
  std::optional<uint8_t> low_;
  std::string head_;  // the first bytes, until they tell a mark or none
  bool started_ = false;
  bool utf16_ = false;
  bool lineStarted_ = false;
  bool tooLong_ = false;
  bool ended_ = false;
  bool done_ = false;
  bool failed_ = false;
  bool refused_ = false;
  uint64_t read_ = 0;
  size_t number_ = 0;
  size_t entries_ = 0;
  size_t bad_ = 0;
};

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::unique_ptr<TCheckList> ReadCheckList(std::unique_ptr<TCheckBytes> Bytes, TAnsiDecoder Ansi) {
  return std::make_unique<TLineCheckList>(std::move(Bytes), Ansi);
}

std::wstring ResolveCheckName(std::wstring_view Folder, std::wstring_view Name,
                              bool* LeavesFolder) {
  std::wstring name(Name);
  std::replace(name.begin(), name.end(), L'/', L'\\');
  const bool absolute = (name.size() >= 3 && name[1] == L':' && name[2] == L'\\') ||
                        (name.size() >= 2 && name[0] == L'\\' && name[1] == L'\\');
  const bool rooted = !absolute && !name.empty() && name[0] == L'\\';
  bool leaves = absolute || rooted;
  if (!leaves) {
    // ".." parts that climb above the folder.
    long depth = 0;
    size_t at = 0;
    while (at <= name.size() && !leaves) {
      const size_t slash = std::min(name.find(L'\\', at), name.size());
      const std::wstring_view part = std::wstring_view(name).substr(at, slash - at);
      if (part == L"..") {
        leaves = --depth < 0;
      } else if (!part.empty() && part != L".") {
        ++depth;
      }
      at = slash + 1;
    }
  }
  if (LeavesFolder != nullptr) *LeavesFolder = leaves;
  if (absolute) return name;
  if (rooted) {
    // The root of the folder's drive ("C:") or share ("\\server\share").
    std::wstring_view root = Folder;
    if (root.size() >= 2 && root[1] == L':') {
      root = root.substr(0, 2);
    } else if (root.size() >= 2 && IsSlash(root[0]) && IsSlash(root[1])) {
      const size_t server = root.find_first_of(L"\\/", 2);
      const size_t share =
          server == std::wstring_view::npos ? server : root.find_first_of(L"\\/", server + 1);
      root = root.substr(0, share);
    } else {
      root = {};
    }
    return std::wstring(root) + name;
  }
  return std::wstring(Folder) + name;
}

}  // namespace korvane
