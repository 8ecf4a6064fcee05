// SPDX-License-Identifier: MIT
#pragma once
// The text value passed around the interface instead of a plain string: a text id looked up in
// the localization table, with optional parameters for its "{0}"-style placeholders.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmara3D::UI::Basic::Localization {

// A small value type, copied by value. Copies share the parameters array (like a reference to
// an array), which is what the equality below looks at.
struct LocalizedString {
    using Parameters = std::shared_ptr<std::vector<std::string>>;

    // The text id; may be absent (null) or empty. A ready sentence that is not an id simply
    // shows as itself.
    std::optional<std::string> id;
    // Values for the placeholders, or null for a text shown as it stands. An empty array still
    // makes the looked-up text a format (so "{{" shows as "{").
    Parameters parameters;

    LocalizedString() = default;
    // Implicit on purpose: callers pass ids and sentences where a LocalizedString is expected.
    // A null pointer gives a null id.
    LocalizedString(const char* textId);
    LocalizedString(std::string textId) : id(std::move(textId)) {}
    LocalizedString(std::optional<std::string> textId) : id(std::move(textId)) {}
    // Keeps the given array (shared, not copied); null means no parameters.
    LocalizedString(std::optional<std::string> textId, Parameters params)
        : id(std::move(textId)), parameters(std::move(params)) {}
    // Convenience: a new parameters array holding `params`.
    LocalizedString(std::string textId, std::vector<std::string> params)
        : id(std::move(textId)),
          parameters(std::make_shared<std::vector<std::string>>(std::move(params))) {}

    // Equal when the ids are equal (ordinal; two null ids are equal) and both refer to the same
    // parameters array (identity, not content; two null arrays are equal). A new array with the
    // same content is therefore a different value: LocalizedText refreshes on it.
    friend bool operator==(const LocalizedString& a, const LocalizedString& b) {
        return a.id == b.id && a.parameters == b.parameters;
    }
};

}  // namespace Velmara3D::UI::Basic::Localization
