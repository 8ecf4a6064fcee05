// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/input/InputProcessor.h"

namespace engine::input {
namespace {

using Json = nlohmann::ordered_json;

// Tests value processors built from JSON descriptions. Each table row is parsed, turned into an
// InputProcessor and applied to one input, and both the type and the components of the result are
// compared. Scalars and vectors go through the same Apply call, so a row states which kind it
// feeds in and expects back. A separate test feeds descriptions that must be refused with an error
// message.
struct ProcessorCase {
    const char* name;
    const char* json;
    InputValue in;
    InputValue out;
};

// GoogleTest finds this through the namespace of ProcessorCase, so it has to stay in the same
// namespace. It makes failures show the row's name instead of raw bytes.
void PrintTo(const ProcessorCase& c, std::ostream* os) { *os << c.name; }

class ProcessorTable : public ::testing::TestWithParam<ProcessorCase> {};

TEST_P(ProcessorTable, GivesTheShapedValue) {
    const ProcessorCase& c = GetParam();
    std::string error;
    std::optional<InputProcessor> processor = InputProcessor::FromJson(Json::parse(c.json), error);
    // The processor is dereferenced below, so an empty result must end the test here; the parser's
    // message then tells why.
    ASSERT_TRUE(processor) << error;
    InputValue out = processor->Apply(c.in);
    // Comparing the type catches a scalar that comes back as a vector, which the component checks
    // alone could miss.
    EXPECT_EQ(out.type, c.out.type);
    // Rescaling a dead zone involves division and, for vectors, a length, so results are compared
    // with a tolerance.
    EXPECT_NEAR(out.v.x, c.out.v.x, 1e-5f);
    EXPECT_NEAR(out.v.y, c.out.v.y, 1e-5f);
}

// Between min and max a dead zone rescales to 0..1: 0.5 gives (0.5 - 0.2) / (0.8 - 0.2) = 0.5. For
// vectors the length decides: (0.1, 0.1) is about 0.14 long and reads as zero, while (0.3, 0.4)
// has length 0.5 and stays as it is. Clamp works on each component instead, turning (-1, 2) into
// (0, 1). Invert flips both axes unless one is switched off with false.
const ProcessorCase kCases[] = {
    // dead zone on a scalar: inside reads 0, beyond max reads 1, sign kept
    {"DeadzoneInside", R"({"type": "deadzone", "min": 0.2, "max": 0.8})", InputValue::Scalar(0.19f),
     InputValue::Scalar(0)},
    {"DeadzoneMiddle", R"({"type": "deadzone", "min": 0.2, "max": 0.8})", InputValue::Scalar(0.5f),
     InputValue::Scalar(0.5f)},
    {"DeadzoneMiddleNegative", R"({"type": "deadzone", "min": 0.2, "max": 0.8})",
     InputValue::Scalar(-0.5f), InputValue::Scalar(-0.5f)},
    {"DeadzoneBeyondMax", R"({"type": "deadzone", "min": 0.2, "max": 0.8})",
     InputValue::Scalar(0.9f), InputValue::Scalar(1)},
    {"DeadzoneDefaults", R"({"type": "deadzone"})", InputValue::Scalar(0.1f),
     InputValue::Scalar(0)},
    // dead zone on a vector works on the length and keeps the direction
    {"VectorDeadzoneInside", R"({"type": "deadzone", "min": 0.2, "max": 0.8})",
     InputValue::Vector({0.1f, 0.1f}), InputValue::Vector({0, 0})},
    {"VectorDeadzoneKeepsDirection", R"({"type": "deadzone", "min": 0.2, "max": 0.8})",
     InputValue::Vector({0.3f, 0.4f}), InputValue::Vector({0.3f, 0.4f})},
    {"VectorDeadzoneFull", R"({"type": "deadzone", "min": 0.2, "max": 0.8})",
     InputValue::Vector({0, -1}), InputValue::Vector({0, -1})},
    {"ScaleScalar", R"({"type": "scale", "factor": 0.5})", InputValue::Scalar(3),
     InputValue::Scalar(1.5f)},
    {"ScaleVector", R"({"type": "scale", "factor": 0.5})", InputValue::Vector({2, -4}),
     InputValue::Vector({1, -2})},
    {"ScalePerComponent", R"({"type": "scale", "x": 2, "y": 3})", InputValue::Vector({1, 1}),
     InputValue::Vector({2, 3})},
    {"InvertScalar", R"({"type": "invert"})", InputValue::Scalar(0.7f), InputValue::Scalar(-0.7f)},
    {"InvertVector", R"({"type": "invert"})", InputValue::Vector({1, -2}),
     InputValue::Vector({-1, 2})},
    {"InvertOnlyY", R"({"type": "invert", "x": false})", InputValue::Vector({1, 2}),
     InputValue::Vector({1, -2})},
    {"ClampAbove", R"({"type": "clamp", "min": -0.3, "max": 0.3})", InputValue::Scalar(0.9f),
     InputValue::Scalar(0.3f)},
    {"ClampBelow", R"({"type": "clamp", "min": -0.3, "max": 0.3})", InputValue::Scalar(-0.9f),
     InputValue::Scalar(-0.3f)},
    {"ClampInside", R"({"type": "clamp", "min": -0.3, "max": 0.3})", InputValue::Scalar(0.1f),
     InputValue::Scalar(0.1f)},
    {"ClampVector", R"({"type": "clamp", "min": 0, "max": 1})", InputValue::Vector({-1, 2}),
     InputValue::Vector({0, 1})},
};
// The row names become part of the test names, so a new row needs a unique name made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Processors, ProcessorTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputProcessorTest, RefusesUnusableDescriptions) {
    // All of these are well-formed JSON, since parse() would throw otherwise; only their meaning
    // is wrong. They cover an unknown type, a missing type, text for a number, min above max, a
    // number where a boolean is needed, and a description that is not an object.
    const char* bad[] = {
        R"({"type": "smooth"})",
        R"({"factor": 2})",
        R"({"type": "scale", "factor": "two"})",
        R"({"type": "clamp", "min": 1, "max": 0})",
        R"({"type": "invert", "x": 1})",
        R"("scale")",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        // Declared inside the loop so that a message left by one row cannot satisfy the check for
        // the next.
        std::string error;
        EXPECT_FALSE(InputProcessor::FromJson(Json::parse(json), error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine::input
