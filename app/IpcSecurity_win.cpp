#include "app/IpcSecurity.h"
#include "win32/Handles.h"

namespace korvane {

PSID UserOnlySecurity::UserSid() const noexcept {
  return reinterpret_cast<const TOKEN_USER*>(tokenUser_)->User.Sid;
}

bool UserOnlySecurity::Build(DWORD access) noexcept {
  UniqueHandle token;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) return false;
  DWORD needed = 0;
  if (!::GetTokenInformation(token.get(), TokenUser, tokenUser_, sizeof tokenUser_, &needed)) {
    return false;
  }
  const PSID sid = UserSid();
  if (!::IsValidSid(sid)) return false;
  auto* acl = reinterpret_cast<ACL*>(acl_);
  const DWORD aclSize =
      sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + ::GetLengthSid(sid);
  if (aclSize > sizeof acl_ || !::InitializeAcl(acl, aclSize, ACL_REVISION) ||
      !::AddAccessAllowedAce(acl, ACL_REVISION, access, sid)) {
    return false;
  }
  if (!::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
      !::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE)) {
    return false;
  }
  attributes_.nLength = sizeof attributes_;
  attributes_.lpSecurityDescriptor = &descriptor_;
  attributes_.bInheritHandle = FALSE;
  return true;
}

}  // namespace korvane
