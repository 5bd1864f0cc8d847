// The two ways a picked file reaches the program: the mailslot message, read
// back by the program's own sink and wire-format rules, and the command-line
// argument, read back by the program's own command-line rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "shellext/PathHandover.h"
#include "tests/wine/IpcTestSupport.h"
#include "win32/IpcWire.h"

namespace {

using korvane::shellext::Handover;
using korvane::shellext::PathMessage;
using korvane::shellext::ProgramArgument;
using korvane::shellext::SendPath;

std::wstring Repeated(const std::wstring& part, size_t times) {
  std::wstring text;
  for (size_t i = 0; i < times; ++i) text += part;
  return text;
}

// Paths as Explorer hands them over.
const std::vector<std::wstring> kPaths = {
    L"C:\\a.txt",
    L"C:\\My Files\\report 2024.pdf",
    L"  C:\\blanks at both ends  ",
    L"\\\\server\\share\\folder\\file.bin",
    L"D:\\\u00e9t\u00e9\\\u20ac \u4e2d\u6587.txt",
    L"E:\\\U0001F600 smile\\x",  // a character beyond the 16-bit range
    L"C:\\" + Repeated(L"long folder name ", 20) + L"\\end.txt",
    L"C:\\" + Repeated(L"x", 32000),
};

std::wstring FromUtf16(const unsigned char* bytes, size_t units) {
  std::wstring text;
  for (size_t i = 0; i < units; ++i) {
    text.push_back(static_cast<wchar_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
  }
  return text;
}

TEST(PathMessage, IsAPlainMessageThatTheSinkReadsBackAsThePath) {
  for (const std::wstring& path : kPaths) {
    const std::vector<unsigned char> message = PathMessage(path);
    const auto size = static_cast<uint32_t>(message.size());
    EXPECT_EQ(size, (path.size() + 1) * 2);
    const korvane::IpcMessage seen = korvane::ClassifyIpcMessage(message.data(), size);
    EXPECT_EQ(seen.Kind, korvane::IpcMessageKind::Plain);
    EXPECT_EQ(seen.PayloadOffset, 0u);
    EXPECT_EQ(seen.PayloadSize, size);
    const uint32_t units = korvane::IpcPathLength(message.data(), seen.PayloadSize);
    EXPECT_EQ(units, path.size());
    EXPECT_EQ(FromUtf16(message.data(), units), path);
    EXPECT_EQ(message[size - 2], 0);
    EXPECT_EQ(message[size - 1], 0);
  }
}

TEST(ProgramArgument, IsReadBackByTheProgramAsThePath) {
  for (const std::wstring& path : kPaths) {
    const std::wstring argument = ProgramArgument(path);
    EXPECT_EQ(argument.find(L' '), std::wstring::npos) << "a blank is left in it";
    std::wstring read = korvane::CommandLineArgument(L"\"C:\\K\\Korvane.exe\" " + argument, 1);
    for (wchar_t& c : read) {
      if (c == L'*') c = L' ';
    }
    EXPECT_EQ(read, path);
  }
}

TEST(ProgramArgument, WritesEveryBlankAsAStar) {
  EXPECT_EQ(ProgramArgument(L"C:\\My Files\\a  b.txt"), L"\"C:\\My*Files\\a**b.txt\"");
  EXPECT_EQ(ProgramArgument(L"C:\\none.txt"), L"\"C:\\none.txt\"");
}

TEST(SendPath, FindsNoReceiverWhenNoOneReads) {
  const std::string full = ipctest::FullName(ipctest::UniqueName());
  const std::wstring slot(full.begin(), full.end());
  EXPECT_EQ(SendPath(slot, L"C:\\a.txt"), Handover::NoReceiver);
}

// Every path, the longest too, reaches the program's sink whole, as one
// plain message.
TEST(SendPath, DeliversEachPathWholeToTheSink) {
  ipctest::RecordedSink sink;
  ASSERT_TRUE(sink.Create(true));
  const std::string full = ipctest::FullName(sink.Name);
  const std::wstring slot(full.begin(), full.end());
  for (const std::wstring& path : kPaths) {
    ASSERT_EQ(SendPath(slot, path), Handover::Sent);
  }
  ASSERT_TRUE(sink.Log->WaitForCalls(kPaths.size()));
  const std::vector<ipctest::Call> calls = sink.Log->Calls();
  ASSERT_EQ(calls.size(), kPaths.size());
  for (size_t i = 0; i < kPaths.size(); ++i) {
    EXPECT_EQ(calls[i].Payload, PathMessage(kPaths[i])) << "path " << i;
    EXPECT_FALSE(calls[i].HasReply);
  }
}

}  // namespace
