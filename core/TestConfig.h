#pragma once
// The level a developer asked to play from the editor, kept as the text preference "PlayFromEditorLevel"
// (empty when never set).

#include <string>
#include <string_view>

namespace Kivo {

class TestConfig {
public:
    static constexpr std::string_view kPrefKey = "PlayFromEditorLevel";

    static std::string TestLevelName();
    static void SetTestLevelName(std::string_view name);
};

}  // namespace Kivo
