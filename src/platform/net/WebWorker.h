// The download worker: one thread that runs every transfer with libcurl's multi interface,
// so a large body never stalls a frame. Private to the net folder.
#pragma once

#include <memory>

#include "platform/net/WebRequest.h"

namespace nw::net {

// Hands a transfer to the worker (started on first use, stopped at exit).
void submit(const std::shared_ptr<WebTransfer>& transfer);

}  // namespace nw::net
