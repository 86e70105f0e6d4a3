// The few socket calls of the stand-in translation service, on the loopback
// interface only. Descriptors are plain ints; -1 means none.
#pragma once

#include <string>
#include <string_view>

namespace loopback {

// A listening socket on 127.0.0.1:`port` (0: any free port). Returns the
// descriptor and sets `bound_port`, or -1 with `err` filled.
int listen_on(int port, int& bound_port, std::string& err);

// A connection accepted within `timeout_ms`, or -1.
int accept_within(int listen_fd, int timeout_ms);

// Appends what arrives within `timeout_ms` to `out`. False at the end of the
// stream, on an error or when nothing came in time.
bool read_some(int fd, std::string& out, int timeout_ms);

// Sends all of `data`; false when the peer has gone.
bool write_all(int fd, std::string_view data);

void close_socket(int fd);

}  // namespace loopback
