// The settings store on scratch keys of the test's own: results and defaults,
// the kinds values are stored with, bounded string reads, the errors of
// wrongly typed values, keys without full access, and the registry views of
// the two builds.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/uRegistryFunctions.h"
#include "win32/Handles.h"

namespace {

using namespace korvane;
using Bytes = std::vector<uint8_t>;

// A key path below HKEY_CURRENT_USER (or HKLM\SOFTWARE) that no other test
// uses; the whole tree is removed afterwards.
std::wstring UniqueLeaf() {
  static int counter = 0;
  return std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L"-" +
         std::to_wstring(::GetTickCount());
}

constexpr wchar_t kParent[] = L"Software\\KorvaneTest";

void DeleteTree(HKEY root, const std::wstring& parent, const std::wstring& leaf, REGSAM view) {
  UniqueKey key;
  if (::RegOpenKeyExW(root, parent.c_str(), 0, KEY_ALL_ACCESS | view, key.put()) != ERROR_SUCCESS) {
    return;
  }
  ::RegDeleteTreeW(key.get(), leaf.c_str());
  key.reset();
  ::RegDeleteKeyExW(root, parent.c_str(), view,
                    0);  // only if no other test still uses it
}

bool KeyPresent(HKEY root, const std::wstring& path, REGSAM view = 0) {
  UniqueKey key;
  return ::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, key.put()) == ERROR_SUCCESS;
}

struct RawValue {
  DWORD Type = REG_NONE;
  Bytes Data;
  bool operator==(const RawValue&) const = default;
};

Bytes Utf16(std::wstring_view text, bool withZero) {
  Bytes out;
  for (wchar_t c : text) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  if (withZero) out.insert(out.end(), {0, 0});
  return out;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    leaf_ = UniqueLeaf();
    relative_ = std::wstring(kParent) + L"\\" + leaf_;
    path_ = L"\\" + relative_;
  }
  void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kParent, leaf_, 0); }

  // The key as the routines take it, with its leading backslash.
  const std::wstring& Path() const { return path_; }
  const std::wstring& Relative() const { return relative_; }

  void SetRaw(const std::wstring& name, DWORD type, const Bytes& data) {
    UniqueKey key;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, relative_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(key.get(), name.c_str(), 0, type, data.data(),
                               static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }

  RawValue GetRaw(const std::wstring& name) {
    RawValue value;
    UniqueKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, relative_.c_str(), 0, KEY_READ, key.put()) !=
        ERROR_SUCCESS) {
      ADD_FAILURE() << "key missing";
      return value;
    }
    DWORD size = 0;
    if (::RegQueryValueExW(key.get(), name.c_str(), nullptr, &value.Type, nullptr, &size) !=
        ERROR_SUCCESS) {
      ADD_FAILURE() << "value missing";
      return value;
    }
    value.Data.resize(size);
    ::RegQueryValueExW(key.get(), name.c_str(), nullptr, &value.Type, value.Data.data(), &size);
    value.Data.resize(size);
    return value;
  }

 private:
  std::wstring leaf_, relative_, path_;
};

TEST_F(RegistryTest, KeyExistsNeverCreatesTheKey) {
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Path()));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, Relative()));
  RegWriteBool(HKEY_CURRENT_USER, Path(), L"MD5", true);
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Path()));
  // The leading backslash only says "from the root".
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Relative()));
}

// Every routine but RegKeyExists creates a missing key and, on it, gives
// its default.
TEST_F(RegistryTest, MissingKeyIsCreatedAndGivesTheDefaults) {
  struct Case {
    const char* routine;
    std::function<std::wstring(const std::wstring& path)> call;
    std::wstring result;
  };
  const HKEY root = HKEY_CURRENT_USER;
  const Case cases[] = {
      {"RegValueExists",
       [&](const std::wstring& p) { return std::to_wstring(RegValueExists(root, p, L"V")); }, L"0"},
      {"RegReadBool",
       [&](const std::wstring& p) { return std::to_wstring(RegReadBool(root, p, L"V")); }, L"0"},
      {"RegReadInteger",
       [&](const std::wstring& p) { return std::to_wstring(RegReadInteger(root, p, L"V")); }, L"1"},
      {"RegReadString",
       [&](const std::wstring& p) { return L"[" + RegReadString(root, p, L"V") + L"]"; }, L"[]"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    const std::wstring sub = Relative() + L"\\" + std::to_wstring(++n);
    ASSERT_FALSE(KeyPresent(root, sub));
    EXPECT_EQ(c.call(L"\\" + sub), c.result);
    EXPECT_TRUE(KeyPresent(root, sub));
  }
}

TEST_F(RegistryTest, MissingValueGivesTheDefaults) {
  RegWriteInteger(HKEY_CURRENT_USER, Path(), L"Other", 7);
  EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, Path(), L"SpinEdit1"));
  EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, Path(), L"SpinEdit1"));
  EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, Path(), L"SpinEdit1"), 1);
  EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, Path(), L"SpinEdit1"), L"");
  EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, Path(), L"Other"));
  EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, Path(), L"OTHER"));  // names ignore case
}

TEST_F(RegistryTest, WritesStoreTheirKindReplacingAnyOther) {
  const HKEY root = HKEY_CURRENT_USER;
  struct Case {
    const char* what;
    std::function<void()> write;
    RawValue stored;
  };
  const Case cases[] = {
      {"true", [&] { RegWriteBool(root, Path(), L"V", true); }, {REG_DWORD, {1, 0, 0, 0}}},
      {"false", [&] { RegWriteBool(root, Path(), L"V", false); }, {REG_DWORD, {0, 0, 0, 0}}},
      {"-2",
       [&] { RegWriteInteger(root, Path(), L"V", -2); },
       {REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}}},
      {"50", [&] { RegWriteInteger(root, Path(), L"V", 50); }, {REG_DWORD, {50, 0, 0, 0}}},
      {"abc", [&] { RegWriteString(root, Path(), L"V", L"abc"); }, {REG_SZ, Utf16(L"abc", true)}},
      {"empty", [&] { RegWriteString(root, Path(), L"V", L""); }, {REG_SZ, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRaw(L"V", REG_BINARY, {9, 9, 9, 9, 9, 9, 9, 9, 9});  // some other kind first
    c.write();
    EXPECT_EQ(GetRaw(L"V"), c.stored);
  }
}

TEST_F(RegistryTest, ValuesReadBackAsWritten) {
  const HKEY root = HKEY_CURRENT_USER;
  for (int32_t value : {INT32_MIN, -1, 0, 1, 50, INT32_MAX}) {
    RegWriteInteger(root, Path(), L"SpinEdit1", value);
    EXPECT_EQ(RegReadInteger(root, Path(), L"SpinEdit1"), value);
  }
  for (bool value : {true, false}) {
    RegWriteBool(root, Path(), L"MD5", value);
    EXPECT_EQ(RegReadBool(root, Path(), L"MD5"), value);
  }
  const std::wstring texts[] = {L"", L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%",
                                L"C:\\Program Files\\Korvane\\Korvane.exe",
                                L"\u00E9\u20AC\U0001F600", std::wstring(10000, L'x')};
  for (const std::wstring& text : texts) {
    RegWriteString(root, Path(), L"OutputFormat", text);
    EXPECT_EQ(RegReadString(root, Path(), L"OutputFormat"), text);
  }
}

TEST_F(RegistryTest, AnyNonZeroNumberReadsAsTrue) {
  struct Case {
    Bytes dword;
    bool boolean;
    int32_t integer;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, false, 0},
      {{1, 0, 0, 0}, true, 1},
      {{2, 0, 0, 0}, true, 2},
      {{0, 0, 0, 0x80}, true, INT32_MIN},
      {{0xFF, 0xFF, 0xFF, 0xFF}, true, -1},
      // A REG_DWORD stored shorter than 4 bytes reads as its bytes.
      {{0x34, 0x12}, true, 0x1234},
      {{}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.dword));
    SetRaw(L"EulaAccepted", REG_DWORD, c.dword);
    EXPECT_EQ(RegReadBool(HKEY_CURRENT_USER, Path(), L"EulaAccepted"), c.boolean);
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, Path(), L"EulaAccepted"), c.integer);
  }
}

TEST_F(RegistryTest, StringReadsStayWithinTheStoredBytes) {
  struct Case {
    const char* what;
    DWORD type;
    Bytes data;
    std::wstring text;
  };
  const Bytes abc = Utf16(L"abc", false);
  Bytes odd = abc;
  odd.push_back('d');
  const Case cases[] = {
      {"with its zero", REG_SZ, Utf16(L"abc", true), L"abc"},
      {"without its zero", REG_SZ, abc, L"abc"},
      {"odd byte count", REG_SZ, odd, L"abc"},
      {"one byte", REG_SZ, {'a'}, L""},
      {"no bytes", REG_SZ, {}, L""},
      {"ends at the first zero", REG_SZ, Utf16(std::wstring(L"ab\0cd", 5), true), L"ab"},
      {"expandable, unexpanded", REG_EXPAND_SZ, Utf16(L"%SystemRoot%\\x", true),
       L"%SystemRoot%\\x"},
      {"expandable without its zero", REG_EXPAND_SZ, Utf16(L"%TEMP%", false), L"%TEMP%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRaw(L"cbLang", c.type, c.data);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, Path(), L"cbLang"), c.text);
  }
}

enum class Reader { Bool, Integer, String };

// The text of the ERegistry that the read raises, or "" when none.
std::wstring ErrorOf(Reader reader, const std::wstring& path, const std::wstring& name) {
  try {
    switch (reader) {
      case Reader::Bool:
        RegReadBool(HKEY_CURRENT_USER, path, name);
        break;
      case Reader::Integer:
        RegReadInteger(HKEY_CURRENT_USER, path, name);
        break;
      case Reader::String:
        RegReadString(HKEY_CURRENT_USER, path, name);
        break;
    }
  } catch (const ERegistry& error) {
    EXPECT_EQ(std::string(error.what()).size(),
              error.Message().size());  // ASCII names here
    return error.Message();
  }
  return L"";
}

TEST_F(RegistryTest, WronglyTypedValuesRaiseTheirErrors) {
  const std::wstring failed = L"Failed to get data for 'SHA256'";
  const std::wstring invalid = L"Invalid data type for 'SHA256'";
  struct Case {
    const char* what;
    Reader reader;
    DWORD type;
    Bytes data;
    std::wstring error;
  };
  const Case cases[] = {
      {"bool of a long string", Reader::Bool, REG_SZ, Utf16(L"true", true), failed},
      {"bool of 5 binary bytes", Reader::Bool, REG_BINARY, {1, 0, 0, 0, 0}, failed},
      {"bool of 4 binary bytes", Reader::Bool, REG_BINARY, {1, 0, 0, 0}, invalid},
      {"bool of a short string", Reader::Bool, REG_SZ, Utf16(L"1", true), invalid},
      {"bool of an empty REG_NONE", Reader::Bool, REG_NONE, {}, invalid},
      {"bool of a big-endian dword", Reader::Bool, REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}, invalid},
      {"integer of a qword", Reader::Integer, REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, failed},
      {"integer of a long string", Reader::Integer, REG_EXPAND_SZ, Utf16(L"50", true), failed},
      {"integer of 2 binary bytes", Reader::Integer, REG_BINARY, {5, 0}, invalid},
      {"string of a dword", Reader::String, REG_DWORD, {1, 0, 0, 0}, invalid},
      {"string of binary text", Reader::String, REG_BINARY, Utf16(L"abc", true), invalid},
      {"string of a multi-string", Reader::String, REG_MULTI_SZ, Utf16(L"a\0", true), invalid},
      {"string of a qword", Reader::String, REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRaw(L"SHA256", c.type, c.data);
    EXPECT_EQ(ErrorOf(c.reader, Path(), L"SHA256"), c.error);
    EXPECT_EQ(GetRaw(L"SHA256"), (RawValue{c.type, c.data}));  // a failed read changes nothing
  }
}

TEST_F(RegistryTest, RefusedWritesRaiseFailedToSetData) {
  // The registry refuses value names longer than 16383 characters.
  const std::wstring name(16384, L'n');
  const std::wstring expected = L"Failed to set data for '" + name + L"'";
  const std::function<void()> writes[] = {
      [&] { RegWriteBool(HKEY_CURRENT_USER, Path(), name, true); },
      [&] { RegWriteInteger(HKEY_CURRENT_USER, Path(), name, 5); },
      [&] { RegWriteString(HKEY_CURRENT_USER, Path(), name, L"x"); },
  };
  for (const auto& write : writes) {
    try {
      write();
      ADD_FAILURE() << "no error";
    } catch (const ERegistry& error) {
      EXPECT_EQ(error.Message(), expected);
    }
  }
  // The same name one character shorter is accepted.
  const std::wstring longest(16383, L'n');
  RegWriteInteger(HKEY_CURRENT_USER, Path(), longest, 5);
  EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, Path(), longest), 5);
}

TEST_F(RegistryTest, KeysAreCreatedNonVolatile) {
  RegWriteBool(HKEY_CURRENT_USER, Path(), L"MD5", true);
  // Only below a non-volatile key can a non-volatile key be made.
  UniqueKey child;
  EXPECT_EQ(
      ::RegCreateKeyExW(HKEY_CURRENT_USER, (Relative() + L"\\Child").c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, child.put(), nullptr),
      ERROR_SUCCESS);
}

// A key that the user may read but not fully access counts as absent, and
// the routines leave it alone.
TEST_F(RegistryTest, KeyWithoutFullAccessCountsAsAbsent) {
  const std::wstring locked = Relative() + L"\\Locked";
  const std::wstring lockedPath = L"\\" + locked;
  RegWriteBool(HKEY_CURRENT_USER, lockedPath, L"MD5", true);

  HANDLE tokenHandle = nullptr;
  ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &tokenHandle));
  const UniqueHandle token(tokenHandle);
  alignas(TOKEN_USER) unsigned char user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD needed = 0;
  ASSERT_TRUE(::GetTokenInformation(token.get(), TokenUser, user, sizeof user, &needed));
  const PSID sid = reinterpret_cast<TOKEN_USER*>(user)->User.Sid;

  // Sets the key's access list to one entry for the user.
  const auto grant = [&](DWORD access) {
    alignas(DWORD) unsigned char aclBytes[256];
    auto* acl = reinterpret_cast<ACL*>(aclBytes);
    SECURITY_DESCRIPTOR descriptor;
    UniqueKey key;
    return ::InitializeAcl(acl, sizeof aclBytes, ACL_REVISION) &&
           ::AddAccessAllowedAce(acl, ACL_REVISION, access, sid) &&
           ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           ::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
           ::RegOpenKeyExW(HKEY_CURRENT_USER, locked.c_str(), 0, WRITE_DAC, key.put()) ==
               ERROR_SUCCESS &&
           ::RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
  };
  ASSERT_TRUE(grant(KEY_READ));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, locked));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, lockedPath));
  EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, lockedPath, L"MD5"));
  EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, lockedPath, L"MD5"));
  EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, lockedPath, L"MD5"), 1);
  RegWriteBool(HKEY_CURRENT_USER, lockedPath, L"MD5",
               false);                 // does nothing, raises nothing
  ASSERT_TRUE(grant(KEY_ALL_ACCESS));  // so that the tree can be removed
  EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, lockedPath, L"MD5"));
}

// The 64-bit program sees the 64-bit view of HKLM\SOFTWARE, the 32-bit one
// the 32-bit view, so the two builds keep their settings apart.
TEST(RegistryViewTest, EachBuildKeepsToTheViewOfItsBitness) {
  BOOL wow64 = FALSE;
  ::IsWow64Process(::GetCurrentProcess(), &wow64);
  if (sizeof(void*) == 4 && !wow64) GTEST_SKIP() << "a 32-bit system has one view only";
  const REGSAM own = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
  const REGSAM other = own == KEY_WOW64_64KEY ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

  const std::wstring parent = L"SOFTWARE\\KorvaneTest";
  const std::wstring leaf = UniqueLeaf();
  const std::wstring relative = parent + L"\\" + leaf;
  const std::wstring path = L"\\" + relative;
  struct Cleanup {
    std::wstring parent, leaf;
    ~Cleanup() {
      DeleteTree(HKEY_LOCAL_MACHINE, parent, leaf, KEY_WOW64_64KEY);
      DeleteTree(HKEY_LOCAL_MACHINE, parent, leaf, KEY_WOW64_32KEY);
    }
  } cleanup{parent, leaf};

  RegWriteString(HKEY_LOCAL_MACHINE, path, L"Path", L"own");
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, relative, own));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, relative, other));

  // The other build's settings, made in its view, stay out of sight.
  UniqueKey theirs;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, relative.c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS | other, nullptr, theirs.put(), nullptr),
            ERROR_SUCCESS);
  const Bytes value = Utf16(L"theirs", true);
  ASSERT_EQ(::RegSetValueExW(theirs.get(), L"Other", 0, REG_SZ, value.data(),
                             static_cast<DWORD>(value.size())),
            ERROR_SUCCESS);
  ASSERT_EQ(::RegSetValueExW(theirs.get(), L"Path", 0, REG_SZ, value.data(),
                             static_cast<DWORD>(value.size())),
            ERROR_SUCCESS);
  EXPECT_FALSE(RegValueExists(HKEY_LOCAL_MACHINE, path, L"Other"));
  EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, path, L"Path"), L"own");
}

}  // namespace
