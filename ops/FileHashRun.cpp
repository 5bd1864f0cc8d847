#include "ops/FileHashRun.h"

#include <algorithm>

#include "hash/DigestCrew.h"
#include "hash/FileDigest.h"
#include "ops/ProgressPercent.h"
#include "win32/FileViews.h"

namespace korvane {

namespace {

// The tab's hooks in the file loop's terms.
class RunHooks final : public FileDigestHooks {
 public:
  explicit RunHooks(const FileHashHooks& hooks) : hooks_(hooks) {}

  void BeforeOddView() override { hooks_.PauseBeforeOddView(); }
  void AfterView(uint64_t done, uint64_t size) override {
    hooks_.Report(ProgressPercent(done, size));
  }

 private:
  const FileHashHooks& hooks_;
};

}  // namespace

void HashFileWithProgress(const std::wstring& path, const AlgorithmSet& algorithms,
                          FileHashResult& result, const FileHashHooks& hooks) {
  hooks.Report(0);
  if (std::none_of(algorithms.begin(), algorithms.end(), [](bool chosen) { return chosen; })) {
    return;
  }
  bool complete = false;
  uint64_t size = 0;
  {
    MappedFile file;
    if (!file.Open(path) || !file.Map()) return;
    size = static_cast<uint64_t>(file.Size());
    RunHooks runHooks(hooks);
    // The run's helpers, when the chosen kinds are more than one group's
    // work; they end with the run.
    DigestCrew crew;
    FileDigests digests = DigestMappedFile(file, algorithms, runHooks, &crew);
    hooks.Report(ProgressPercent(digests.Done, size));
    complete = digests.End == FileDigestEnd::Complete;
    if (complete) {
      for (size_t i = 0; i < kFileHashAlgorithms; ++i) {
        if (algorithms[i]) result.Digests[i] = digests.Digests[i]->Hex();
      }
      result.Complete = true;
    }
  }
  if (complete && size > 0) hooks.Report(100);
}

}  // namespace korvane
