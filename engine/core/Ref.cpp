// SPDX-License-Identifier: MIT
#include "engine/core/Ref.h"

#include <atomic>

namespace engine {
namespace {
// Numbers each Handleable from a shared counter and marks its handle block dead when it is
// destroyed.
std::atomic<int64_t> gNextInstanceId{1};
}

Handleable::Handleable()
    : block_(std::make_shared<HandleBlock>()), instanceId_(gNextInstanceId.fetch_add(1)) {}

Handleable::~Handleable() { block_->alive = false; }

}  // namespace engine
