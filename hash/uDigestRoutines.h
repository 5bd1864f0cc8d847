// Whole files and strings to digest text, and the tagged digest text in which
// one call returns several digests of a file:
//
//   [MD5]<32>[/MD5][SHA1]<40>[/SHA1][SHA256]<64>[/SHA256][SHA384]<96>[/SHA384][SHA512]<128>[/SHA512]
//
// MD5 always, each SHA section only when asked for, always in this order, with
// nothing between the sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hash/DigestKind.h"

namespace korvane {
class DigestCrew;
class FileDigestHooks;
class FileReadBuffer;
class MappedFile;
}  // namespace korvane

// "MD5", "SHA1", "SHA256", "SHA384", "SHA512": the tag's name.
std::wstring_view DigestTagName(TDigestKind Kind);
// 32, 40, 64, 96 or 128: the length of the digest text.
size_t DigestTextLength(TDigestKind Kind);

// Appends "[NAME]", the digest text and "[/NAME]".
void AppendTaggedDigest(std::wstring& Text, TDigestKind Kind, std::wstring_view Digest);

// The fixed number of characters after the first occurrence of `OpenTag`
// (fewer when the text ends sooner); empty when the tag does not occur.
// Closing tags are never looked at.
std::wstring ExtractTaggedDigest(std::wstring_view Text, std::wstring_view OpenTag, size_t Length);
std::wstring ExtractTaggedDigest(std::wstring_view Text, TDigestKind Kind);

struct TFileChecksums {
  // The tagged digest text; empty whenever the file could not be read whole.
  std::wstring Text;
  // The file's size as reported when it was opened; none when it could not be
  // opened.
  std::optional<int64_t> Size;
};

// Reads the file once and digests it with MD5 and each SHA whose flag is not
// zero. Never raises for a missing or unreadable file; an empty file gives the
// empty text with size 0.
TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512);
// The same, with hooks between the views (FileDigest.h): a stop leaves the
// text empty.
TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512,
                                     korvane::FileDigestHooks& Hooks);
// The same for a file of a listing: one of at most one view is read into
// `Buffer` in one read, and its listed size stands for the size the system
// would give at the open (DigestFileAtPath, FileDigest.h).
TFileChecksums GenerateFileChecksums(const std::wstring& Path, int32_t SHA1, int32_t SHA256,
                                     int32_t SHA384, int32_t SHA512,
                                     korvane::FileDigestHooks& Hooks,
                                     korvane::FileReadBuffer& Buffer,
                                     std::optional<int64_t> ListedSize,
                                     korvane::DigestCrew* Crew = nullptr);

// The tagged digest text of a file already opened and mapped, read in views of
// at most 1 MiB; empty when a view cannot be mapped or a read inside a view
// fails (or the hooks ask to stop).
std::wstring ChecksumMappedFile(const korvane::MappedFile& File, int32_t SHA1, int32_t SHA256,
                                int32_t SHA384, int32_t SHA512);
std::wstring ChecksumMappedFile(const korvane::MappedFile& File, int32_t SHA1, int32_t SHA256,
                                int32_t SHA384, int32_t SHA512, korvane::FileDigestHooks& Hooks);

#ifdef _WIN32
// The digest text of the string's bytes in the active ANSI code page (no
// terminator; the empty string is zero bytes).
std::wstring GenerateStringMD5(const std::wstring& Str);
std::wstring GenerateStringSHA1(const std::wstring& Str);
std::wstring GenerateStringSHA256(const std::wstring& Str);
std::wstring GenerateStringSHA384(const std::wstring& Str);
std::wstring GenerateStringSHA512(const std::wstring& Str);
#endif
