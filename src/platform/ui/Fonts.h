// The fonts the windows name, mapped onto the fonts this desktop has.
#pragma once

namespace ui {

// 宋体 → Noto Serif CJK SC, 黑体 and "System" → Noto Sans CJK SC, 楷体 → AR PL UKai CN, Arial → a
// metric-compatible sans; the application's default font becomes the Chinese sans.
void installFontSubstitutions();

} // namespace ui
