// SPDX-License-Identifier: MIT
#include "engine/automation/EvaluateCondition.h"

#include <optional>

#include "engine/automation/FindUiObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::automation {
namespace {

std::optional<std::string> LabelOf(const Object& o) {
    if (auto* text = o.GetComponent<ui::Text>()) return text->text();
    if (auto* field = o.GetComponent<ui::InputField>()) return field->text();
    if (auto* text = o.GetComponentInChildren<ui::Text>()) return text->text();
    return std::nullopt;
}

}  // namespace

ConditionResult EvaluateCondition(Runtime& runtime, const ScriptCondition& c) {
    Object* o = FindUiObject(runtime, c.path);
    const std::string missing =
        o ? std::string() : "it is not there: " + DescribeMissing(runtime, c.path);
    switch (c.kind) {
        case ConditionKind::Exists:
            return {(o != nullptr) == c.expected, o ? "it is there" : missing};
        case ConditionKind::Active:
            if (!o) return {false, missing};
            return {o->activeInHierarchy() == c.expected,
                    o->activeInHierarchy() ? "it is active" : "it is inactive"};
        case ConditionKind::Text: {
            if (!o) return {false, missing};
            std::optional<std::string> label = LabelOf(*o);
            if (!label) return {false, "it has no text label"};
            bool shows = *label == c.text || ui::StripRichText(*label) == c.text;
            return {shows, "it shows \"" + *label + "\""};
        }
    }
    return {};
}

std::string DescribeCondition(const ScriptCondition& c) {
    switch (c.kind) {
        case ConditionKind::Exists:
            return c.path + (c.expected ? " exists" : " is gone");
        case ConditionKind::Active:
            return c.path + (c.expected ? " is active" : " is inactive");
        case ConditionKind::Text:
            return c.path + " shows \"" + c.text + "\"";
    }
    return c.path;
}

}  // namespace engine::automation
