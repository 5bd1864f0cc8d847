// The mailslot sink under Wine: single instance across processes, every kind
// of message, replies and their order, concurrency, and the mailslot's
// access list. Each test uses mailslot names of its own.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>
// Needs <windows.h> first.
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/IpcSecurity.h"
#include "tests/wine/IpcTestSupport.h"

namespace {

using namespace ipctest;
using korvane::CreateIpcSink;

void Ignore(const void*, uint32_t, void*, uint32_t) {}

constexpr char kChildSinkVariable[] = "KORVANE_TEST_CHILD_SINK";

// Run only as a child of SecondSinkOfTheSameNameFailsInAnyProcess: tries the
// sink named in the environment and reports through its exit code.
TEST(IpcSinkChild, DISABLED_TriesTheNamedSink) {
  char name[512];
  const DWORD length = ::GetEnvironmentVariableA(kChildSinkVariable, name, sizeof name);
  if (length == 0 || length >= sizeof name) ::ExitProcess(30);
  ::ExitProcess(CreateIpcSink(name, Ignore, false, -1) ? 10 : 20);
}

// This test program, run as the disabled test `test` with the environment
// variable `variable` set to `value`; its exit code.
DWORD RunInChildProcess(const wchar_t* test, const char* variable, const std::string& value) {
  wchar_t exe[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 1000;
  std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + test +
                         L" --gtest_also_run_disabled_tests";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const korvane::UniqueFileHandle nul(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                                    OPEN_EXISTING, 0, nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.get();
  PROCESS_INFORMATION info{};
  ::SetEnvironmentVariableA(variable, value.c_str());
  const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &info);
  ::SetEnvironmentVariableA(variable, nullptr);
  if (!started) return 1001;
  const korvane::UniqueHandle process(info.hProcess), thread(info.hThread);
  if (::WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.get(), 1002);
    return 1002;
  }
  DWORD code = 1003;
  ::GetExitCodeProcess(process.get(), &code);
  return code;
}

// This test program, run as IpcSinkChild for `name`; its exit code.
DWORD TryInChildProcess(const std::string& name) {
  return RunInChildProcess(L"IpcSinkChild.DISABLED_TriesTheNamedSink", kChildSinkVariable, name);
}

TEST(IpcSinkTest, SecondSinkOfTheSameNameFailsInAnyProcess) {
  const std::string name = UniqueName();
  ASSERT_TRUE(CreateIpcSink(name, Ignore, false, -1));
  EXPECT_FALSE(CreateIpcSink(name, Ignore, false, -1));
  EXPECT_EQ(TryInChildProcess(name), 20u);
  // A free name works, here and in the other process.
  EXPECT_TRUE(CreateIpcSink(UniqueName(), Ignore, false, -1));
  EXPECT_EQ(TryInChildProcess(UniqueName()), 10u);
}

TEST(IpcSinkTest, RefusedSinkLeavesItsNameFree) {
  const std::string name = UniqueName();
  EXPECT_FALSE(CreateIpcSink(name, nullptr, false, -1));  // no handler
  EXPECT_TRUE(CreateIpcSink(name, Ignore, false, -1));
}

TEST(IpcSinkTest, FullNamesAreCutTo259Characters) {
  const std::string name = UniqueName() + std::string(300, 'x');
  ASSERT_TRUE(CreateIpcSink(name, Ignore, false, -1));
  // Names that differ only beyond the cut are the same mailslot.
  EXPECT_FALSE(CreateIpcSink(name + "y", Ignore, false, -1));
  const std::string cut = FullName(name).substr(0, 259);
  const korvane::UniqueFileHandle slot(
      ::CreateFileA(cut.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(slot);
}

// Each case goes to a sink of its own that handles one message at a time, so
// that a final marker message shows when everything before it is done.
TEST(IpcSinkTest, DeliversEachMessageAsItsKindSays) {
  const Bytes path = Utf16Path(L"C:\\Users\\me\\file.txt");
  const Bytes magic4 = {0x37, 0x13, 0, 0};
  const Bytes ab = {'a', 'b'}, cd = {'c', 'd'};
  auto magic = [](size_t size) {
    Bytes out(size, 0x41);
    out[0] = 0x37, out[1] = 0x13, out[2] = 0, out[3] = 0;
    return out;
  };
  struct Case {
    const char* what;
    std::vector<Bytes> sent;
    std::vector<Bytes> delivered;
  };
  const Case cases[] = {
      {"plain UTF-16 path with its zero", {path}, {path}},
      {"exactly 4 bytes holding 4919 is plain data", {magic4}, {magic4}},
      {"0-byte messages are dropped, later ones arrive", {{}, ab, {}, {}, cd}, {ab, cd}},
      {"requests cut short are dropped", {magic(5), magic(12), magic(23), ab}, {ab}},
      {"odd length", {{'C', 0, ':'}}, {{'C', 0, ':'}}},
      {"one byte", {{'x'}}, {{'x'}}},
  };
  const Bytes marker = {'E', 'N', 'D'};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedSink sink;
    ASSERT_TRUE(sink.Create(/*waitForHandler=*/true));
    std::vector<Bytes> sent = c.sent;
    sent.push_back(marker);
    Send(sink.Name, sent);
    ASSERT_TRUE(sink.Log->WaitForCalls(c.delivered.size() + 1));
    const std::vector<Call> calls = sink.Log->Calls();
    ASSERT_EQ(calls.size(), c.delivered.size() + 1);
    EXPECT_EQ(calls.back().Payload, marker);
    for (size_t i = 0; i < c.delivered.size(); ++i) {
      EXPECT_EQ(calls[i].Payload, c.delivered[i]) << i;
      EXPECT_FALSE(calls[i].HasReply);
      EXPECT_EQ(calls[i].ReplySize, 0u);
      // Text in the payload ends in a whole zero UTF-16 character.
      EXPECT_EQ(calls[i].Spare, Bytes(calls[i].Spare.size(), 0));
    }
  }
}

TEST(IpcSinkTest, RequestIsAnsweredAfterItsHandlerReturns) {
  struct Case {
    const char* what;
    uint32_t replySize;
    Bytes payload;
    bool fill;  // the handler writes 1, 2, 3... into the reply
  };
  const Case cases[] = {
      {"24-byte request: empty payload, zero reply", 16, {}, false},
      {"path payload, reply filled by the handler", 8, Utf16Path(L"C:\\a.txt"), true},
      {"odd payload", 4, {'a', 0, 'b'}, false},
      {"largest reply", korvane::kIpcMaxReplySize, {'x', 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t id = UniqueReplyId();
    const ReplySlot reply(id);
    ASSERT_TRUE(reply.Valid());
    RecordedSink sink;
    bool emptyWhenHandlerEnded = false;
    sink.Log->During = [&](const Call& call, void* buffer) {
      if (c.fill) {
        for (uint32_t i = 0; i < call.ReplySize; ++i) {
          static_cast<uint8_t*>(buffer)[i] = static_cast<uint8_t>(i + 1);
        }
      }
      emptyWhenHandlerEnded = reply.Empty();
    };
    ASSERT_TRUE(sink.Create(false));
    Send(sink.Name, {Request(c.replySize, id, c.payload)});
    Bytes answer;
    ASSERT_TRUE(reply.Read(answer));
    ASSERT_TRUE(sink.Log->WaitForCalls(1));
    const Call call = sink.Log->Calls().at(0);
    EXPECT_EQ(call.Payload, c.payload);
    EXPECT_EQ(call.Spare, Bytes(call.Spare.size(), 0));
    EXPECT_TRUE(call.HasReply);
    EXPECT_EQ(call.ReplySize, c.replySize);
    EXPECT_TRUE(call.ReplyZeroed);
    EXPECT_TRUE(emptyWhenHandlerEnded);
    Bytes expected(c.replySize, 0);
    for (uint32_t i = 0; c.fill && i < c.replySize; ++i) expected[i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(answer, expected);
    EXPECT_TRUE(reply.Empty());
  }
}

TEST(IpcSinkTest, NegativeReplyIdNamesTheReplyMailslot) {
  const ReplySlot reply(-7);  // "\\.\mailslot\Pakrun\-7"
  ASSERT_TRUE(reply.Valid());
  RecordedSink sink;
  ASSERT_TRUE(sink.Create(false));
  Send(sink.Name, {Request(4, -7, Utf16Path(L"x"))});
  Bytes answer;
  ASSERT_TRUE(reply.Read(answer));
  EXPECT_EQ(answer, Bytes(4, 0));
}

// With no reply mailslot every attempt fails; the reply is dropped and the
// sink goes on with the next message.
TEST(IpcSinkTest, UndeliverableReplyIsDropped) {
  RecordedSink sink;
  ASSERT_TRUE(sink.Create(/*waitForHandler=*/true));
  const Bytes first = Utf16Path(L"first"), second = Utf16Path(L"second");
  Send(sink.Name, {Request(4, -UniqueReplyId(), first), second});
  ASSERT_TRUE(sink.Log->WaitForCalls(2));
  const std::vector<Call> calls = sink.Log->Calls();
  EXPECT_EQ(calls.at(0).Payload, first);
  EXPECT_TRUE(calls.at(0).HasReply);
  EXPECT_EQ(calls.at(1).Payload, second);
}

// A request for a reply larger than the sink sends still reaches its
// handler, with no reply buffer, and gets no reply. The sink handles one
// message at a time, so the first reply to arrive shows whether the large
// request was answered.
TEST(IpcSinkTest, OversizedReplyIsNotSent) {
  for (uint32_t size : {korvane::kIpcMaxReplySize + 1, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(size);
    const int32_t id = UniqueReplyId();
    const ReplySlot reply(id);
    ASSERT_TRUE(reply.Valid());
    RecordedSink sink;
    ASSERT_TRUE(sink.Create(true));
    Send(sink.Name, {Request(size, id, {'b', 'i', 'g'}), Request(3, id, {'s'})});
    Bytes answer;
    ASSERT_TRUE(reply.Read(answer));
    EXPECT_EQ(answer, Bytes(3, 0));
    ASSERT_TRUE(sink.Log->WaitForCalls(2));
    const std::vector<Call> calls = sink.Log->Calls();
    EXPECT_EQ(calls.at(0).Payload, (Bytes{'b', 'i', 'g'}));
    EXPECT_FALSE(calls.at(0).HasReply);
    EXPECT_EQ(calls.at(0).ReplySize, 0u);
    EXPECT_TRUE(calls.at(1).HasReply);
    EXPECT_TRUE(reply.Empty());
  }
}

// Each handler waits until all ten have started: only a sink that runs them
// on ten threads at once gets past that.
TEST(IpcSinkTest, TenMessagesRunOnTenThreadsAtOnce) {
  RecordedSink sink;
  Recorder& log = *sink.Log;
  std::atomic<bool> allStarted = true;  // once false, the other handlers stop waiting too
  sink.Log->During = [&](const Call&, void*) {
    if (allStarted && !log.WaitForStarted(10)) allStarted = false;
  };
  ASSERT_TRUE(sink.Create(false));
  std::vector<Bytes> messages;
  for (int i = 0; i < 10; ++i) messages.push_back(Utf16Path(std::to_wstring(i)));
  Send(sink.Name, messages);
  ASSERT_TRUE(sink.Log->WaitForCalls(10));
  EXPECT_TRUE(allStarted);
  const std::vector<Call> calls = sink.Log->Calls();
  EXPECT_EQ(calls.size(), 10u);
  EXPECT_EQ(sink.Log->MostAtOnce(), 10);
  std::set<DWORD> threads;
  std::set<std::string> payloads, sent;
  for (const Call& call : calls) {
    threads.insert(call.Thread);
    payloads.insert(std::string(call.Payload.begin(), call.Payload.end()));
  }
  for (const Bytes& message : messages) sent.insert(std::string(message.begin(), message.end()));
  EXPECT_EQ(threads.size(), 10u);
  EXPECT_EQ(threads.count(::GetCurrentThreadId()), 0u);
  EXPECT_EQ(payloads, sent);
}

TEST(IpcSinkTest, WaitingSinkRunsHandlersOneAtATimeInOrder) {
  RecordedSink sink;
  ASSERT_TRUE(sink.Create(true));
  std::vector<Bytes> messages;
  for (int i = 0; i < 10; ++i) messages.push_back(Utf16Path(std::to_wstring(i)));
  Send(sink.Name, messages);
  ASSERT_TRUE(sink.Log->WaitForCalls(10));
  const std::vector<Call> calls = sink.Log->Calls();
  ASSERT_EQ(calls.size(), 10u);
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].Payload, messages[i]);
  EXPECT_EQ(sink.Log->MostAtOnce(), 1);
}

TEST(IpcSinkTest, ThrowingHandlerLosesNothingElse) {
  const int32_t id = UniqueReplyId();
  const ReplySlot reply(id);
  ASSERT_TRUE(reply.Valid());
  RecordedSink sink;
  sink.Log->During = [](const Call& call, void*) {
    if (call.Payload == Bytes{'b', 'a', 'd'}) throw std::runtime_error("handler failed");
  };
  ASSERT_TRUE(sink.Create(true));
  Send(sink.Name, {Request(2, id, {'b', 'a', 'd'}), {'o', 'k'}});
  ASSERT_TRUE(sink.Log->WaitForStarted(2));
  EXPECT_EQ(sink.Log->Calls().at(1).Payload, (Bytes{'o', 'k'}));
  Bytes answer;
  ASSERT_TRUE(reply.Read(answer));  // the request is still answered
  EXPECT_EQ(answer, Bytes(2, 0));
}

constexpr char kFloodVariable[] = "KORVANE_TEST_FLOOD";

// A flood as one sender writes it: `count` requests of `size` bytes each,
// written one after another as fast as the mailslot takes them, each
// carrying its number in its first payload bytes.
struct Flood {
  std::string Sink;
  int32_t ReplyId = 0;
  uint32_t Count = 0;
  uint32_t Size = 0;

  std::string Text() const {
    return Sink + " " + std::to_string(ReplyId) + " " + std::to_string(Count) + " " +
           std::to_string(Size);
  }
  static Flood Parse(const std::string& text) {
    Flood f;
    char sink[300] = {};
    long long id = 0;
    unsigned count = 0, size = 0;
    if (std::sscanf(text.c_str(), "%299s %lld %u %u", sink, &id, &count, &size) == 4) {
      f = {sink, static_cast<int32_t>(id), count, size};
    }
    return f;
  }
  static constexpr uint32_t kReplySize = 8;
};

// Run only as a child of AFloodFromAnotherProcessIsHandledWhole: writes the
// flood named in the environment; exit code 10 when every write went through.
TEST(IpcSinkChild, DISABLED_WritesAFlood) {
  char text[512];
  const DWORD length = ::GetEnvironmentVariableA(kFloodVariable, text, sizeof text);
  if (length == 0 || length >= sizeof text) ::ExitProcess(30);
  const Flood flood = Flood::Parse(text);
  if (flood.Count == 0) ::ExitProcess(31);
  const korvane::UniqueFileHandle slot(
      ::CreateFileA(FullName(flood.Sink).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!slot) ::ExitProcess(32);
  for (uint32_t i = 0; i < flood.Count; ++i) {
    Bytes payload(flood.Size - korvane::kIpcRequestHeaderSize, 0x5A);
    for (int b = 0; b < 4; ++b) payload[b] = static_cast<uint8_t>(i >> (8 * b));
    const Bytes message = Request(Flood::kReplySize, flood.ReplyId, payload);
    DWORD written = 0;
    if (!::WriteFile(slot.get(), message.data(), static_cast<DWORD>(message.size()), &written,
                     nullptr) ||
        written != message.size()) {
      ::ExitProcess(33);
    }
  }
  ::ExitProcess(10);
}

// The threads of this process now.
int ThreadsOfThisProcess() {
  const korvane::UniqueFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = ::Thread32First(snapshot.get(), &entry); more;
       more = ::Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == ::GetCurrentProcessId()) ++count;
  }
  return count;
}

// A thousand requests of 16 KB from another process, while the first
// handlers hold on until the pool is full: every message reaches a handler
// once, every request is answered, and no more handlers run, nor threads
// exist, than the pool allows.
TEST(IpcSinkTest, AFloodFromAnotherProcessIsHandledWhole) {
  const int32_t id = UniqueReplyId();
  const ReplySlot reply(id);
  ASSERT_TRUE(reply.Valid());
  RecordedSink sink;
  Recorder& log = *sink.Log;
  const int before = ThreadsOfThisProcess();
  ASSERT_GT(before, 0);
  std::atomic<int> mostThreads = 0;
  std::atomic<bool> filled = true;
  const size_t pool = korvane::kIpcDispatchThreads;
  sink.Log->During = [&](const Call&, void*) {
    const size_t started = log.Started();
    if (started <= pool && !log.WaitForStarted(pool)) filled = false;
    // The threads are counted while the pool is full and then at every 50th
    // message: a count asks the system for every thread of every process,
    // which is slow under Wine, and the sender is paced by the handlers.
    if (started > pool && started % 50 != 0) return;
    const int now = ThreadsOfThisProcess();
    for (int most = mostThreads; now > most && !mostThreads.compare_exchange_weak(most, now);) {
    }
  };
  ASSERT_TRUE(sink.Create(false));
  const Flood flood{sink.Name, id, 1000, 16 * 1024};
  // The sender reads its replies as they come, as a sender that waits for
  // them does.
  struct Replies {
    const ReplySlot* Slot;
    uint32_t Expected;
    uint32_t Zeroed = 0;
    uint32_t Other = 0;
    static DWORD WINAPI Read(void* parameter) {
      auto& r = *static_cast<Replies*>(parameter);
      Bytes answer;
      while (r.Zeroed + r.Other < r.Expected && r.Slot->Read(answer)) {
        ++(answer == Bytes(Flood::kReplySize, 0) ? r.Zeroed : r.Other);
      }
      return 0;
    }
  } replies{&reply, flood.Count};
  const korvane::UniqueHandle reader(
      ::CreateThread(nullptr, 0, &Replies::Read, &replies, 0, nullptr));
  ASSERT_TRUE(reader);
  EXPECT_EQ(RunInChildProcess(L"IpcSinkChild.DISABLED_WritesAFlood", kFloodVariable, flood.Text()),
            10u);
  ASSERT_TRUE(log.WaitForCalls(flood.Count)) << log.Calls().size() << " calls";
  EXPECT_TRUE(filled);
  const std::vector<Call> calls = log.Calls();
  ASSERT_EQ(calls.size(), flood.Count);
  std::vector<int> seen(flood.Count, 0);
  std::set<DWORD> threads;
  for (const Call& call : calls) {
    ASSERT_EQ(call.Payload.size(), flood.Size - korvane::kIpcRequestHeaderSize);
    uint32_t number = 0;
    for (int b = 0; b < 4; ++b) number |= uint32_t{call.Payload[b]} << (8 * b);
    ASSERT_LT(number, flood.Count);
    ++seen[number];
    threads.insert(call.Thread);
  }
  EXPECT_EQ(seen, std::vector<int>(flood.Count, 1));
  EXPECT_EQ(log.MostAtOnce(), static_cast<int>(pool));
  EXPECT_LE(threads.size(), pool);
  // The reader and the pool, and a few of the system's own at most.
  EXPECT_LE(mostThreads, before + 1 + static_cast<int>(pool) + 4);
  ASSERT_EQ(::WaitForSingleObject(reader.get(), 2 * kPatienceMs), WAIT_OBJECT_0);
  EXPECT_EQ(replies.Zeroed, flood.Count);
  EXPECT_EQ(replies.Other, 0u);
  EXPECT_TRUE(reply.Empty());
}

// A sender that asks for replies and never reads them fills its reply
// mailslot; the sink gives those replies up and goes on with the messages
// behind them.
TEST(IpcSinkTest, ASenderThatReadsNoRepliesHoldsNothingUp) {
  const int32_t id = UniqueReplyId();
  const ReplySlot unread(id);
  ASSERT_TRUE(unread.Valid());
  RecordedSink sink;
  ASSERT_TRUE(sink.Create(false));
  std::vector<Bytes> messages(600, Request(8, id, {'r', 0}));
  messages.push_back(Utf16Path(L"after"));
  Send(sink.Name, messages);
  ASSERT_TRUE(sink.Log->WaitForCalls(messages.size())) << sink.Log->Calls().size() << " calls";
  const std::vector<Call> calls = sink.Log->Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const Call& call) { return call.Payload == Utf16Path(L"after"); }),
            1);
}

// The user running the process, and nobody else, may use the mailslot.
TEST(IpcSecurityTest, MailslotGrantsOnlyTheUser) {
  korvane::UserOnlySecurity security;
  ASSERT_TRUE(security.Build(korvane::kIpcMailslotAccess));
  EXPECT_EQ(korvane::kIpcMailslotAccess,
            DWORD{GENERIC_READ | GENERIC_WRITE | SYNCHRONIZE | READ_CONTROL});
  EXPECT_FALSE(security.Attributes()->bInheritHandle);

  korvane::UniqueHandle token;
  ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put()));
  alignas(TOKEN_USER) unsigned char user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD needed = 0;
  ASSERT_TRUE(::GetTokenInformation(token.get(), TokenUser, user, sizeof user, &needed));
  const PSID sid = reinterpret_cast<TOKEN_USER*>(user)->User.Sid;

  const korvane::UniqueFileHandle mailslot(
      ::CreateMailslotA(FullName(UniqueName()).c_str(), 0, 0, security.Attributes()));
  ASSERT_TRUE(mailslot);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(::GetSecurityInfo(mailslot.get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  ASSERT_NE(dacl, nullptr);  // a NULL list would let everybody in
  EXPECT_EQ(dacl->AceCount, 1);
  void* ace = nullptr;
  ASSERT_TRUE(::GetAce(dacl, 0, &ace));
  const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
  EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
  EXPECT_EQ(allowed->Mask, korvane::kIpcMailslotAccess);
  EXPECT_TRUE(::EqualSid(const_cast<DWORD*>(&allowed->SidStart), sid));
  ::LocalFree(descriptor);
}

}  // namespace
