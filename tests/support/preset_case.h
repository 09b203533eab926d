// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "preset_output.h"

namespace tagwright::testing {

// A document and the post each of a suite's presets writes of it, in the order of its dialects.
template <std::size_t Presets>
struct PresetCase {
    const char* name;
    std::string document;
    std::array<std::string, Presets> posts;
};

// Each preset of `dialects` writes its post of `document`.
template <std::size_t Presets>
void ExpectPresetPosts(const std::string& document, const std::array<const char*, Presets>& dialects,
                       const std::array<std::string, Presets>& posts) {
    for (std::size_t preset = 0; preset < Presets; ++preset)
        EXPECT_EQ(PresetOutput(document, dialects[preset]), posts[preset]) << dialects[preset];
}

// A case's test is named by the case.
struct PresetCaseName {
    template <std::size_t Presets>
    std::string operator()(const ::testing::TestParamInfo<PresetCase<Presets>>& info) const {
        return info.param.name;
    }
};

}  // namespace tagwright::testing
