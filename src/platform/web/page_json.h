#pragma once
// What the page's program hands the page's script as JSON.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/printed_text.h"

namespace chidon::platform::web {

// A UTF-8 text as a JSON string, quotes and all.
std::string jsonQuoted(std::string_view text);

// The screen's printed lines: [{"row":2,"first":10,"last":40,"text":"..."},...].
std::string printedLinesJson(const std::vector<runtime::PrintedLine>& lines);

// Pairs of texts as one JSON object: {"t":"א",...}.
std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace chidon::platform::web
