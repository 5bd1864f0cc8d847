#include "engine/ChecksumReader.h"

#include <algorithm>
#include <cstring>

namespace korvane {
namespace {

// What is kept of a line too long to keep whole: enough for its report.
constexpr size_t kTooLongBytesKept = 4 * kBadLineTextLength;

// Bytes without a UTF-8 sequence cut off at their end, so that a line's start
// decodes as the whole line would.
std::string_view WithoutCutSequence(std::string_view Bytes) {
  size_t lead = Bytes.size();
  for (size_t back = 0; back < 4 && lead > 0; ++back) {
    const auto b = static_cast<uint8_t>(Bytes[lead - 1]);
    if ((b & 0xC0) != 0x80) {
      const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      return Bytes.size() - (lead - 1) < need ? Bytes.substr(0, lead - 1) : Bytes;
    }
    --lead;
  }
  return Bytes;
}

}  // namespace

TChecksumReader::TChecksumReader(TByteSource& Source, std::wstring_view FileName,
                                 std::optional<TDigestKind> Chosen, TAnsiDecoder Ansi,
                                 TChecksumLineRules Rules)
    : source_(Source),
      ansi_(Ansi),
      fileKind_(DigestKindOfChecksumFileName(FileName) ? DigestKindOfChecksumFileName(FileName)
                                                       : Chosen),
      lines_(fileKind_, Rules),
      chunk_(kChecksumReadChunk) {}

bool TChecksumReader::Fill() {
  if (ended_) return false;
  const std::optional<size_t> got = source_.Read(chunk_.data(), chunk_.size());
  if (!got || *got == 0) {
    failed_ = !got;
    ended_ = true;
    return false;
  }
  chunkAt_ = 0;
  chunkEnd_ = std::min(*got, chunk_.size());
  bytesRead_ += chunkEnd_;
  return true;
}

void TChecksumReader::Start() {
  // Enough bytes to tell a byte-order mark, however few each read gives.
  while (chunkEnd_ < 3 && !ended_) {
    const std::optional<size_t> got =
        source_.Read(chunk_.data() + chunkEnd_, chunk_.size() - chunkEnd_);
    if (!got || *got == 0) {
      failed_ = !got;
      ended_ = true;
      break;
    }
    const size_t taken = std::min(*got, chunk_.size() - chunkEnd_);
    chunkEnd_ += taken;
    bytesRead_ += taken;
  }
  const auto at = [&](size_t i) { return i < chunkEnd_ ? chunk_[i] : 0; };
  encoding_ = TEncoding::Bytes;
  if (chunkEnd_ >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
    encoding_ = TEncoding::Utf16;
    chunkAt_ = 2;
  } else if (chunkEnd_ >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
    chunkAt_ = 3;
  }
}

bool TChecksumReader::LineIsComment() const {
  const auto first = [](const auto& line) -> char32_t {
    for (const auto c : line) {
      if (c != ' ' && c != '\t') return static_cast<char32_t>(c);
    }
    return 0;
  };
  return (encoding_ == TEncoding::Utf16 ? first(lineUnits_) : first(lineBytes_)) == U'#';
}

bool TChecksumReader::Refuse(bool SawNul) {
  // A NUL at once; a bad line once the sniffed bytes are read.
  if (lines_.EntryCount() == 0 && (SawNul || bytesRead_ >= kChecksumSniffBytes)) refused_ = true;
  return refused_;
}

bool TChecksumReader::TakeBytes() {
  const uint8_t* begin = chunk_.data() + chunkAt_;
  const size_t size = chunkEnd_ - chunkAt_;
  const auto* lf = static_cast<const uint8_t*>(std::memchr(begin, '\n', size));
  const size_t piece = lf != nullptr ? static_cast<size_t>(lf - begin) : size;
  if (std::memchr(begin, '\0', piece) != nullptr && Refuse(true)) return false;
  chunkAt_ += piece + (lf != nullptr ? 1 : 0);
  lineStarted_ = true;
  if (!tooLong_) {
    if (lineBytes_.size() + piece <= kLongestChecksumLine) {
      lineBytes_.append(reinterpret_cast<const char*>(begin), piece);
    } else {
      tooLong_ = true;
      const size_t keep = std::min(kTooLongBytesKept, lineBytes_.size() + piece);
      if (lineBytes_.size() < keep) {
        lineBytes_.append(reinterpret_cast<const char*>(begin), keep - lineBytes_.size());
      } else {
        lineBytes_.resize(keep);
      }
      lineBytes_.shrink_to_fit();
    }
  }
  if (tooLong_ && !LineIsComment() && Refuse(false)) return false;
  return lf != nullptr;
}

bool TChecksumReader::TakeUtf16() {
  while (chunkAt_ < chunkEnd_) {
    const uint8_t b = chunk_[chunkAt_++];
    if (!lowByte_) {
      lowByte_ = b;
      continue;
    }
    const auto unit = static_cast<char16_t>(*lowByte_ | b << 8);
    lowByte_.reset();
    if (unit == u'\n') return true;
    if (unit == 0 && Refuse(true)) return false;
    lineStarted_ = true;
    if (tooLong_) continue;
    if ((lineUnits_.size() + 1) * 2 <= kLongestChecksumLine) {
      lineUnits_ += unit;
    } else {
      tooLong_ = true;
      lineUnits_.resize(std::min(lineUnits_.size(), kBadLineTextLength));
      lineUnits_.shrink_to_fit();
    }
  }
  if (tooLong_ && !LineIsComment()) Refuse(false);
  return false;
}

void TChecksumReader::EndLine(std::vector<TChecksumItem>& Out) {
  std::wstring text;
  if (encoding_ == TEncoding::Utf16) {
    text = DecodeUtf16Units(lineUnits_);
  } else if (tooLong_) {
    text = DecodeChecksumLine(WithoutCutSequence(lineBytes_), ansi_);
  } else {
    text = DecodeChecksumLine(lineBytes_, ansi_);
  }
  if (tooLong_ && LineIsComment()) {
    lines_.TakeTooLong(std::nullopt);
  } else if (tooLong_) {
    Out.push_back(*lines_.TakeTooLong(text));
    Refuse(false);
  } else if (auto item = lines_.Take(text)) {
    const bool bad = item->Line.Kind == TChecksumLineKind::Bad;
    Out.push_back(std::move(*item));
    if (bad) Refuse(false);
  }
  lineBytes_.clear();
  lineUnits_.clear();
  lineStarted_ = false;
  tooLong_ = false;
}

bool TChecksumReader::Next(std::vector<TChecksumItem>& Out, size_t Most) {
  if (done_) return false;
  if (encoding_ == TEncoding::Unknown) Start();
  const size_t before = Out.size();
  while (!done_ && Out.size() - before < std::max<size_t>(Most, 1)) {
    if (failed_) {
      done_ = true;
    } else if (chunkAt_ == chunkEnd_ && !Fill()) {
      // The last line may have no end; a failed read drops it.
      if (!failed_ && lineStarted_) EndLine(Out);
      done_ = true;
    } else {
      const bool ended = encoding_ == TEncoding::Utf16 ? TakeUtf16() : TakeBytes();
      if (!refused_ && ended) EndLine(Out);
      done_ = refused_;
    }
  }
  return Out.size() > before;
}

}  // namespace korvane
