#include <utility>

#include "ops/FolderScan.h"
#include "ops/LineDigests.h"
#include "ops/LineTemplate.h"
#include "ops/UserNumberFormat.h"

namespace korvane {

TScanRules ScanRulesOf(std::shared_ptr<const TScanSettings> Settings) {
  TScanRules rules;
  rules.Filters = Settings->Filters;
  rules.Kinds = TemplateNeeds(Settings->Template).Kinds;
  rules.Owner = std::move(Settings);
  return rules;
}

std::wstring ScanHitLine(const TScanHit& Hit, std::wstring_view Template) {
  const TLineDigests digests = ReadLineDigests(Hit.Digests);
  const int64_t size = ReportedFileSize(Hit.Digests, Hit.Facts.Size);
  const std::wstring sizeText =
      TemplateNeeds(Template).SizeText ? FormatFileSize(size) : std::wstring();
  TLineFacts line;
  line.Folder = Hit.Folder;
  line.Name = Hit.Name;
  line.Size = size;
  line.SizeText = sizeText;
  for (size_t k = 0; k < kDigestKinds; ++k) line.Digests[k] = digests[k];
  return ExpandLineTemplate(Template, line);
}

uint64_t ScanFolderFiles(const std::wstring& Folder, const std::wstring& Mask, bool Recursive,
                         const TFolderScanContext& Context) {
  const TScanContext scan{
      [&Context] { return ScanRulesOf(Context.Settings.Shared()); }, Context.Stop,
      [&Context](TScanHit hit) {
        // The rules' owner is the settings of the file's turn.
        const auto& settings = *static_cast<const TScanSettings*>(hit.Rules.Owner.get());
        const std::wstring line = ScanHitLine(hit, settings.Template);
        if (Context.File) {
          Context.File(TScannedFile{std::move(hit.Folder), std::move(hit.Name), hit.Digests.Size,
                                    std::move(hit.Digests.Digests), hit.Rules.Kinds});
        }
        Context.Line(line);
      },
      Context.Digest, Context.Helpers};
  return ScanFolder(Folder, Mask, Recursive, scan);
}

}  // namespace korvane
