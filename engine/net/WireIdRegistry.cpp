// SPDX-License-Identifier: MIT
#include "engine/net/WireIdRegistry.h"

#include <cstdio>

#include "engine/net/WireId.h"

namespace engine::net {

namespace {
// Maps each text to a 16-bit id and keeps, per kind, a table from id to the text holding it.
// Register and Unregister compare the stored text as well as the id, because different texts can
// share one.
uint16_t IdOf(WireIdKind kind, std::string_view name) {
    return kind == WireIdKind::Message ? MessageWireId(name) : CallWireId(name);
}
}  // namespace

WireIdRegistration WireIdRegistry::Register(WireIdKind kind, std::string_view name) {
    WireIdRegistration result;
    result.id = IdOf(kind, name);
    Map& table = Table(kind);
    auto it = table.find(result.id);
    if (it == table.end()) {
        table.emplace(result.id, std::string(name));
        result.ok = true;
        return result;
    }
    if (it->second == name) {
        result.ok = true;
        return result;
    }
    result.conflictingName = it->second;
    // Room for "0x", four hex digits and the terminator, 7 bytes; id 10 prints as 0x000A.
    char id[8];
    std::snprintf(id, sizeof id, "0x%04X", static_cast<unsigned>(result.id));
    result.error = std::string(kind == WireIdKind::Message ? "Message \"" : "Remote call \"") +
                   std::string(name) + "\" has the wire id " + id + " of \"" + it->second +
                   "\" and is not registered.";
    return result;
}

bool WireIdRegistry::Unregister(WireIdKind kind, std::string_view name) {
    Map& table = Table(kind);
    auto it = table.find(IdOf(kind, name));
    // A refused text finds the holder's entry here; without the name comparison, unregistering it
    // would erase the holder.
    if (it == table.end() || it->second != name) return false;
    table.erase(it);
    return true;
}

std::optional<std::string_view> WireIdRegistry::NameOf(WireIdKind kind, uint16_t id) const {
    const Map& table = Table(kind);
    auto it = table.find(id);
    if (it == table.end()) return std::nullopt;
    // Rehashing leaves map elements in place, so the view survives later registrations.
    return std::string_view(it->second);
}

WireIdRegistry& ProgramWireIds() {
    static WireIdRegistry registry;
    return registry;
}

}  // namespace engine::net
