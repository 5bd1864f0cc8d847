#include "engine/CheckListSource.h"

#include <utility>

namespace korvane {

namespace {

class TReaderCheckList final : public TCheckList {
 public:
  TReaderCheckList(std::unique_ptr<TCheckBytes> bytes, std::wstring_view fileName,
                   std::optional<TDigestKind> chosen, TAnsiDecoder ansi)
      : bytes_(std::move(bytes)), reader_(*bytes_, fileName, chosen, ansi) {}

  bool Next(std::vector<TChecksumItem>& Out, size_t Most) override {
    return reader_.Next(Out, Most);
  }
  bool ReadFailed() const override { return reader_.ReadFailed(); }
  bool NotAChecksumFile() const override { return reader_.NotAChecksumFile(); }
  uint64_t BytesRead() const override { return reader_.BytesRead(); }

 private:
  std::unique_ptr<TCheckBytes> bytes_;  // before the reader, which reads it
  TChecksumReader reader_;
};

}  // namespace

std::unique_ptr<TCheckList> ReadCheckList(std::unique_ptr<TCheckBytes> Bytes,
                                          std::wstring_view FileName,
                                          std::optional<TDigestKind> Chosen, TAnsiDecoder Ansi) {
  return std::make_unique<TReaderCheckList>(std::move(Bytes), FileName, Chosen, Ansi);
}

}  // namespace korvane
