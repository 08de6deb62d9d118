#pragma once
// Zero padding of numbers for the result box.
#include <string>

class NumberUtils {
public:
    NumberUtils() = delete;
    // The number as a script prints it, left-padded with "0" to `length`;
    // a longer text is returned whole (1.5 to 6 gives "0001.5").
    static std::string numberFormat(double number, std::size_t length);
};
