#include "engine/DigestRequest.h"

namespace korvane {

namespace {

class TRequestHooks final : public FileDigestHooks {
 public:
  TRequestHooks(const std::atomic<bool>& stop, std::atomic<uint64_t>* fed, TDigestSizes* sizes)
      : stop_(stop), fed_(fed), sizes_(sizes) {}
  bool StopRequested() override { return stop_.load(std::memory_order_relaxed); }
  void AfterView(uint64_t done, uint64_t size) override {
    if (last_ == 0 && sizes_ != nullptr) {
      sizes_->Bytes += size;
      ++sizes_->Files;
    }
    if (fed_ != nullptr) *fed_ += done - last_;
    last_ = done;
  }

 private:
  const std::atomic<bool>& stop_;
  std::atomic<uint64_t>* fed_;
  TDigestSizes* sizes_;
  uint64_t last_ = 0;
};

}  // namespace

TDigestResult DigestRequested(const TDigestRequest& Request, FileDigestHooks& Hooks,
                              const TDigestLoan& Loan) {
  PathDigests got = DigestFileAtPath(Request.Path, Request.Kinds, Hooks, Loan.Buffer,
                                     Request.ListedSize, Loan.Crew);
  // An empty file is read whole at once; its digests are those of no bytes.
  if (got.Size == 0 && got.End == FileDigestEnd::Failed) {
    got.Digests = DigestsOfNothing(Request.Kinds);
    got.End = FileDigestEnd::Complete;
  }
  TDigestResult result;
  result.End = got.End;
  result.Size = got.Size;
  result.OpenError = got.OpenError;
  result.NotAFile = got.NotAFile;
  if (result.Complete()) result.Digests = got.Digests;
  return result;
}

TDigestResult DigestRequested(const TDigestRequest& Request, const std::atomic<bool>& Stop,
                              const TDigestLoan& Loan) {
  TRequestHooks hooks(Stop, Loan.Fed, Loan.Sizes);
  return DigestRequested(Request, hooks, Loan);
}

}  // namespace korvane
