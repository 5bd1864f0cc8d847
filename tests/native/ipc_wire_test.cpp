// The mailslot wire format: what one message is, where its payload lies, how
// the path in a payload ends, and the reply's attempts.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/common/ipc_messages.h"
#include "tests/fuzz/IpcWireFuzzBody.h"
#include "win32/IpcWire.h"

namespace {

using korvane::IpcMessage;
using korvane::IpcMessageKind;

using ipctest::Bytes;
using ipctest::Request;

// `totalSize` bytes that start with the magic (cut short below 4 bytes).
Bytes Magic(size_t totalSize) {
  Bytes out(totalSize, 0x41);
  const uint8_t magic[4] = {0x37, 0x13, 0, 0};
  for (size_t i = 0; i < totalSize && i < 4; ++i) out[i] = magic[i];
  return out;
}

IpcMessage Classify(const Bytes& message) {
  // An exact-size copy, so that a read past the end shows under ASan.
  const auto copy = korvane::fuzz::ExactCopy(message.data(), message.size());
  return korvane::ClassifyIpcMessage(copy.get(), static_cast<uint32_t>(message.size()));
}

TEST(IpcWireTest, ClassifiesEachKindOfMessage) {
  struct Case {
    const char* what;
    Bytes message;
    IpcMessageKind kind;
    uint32_t offset, payloadSize;
  };
  const Case cases[] = {
      {"empty", {}, IpcMessageKind::Empty, 0, 0},
      {"one byte", {0x37}, IpcMessageKind::Plain, 0, 1},
      {"UTF-16 path with its zero", {'C', 0, ':', 0, 0, 0}, IpcMessageKind::Plain, 0, 6},
      {"exactly 4 bytes holding the magic", Magic(4), IpcMessageKind::Plain, 0, 4},
      {"magic in the other byte order", {0, 0, 0x13, 0x37, 1, 2}, IpcMessageKind::Plain, 0, 6},
      {"magic plus one", {0x38, 0x13, 0, 0, 9, 9, 9, 9}, IpcMessageKind::Plain, 0, 8},
      {"5 bytes starting with the magic", Magic(5), IpcMessageKind::TruncatedRequest, 0, 0},
      {"23 bytes starting with the magic", Magic(23), IpcMessageKind::TruncatedRequest, 0, 0},
      {"24-byte request", Request(16, 3), IpcMessageKind::Request, 24, 0},
      {"request with a payload", Request(0, 3, {'a', 0, 0, 0}), IpcMessageKind::Request, 24, 4},
      {"request with an odd payload", Request(0, 3, {1, 2, 3}), IpcMessageKind::Request, 24, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IpcMessage m = Classify(c.message);
    EXPECT_EQ(m.Kind, c.kind);
    EXPECT_EQ(m.PayloadOffset, c.offset);
    EXPECT_EQ(m.PayloadSize, c.payloadSize);
    if (c.kind != IpcMessageKind::Request) {
      EXPECT_FALSE(m.SendReply);
      EXPECT_EQ(m.ReplySize, 0u);
    }
  }
}

TEST(IpcWireTest, ReadsReplyFieldsAndRefusesOversizedReplies) {
  struct Case {
    uint32_t replySize;
    int32_t replyId;
    bool sendReply;
  };
  const Case cases[] = {
      {0, 0, true},
      {16, -7, true},
      {65536, INT32_MIN, true},
      {65537, INT32_MAX, false},
      {0x80000000u, 1, false},
      {0xFFFFFFFFu, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replySize);
    const IpcMessage m = Classify(Request(c.replySize, c.replyId, {'x', 0}));
    ASSERT_EQ(m.Kind, IpcMessageKind::Request);
    EXPECT_EQ(m.ReplySize, c.replySize);
    EXPECT_EQ(m.ReplyId, c.replyId);
    EXPECT_EQ(m.SendReply, c.sendReply);
    EXPECT_EQ(m.PayloadSize, 2u);
  }
}

TEST(IpcWireTest, MessageBufferEndsInAWholeZeroCharacter) {
  struct Case {
    uint32_t message;
    uint64_t buffer;
  };
  const Case cases[] = {
      {0, 2},
      {1, 4},
      {2, 4},
      {3, 6},
      {24, 26},
      {25, 28},
      {0xFFFFFFFEu, 0x100000000ull},
      {0xFFFFFFFFu, 0x100000002ull},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(korvane::IpcMessageBufferSize(c.message), c.buffer) << c.message;
  }
}

TEST(IpcWireTest, PathEndsAtItsZeroOrAtTheLastWholeCharacter) {
  struct Case {
    const char* what;
    Bytes payload;
    uint32_t units;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"a lone byte is no character", {'C'}, 0},
      {"3 bytes: one character and a half", {'C', 0, ':'}, 1},
      {"ended by its zero", {'C', 0, ':', 0, 0, 0, 'x', 0}, 2},
      {"no zero at all", {'C', 0, ':', 0}, 2},
      {"zero first", {0, 0, 'C', 0}, 0},
      {"a zero byte inside a character does not end it", {0, 'C', 'D', 0, 0, 0}, 2},
      {"odd length after the zero", {'a', 0, 0, 0, 'b'}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto copy = korvane::fuzz::ExactCopy(c.payload.data(), c.payload.size());
    EXPECT_EQ(korvane::IpcPathLength(copy.get(), static_cast<uint32_t>(c.payload.size())), c.units);
  }
}

// The text a path message carries, as the receiver reads it from the bytes.
std::wstring TextOf(const Bytes& message) {
  const uint32_t units =
      korvane::IpcPathLength(message.data(), static_cast<uint32_t>(message.size()));
  std::wstring text;
  for (uint32_t i = 0; i < units; ++i) {
    text += static_cast<wchar_t>(message[2 * i] | message[2 * i + 1] << 8);
  }
  return text;
}

TEST(IpcWireTest, APathTextTellsItsRequest) {
  using korvane::IpcPathRequest;
  struct Case {
    const char* what;
    std::wstring text;
    IpcPathRequest request;
    std::wstring path;
  };
  const std::wstring mark(1, korvane::kIpcRequestMark);
  const std::wstring pathMark(1, korvane::kIpcPathMark);
  const Case cases[] = {
      {"a plain path", L"C:\\x y\\a.iso", IpcPathRequest::Hash, L"C:\\x y\\a.iso"},
      {"nothing", L"", IpcPathRequest::Hash, L""},
      {"a path named like the request", L"check", IpcPathRequest::Hash, L"check"},
      {"a path mark alone is no request", pathMark + L"C:\\a", IpcPathRequest::Hash,
       pathMark + L"C:\\a"},
      {"the request mark later on", L"C:\\a" + mark + L"check" + pathMark, IpcPathRequest::Hash,
       L"C:\\a" + mark + L"check" + pathMark},
      {"check", mark + L"check" + pathMark + L"C:\\a.sha256", IpcPathRequest::Check,
       L"C:\\a.sha256"},
      {"check, no path", mark + L"check" + pathMark, IpcPathRequest::Check, L""},
      {"check, the path holding the marks", mark + L"check" + pathMark + L"a" + pathMark + mark,
       IpcPathRequest::Check, L"a" + pathMark + mark},
      {"a word in another letter case", mark + L"Check" + pathMark + L"C:\\a",
       IpcPathRequest::Unknown, L""},
      {"a word of a later version", mark + L"verify" + pathMark + L"C:\\a", IpcPathRequest::Unknown,
       L""},
      {"no path mark", mark + L"check", IpcPathRequest::Unknown, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const korvane::IpcPathText read = korvane::ReadIpcPathText(c.text);
    EXPECT_EQ(read.Request, c.request);
    EXPECT_EQ(read.Path, c.path);
  }
  // The messages that ask, read back as the sink's handler reads them.
  const std::wstring sums = L"D:\\Downloads\\SHA256SUMS";
  const std::wstring checkText = TextOf(korvane::IpcCheckMessage(sums));
  EXPECT_EQ(korvane::ReadIpcPathText(checkText).Request, IpcPathRequest::Check);
  EXPECT_EQ(korvane::ReadIpcPathText(checkText).Path, sums);
  const std::wstring plainText = TextOf(korvane::IpcPathMessage(sums));
  EXPECT_EQ(korvane::ReadIpcPathText(plainText).Request, IpcPathRequest::Hash);
  EXPECT_EQ(korvane::ReadIpcPathText(plainText).Path, sums);
  // One zero character ends the message, as a plain path's does.
  const Bytes message = korvane::IpcCheckMessage(L"a");
  EXPECT_EQ(message.size(), (1 + 5 + 1 + 1 + 1) * 2u);
  EXPECT_EQ(message[message.size() - 2], 0);
  EXPECT_EQ(message[message.size() - 1], 0);
}

TEST(IpcWireTest, AttemptsAtMostFiveTimesWithPausesBetween) {
  struct Case {
    int succeedsAt;  // 0: never
    int attempts, pauses;
    bool delivered;
  };
  const Case cases[] = {{1, 1, 0, true}, {3, 3, 2, true}, {5, 5, 4, true}, {0, 5, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.succeedsAt);
    int attempts = 0, pauses = 0;
    std::string order;
    const bool delivered = korvane::AttemptWithPauses(
        korvane::kIpcReplyAttempts,
        [&] {
          order += 'a';
          return ++attempts == c.succeedsAt;
        },
        [&] {
          order += 'p';
          ++pauses;
        });
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_EQ(order.front(), 'a');
    EXPECT_EQ(order.back(), 'a');
    EXPECT_EQ(order.find("pp"), std::string::npos);
  }
}

// The fuzz target's body over edge inputs and a fixed stream of random ones;
// under ASan this finds reads past a message or a payload.
TEST(IpcWireTest, FuzzBodyHoldsOnEdgeAndRandomInputs) {
  std::vector<Bytes> inputs;
  for (size_t size = 0; size <= 40; ++size) {
    inputs.push_back(Magic(size));
    inputs.push_back(Bytes(size, 0));
    inputs.push_back(Bytes(size, 0xFF));
  }
  for (uint32_t replySize : {0u, 1u, 65535u, 65536u, 65537u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    for (int32_t replyId : {0, -7, INT32_MIN, INT32_MAX}) {
      inputs.push_back(Request(replySize, replyId));
      inputs.push_back(Request(replySize, replyId, {'p', 0, 'q'}));
    }
  }
  std::mt19937 random(0x4B4F5256);  // fixed: the same inputs every run
  for (int i = 0; i < 20000; ++i) {
    const size_t size = random() % 300;
    Bytes input(size);
    for (auto& b : input) b = static_cast<uint8_t>(random());
    if (size >= 4 && random() % 2 == 0) {
      input[0] = 0x37, input[1] = 0x13, input[2] = 0, input[3] = 0;
    }
    if (size >= 8 && random() % 4 == 0) input[5] = input[6] = input[7] = 0;  // small ReplySize
    inputs.push_back(std::move(input));
  }
  for (const Bytes& input : inputs) {
    const char* broken = korvane::fuzz::CheckIpcWireInput(input.data(), input.size());
    ASSERT_EQ(broken, nullptr) << broken << " (input of " << input.size() << " bytes)";
  }
}

}  // namespace
