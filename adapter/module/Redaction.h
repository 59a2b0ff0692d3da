#pragma once

#include <string>
#include <string_view>

namespace vantorix {

// The text with "***" in place of every password: the content of each element and the value of each attribute whose
// name holds "password" or "pasword" in any letter case, and the login's key. The text need not be well-formed. An
// element that is not closed hides all that follows it, one that was not opened all that precedes it. Linear time.
//
// WriteLog applies this to every message, and so must each Fire_OnLogMessage.
//
// A piece from the middle of a password has no tag to be known by. So never log the text of a fragment, be it a
// refused one, nor any other excerpt that is cut at its front: log its size, and the document once it is complete.
std::string HidePasswords(std::string_view text);

} // namespace vantorix
