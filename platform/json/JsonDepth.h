#pragma once
// How deep a JSON text nests, judged before it is parsed. nlohmann's parser itself keeps its own stack, but
// copying, comparing, dumping and walking the values all recurse, so text from outside the program (content
// files, the save, the preferences) nested deep enough would run them off the end of the stack. Every JSON
// text the engine reads passes this check first.

#include <cstddef>
#include <string_view>

namespace platform {

// Content never nests this deep (objects nested in "children" take two levels each).
inline constexpr int kJsonMaxDepth = 256;

// The offset just past the first bracket that opens level `limit` + 1, or 0 when the text stays within
// the limit. Brackets inside strings do not count; the parser judges everything else.
std::size_t jsonTooDeepAt(std::string_view text, int limit = kJsonMaxDepth);

}  // namespace platform
