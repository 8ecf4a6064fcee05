// SPDX-License-Identifier: MIT
#pragma once
// The wire ids this peer has registered, one table for messages and one for
// remote calls (their ids travel in different places, so they may coincide).
// Registering computes the id from the text; a second, different text with
// the same 16-bit id is refused, so two calls or messages can never be
// confused on the wire: the first keeps the id. The dispatch tables of the
// network manager and of networked components keep their handlers beside
// ProgramWireIds(). Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::net {

enum class WireIdKind : uint8_t {
    Message,  // named by its full type name
    Call,     // named by its signature text
};

struct WireIdRegistration {
    bool ok = false;
    uint16_t id = 0;
    // When refused: the text that holds the id already.
    std::string conflictingName;
    // When refused: one line for the log naming both texts and the id.
    std::string error;
};

class WireIdRegistry {
  public:
    // Registers `name` and returns its id. Registering the same text again
    // succeeds with the same id (a server restarted in the same process).
    WireIdRegistration Register(WireIdKind kind, std::string_view name);
    // Removes `name`; false when it was not registered.
    bool Unregister(WireIdKind kind, std::string_view name);
    // The text registered under `id`, or std::nullopt. The view lives until
    // the entry is unregistered.
    std::optional<std::string_view> NameOf(WireIdKind kind, uint16_t id) const;
    bool Contains(WireIdKind kind, uint16_t id) const { return NameOf(kind, id).has_value(); }
    size_t Count(WireIdKind kind) const { return Table(kind).size(); }

  private:
    using Map = std::unordered_map<uint16_t, std::string>;
    Map& Table(WireIdKind kind) { return kind == WireIdKind::Message ? messages_ : calls_; }
    const Map& Table(WireIdKind kind) const {
        return kind == WireIdKind::Message ? messages_ : calls_;
    }

    Map messages_;
    Map calls_;
};

// The registry of this program: every message handler and remote call that
// the network manager and the networked components register at run time
// registers its text here first and is refused when another text holds the
// id. Entries stay for the life of the process (the program's messages and
// calls are fixed when it is built), so an id once taken is never handed to a
// second text. Main thread only.
WireIdRegistry& ProgramWireIds();

}  // namespace engine::net
