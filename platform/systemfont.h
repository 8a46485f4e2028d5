#pragma once
// The name of the system's default font for the user's language, as fontconfig
// resolves "sans-serif"; empty when there is none.

#include <QString>

namespace vostrel {

QString SystemDefaultFontName();

} // namespace vostrel
