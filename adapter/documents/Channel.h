#pragma once

namespace vantorix {

/// The channel of a live stream. No document describes one, so it has no members.
class CChannel {};

} // namespace vantorix
