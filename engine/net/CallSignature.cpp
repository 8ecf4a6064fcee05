// SPDX-License-Identifier: MIT
#include "engine/net/CallSignature.h"

namespace engine::net {

namespace type_names {
// Builds type names and remote-call signatures by plain concatenation. The helpers' results serve
// as parameter types for CallSignature, which inserts them unchecked, so spelling and spacing must
// match exactly wherever the text is compared or hashed.
std::string ArrayOf(std::string_view element) { return std::string(element) + "[]"; }

std::string ListOf(std::string_view element) {
    return "System.Collections.Generic.List`1<" + std::string(element) + ">";
}

std::string Nested(std::string_view outer, std::string_view inner) {
    return std::string(outer) + "/" + std::string(inner);
}
}  // namespace type_names

std::string CallSignature(std::string_view declaringClass, std::string_view method,
                          std::initializer_list<std::string_view> parameterTypes) {
    std::string text = "System.Void ";
    text += declaringClass;
    text += "::";
    text += method;
    text += '(';
    bool first = true;
    for (std::string_view type : parameterTypes) {
        // Commas go between types without spaces, as in "(System.Int32,System.String)"; no
        // parameters give "()".
        if (!first) text += ',';
        text += type;
        first = false;
    }
    text += ')';
    return text;
}

}  // namespace engine::net
