#pragma once

#include <boost/regex.hpp>

#include <string>
#include <utility>
#include <vector>

// Splits buffer[0 .. count) at carriage returns and appends the complete lines. An
// unfinished last line is moved to the start of the buffer and count becomes its length;
// count becomes 0 when the bytes end with a carriage return. The caller bounds the buffer.
void SplitLines(char* buffer, int& count, std::vector<std::string>& lines);
// The same, ending lines at any of the bytes in delimiters (a NUL-terminated set).
void SplitLinesAt(char* buffer, int& count, std::vector<std::string>& lines, const char* delimiters);

// Decimal integer from the start of the text, as a stream extraction reads it
// ("12abc" gives 12); 0 when no number can be read or it does not fit 32 bits.
int ToInt(std::string text);
// The same in hexadecimal, with an optional 0x prefix; 0 also above 7FFFFFFF.
int HexToInt(std::string text);
// Upper-case hexadecimal, left-padded with '0' to at least width; negatives as 32-bit two's complement.
std::string IntToHexString(int value, int width);
// Decimal, left-padded with blanks to at least width.
std::string IntToString(int value, int width);

// Appends the integer of every successive match of pattern in text. Stops at the first
// match that is not exactly an integer of 32 bits and returns false then; the numbers
// appended before it stay in out.
bool ParseIntegers(const std::string& text, std::vector<int>& out, const boost::regex& pattern);

// A touch position.
struct TouchPoint
{
    int x = 0;
    int y = 0;
};

// Distance of two points, in single precision.
float Distance(const TouchPoint& a, const TouchPoint& b);
