#pragma once

namespace eng {

// Auto inherits the parent's mode; the stage draws Normal.
enum class BlendMode { Auto, Normal, Add, None };

}  // namespace eng
