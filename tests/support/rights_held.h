#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace support {

/// Takes from this thread, for a while, the capabilities by which root reads, writes and searches any file or folder,
/// so that it meets their rights as any other user does.
class RightsHeld {
 public:
  RightsHeld() {
    syscall(SYS_capget, &_header, _before);
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {_before[0], _before[1]};
    held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &_header, held);
  }
  ~RightsHeld() { syscall(SYS_capset, &_header, _before); }
  RightsHeld(const RightsHeld&) = delete;
  RightsHeld& operator=(const RightsHeld&) = delete;

 private:
  __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _before[_LINUX_CAPABILITY_U32S_3] = {};
};

}  // namespace support
