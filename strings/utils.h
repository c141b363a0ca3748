// Byte-string utilities: case-insensitive comparison, case conversion, class tests,
// trimming, backslash escapes and splitting. ASCII only; bytes 0x80-0xFF are no letters.
#pragma once

#include <string>
#include <vector>

namespace Vyn {

// Negative, 0 or positive; bytes count as signed 8-bit values.
int compare_nocase(const std::string& a, const std::string& b);

std::string tolower(const std::string& text);
std::string toupper(const std::string& text);

// True for an empty string.
bool is_all_digits(const std::string& text);
bool is_all_alpha(const std::string& text);
bool is_all_alnum(const std::string& text);

// Without leading and trailing blank, tab, CR and LF.
std::string strip(const std::string& text);

// Decodes backslash escapes; throws std::invalid_argument "c_unescape" on a bad or unfinished one.
std::string c_unescape(const std::string& text);
// Escapes so that c_unescape gives the text back; bytes 0x80-0xFF too when escape_8bit.
std::string c_escape(const std::string& text, bool escape_8bit = true);

// A negative max_split means no limit; after max_split pieces the rest is the last piece, whole.
// Pieces are maximal runs of bytes not in separators; empty pieces are dropped.
std::vector<std::string> split(const std::string& text, const std::string& separators, int max_split = -1);
std::vector<std::string> split(const std::string& text, char separator, int max_split = -1);
// Splits at each occurrence of the whole separator; empty pieces are dropped.
// Throws std::invalid_argument "split_long" for an empty separator.
std::vector<std::string> split_long(const std::string& text, const std::string& separator, int max_split = -1);
// As split_long, but empty fields are kept. Throws std::invalid_argument "split_fields" for an empty separator.
std::vector<std::string> split_fields(const std::string& text, const std::string& separator, int max_split = -1);
std::vector<std::string> split_fields(const std::string& text, char separator, int max_split = -1);

} // namespace Vyn
