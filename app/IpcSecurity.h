// Security attributes that let only the user who runs this process at an
// object: one access-allowed entry for the process token's user.
#pragma once

#include <windows.h>

namespace korvane {

// What the sink's mailslot grants its user. GENERIC_READ is needed as well as
// GENERIC_WRITE: the creator's own handle is checked against the list too.
inline constexpr DWORD kIpcMailslotAccess =
    GENERIC_READ | GENERIC_WRITE | SYNCHRONIZE | READ_CONTROL;

// Holds the descriptor, its access list and the user's SID in fixed storage
// of its own (no allocation), so it neither moves nor copies. The handle made
// with it is not inheritable.
class UserOnlySecurity {
 public:
  UserOnlySecurity() = default;
  UserOnlySecurity(const UserOnlySecurity&) = delete;
  UserOnlySecurity& operator=(const UserOnlySecurity&) = delete;

  // Builds the descriptor granting `access` to the token's user. False when
  // the token or any part of the descriptor cannot be had.
  bool Build(DWORD access) noexcept;

  // Valid after a successful Build, while this object lives.
  SECURITY_ATTRIBUTES* Attributes() noexcept { return &attributes_; }
  PSID UserSid() const noexcept;

 private:
  alignas(TOKEN_USER) unsigned char tokenUser_[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE] = {};
  alignas(DWORD) unsigned char acl_[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) +
                                    SECURITY_MAX_SID_SIZE] = {};
  SECURITY_DESCRIPTOR descriptor_ = {};
  SECURITY_ATTRIBUTES attributes_ = {};
};

}  // namespace korvane
