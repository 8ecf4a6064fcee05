// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "src/startup/ServerVersionResponse.h"

using Velmara3D::UI::LoadingScenes::ServerVersionResponse;

// Shows where Parse draws the line. A missing or null field reads as an empty string and unknown
// fields are ignored, but a number in place of text, a top-level array, text that is not JSON and
// an empty body yield no record at all.
TEST(ServerVersionResponse, ReadsTheFieldsByNameAndRefusesWhatIsNotTheRecord) {
    struct Case {
        const char* body;
        bool readable;
        const char *latest, *min, *description;
    } cases[] = {
        {R"({"latest":"1.3","min":"1.2","description":"new"})", true, "1.3", "1.2", "new"},
        {R"({"description":"d","min":"1","latest":"2","extra":[1]})", true, "2", "1", "d"},
        {R"({"latest":"1.3"})", true, "1.3", "", ""},
        {R"({"latest":null,"min":"1"})", true, "", "1", ""},
        {R"({})", true, "", "", ""},
        {R"({"latest":1.3,"min":"1.2"})", false, "", "", ""},
        {R"(["1.3"])", false, "", "", ""},
        {"not json", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto record = ServerVersionResponse::Parse(c.body);
        ASSERT_EQ(record.has_value(), c.readable);
        // For a refused body there is no record to look into, so the texts in its row are not
        // compared.
        if (!record) continue;
        EXPECT_EQ(record->latest, c.latest);
        EXPECT_EQ(record->min, c.min);
        EXPECT_EQ(record->description, c.description);
    }
}
