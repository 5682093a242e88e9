// UTF-8 walking with the one rule every subsystem shares: a byte that is not
// part of a valid sequence stands for U+FFFD and never fails the call.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at s[i] and advances i past it. Overlong forms,
// surrogates and values above U+10FFFF are invalid; each byte of an invalid
// or truncated sequence yields U+FFFD on its own.
char32_t nextCodePoint(std::string_view s, std::size_t& i);

void appendUtf8(std::string& out, char32_t cp);

std::u16string utf8ToUtf16(std::string_view s);

// Lone surrogates come out as U+FFFD.
std::string utf16ToUtf8(std::u16string_view s);

}  // namespace tolvane
