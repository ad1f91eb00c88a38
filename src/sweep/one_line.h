#pragma once

#include <string>
#include <string_view>

namespace sweep {

// Text from outside made fit for one line of a message or a tab-separated file: every byte that
// is not printable ASCII (a line break, a tab, an escape, any part of a multibyte character)
// becomes '?', and the text is cut to `longest` bytes, "..." marking the cut.
std::string readableText(std::string_view text, std::size_t longest);

}  // namespace sweep
