// SPDX-License-Identifier: MIT
#pragma once
// Builds the signature text that names a remote call (its wire id is
// CallWireId of this text), so that every call's text has one form:
//   "System.Void " + declaring class + "::" + method + "(" + types joined by "," + ")"
// The declaring class is its full name (namespace, a point, the class; a class
// without namespace is just its name). Parameter types use the names below.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::net {

namespace type_names {
inline constexpr std::string_view kInt32 = "System.Int32";
inline constexpr std::string_view kString = "System.String";
inline constexpr std::string_view kBoolean = "System.Boolean";
inline constexpr std::string_view kByte = "System.Byte";
inline constexpr std::string_view kSingle = "System.Single";
// This layer's names for a networked object reference and for a connection
// parameter (a command's sender, a targeted call's target).
inline constexpr std::string_view kNetworkObject = "engine.net.NetworkIdentity";
inline constexpr std::string_view kConnection = "engine.net.NetworkConnection";

// "T[]"
std::string ArrayOf(std::string_view element);
// "System.Collections.Generic.List`1<T>"
std::string ListOf(std::string_view element);
// A record nested in a class: "Outer/Inner"
std::string Nested(std::string_view outer, std::string_view inner);
}  // namespace type_names

std::string CallSignature(std::string_view declaringClass, std::string_view method,
                          std::initializer_list<std::string_view> parameterTypes = {});

}  // namespace engine::net
