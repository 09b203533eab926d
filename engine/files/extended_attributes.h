// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tagwright {

// Gives the open file `to` the extended attributes of the file at `from` (its ACL among them:
// POSIX ACLs are the attributes system.posix_acl_access and system.posix_acl_default), and
// takes from `to` any attribute `from` does not have, such as an ACL inherited from its folder.
// Whatever the file system or the permissions refuse is left as it is: never a reason to fail.
void CopyExtendedAttributes(const std::string& from, int to);

}  // namespace tagwright
